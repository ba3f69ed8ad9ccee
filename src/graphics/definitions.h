#pragma once
// The character and background definitions of the running game: their expansion
// (script/definition_lists.h) with its problems reported, and the entry names the viewer shows.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "script/definition_lists.h"

namespace hotaru {

struct Engine;

// The lines of a definition text expanded into GRA entries (the first line, the section
// marker of the rule file, is not read); every problem goes to the script report.
std::vector<std::string> ExpandDefinitionLines(Engine &e, std::span<const std::string> lines);

// The entry names of a GRA list that the viewer shows: the lines beginning with "#" up to
// "#END", except the section markers `marker` and `marker` + "2".
std::vector<std::string> DefinitionEntryNames(const std::vector<std::string> &list,
                                              std::string_view marker);

}  // namespace hotaru
