#pragma once
// The character and background definitions: a definition text expanded into a list of GRA
// entries. Besides entries written out line by line, a block names bodies, faces and parts,
// and every combination of them becomes an entry.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hotaru {

struct Engine;

// Items one block can hold; a further item is reported and left out.
inline constexpr size_t kMaxBlockBodies = 100;
inline constexpr size_t kMaxBlockFaces = 300;
inline constexpr size_t kMaxBlockParts = 300;
inline constexpr size_t kMaxBlockSecondParts = 300;
// Lines one list can hold: a block of the largest size could generate billions of entries.
// Generation stops, reported, at the entry that would pass this.
inline constexpr size_t kMaxDefinitionLines = size_t{1} << 20;

// The lines of a definition text expanded into GRA entries; the first line (the section
// marker of the rule file) is not read.
std::vector<std::string> ExpandDefinitionLines(Engine &e, std::span<const std::string> lines);

// The entry names of a GRA list that the viewer shows: the lines beginning with "#" up to
// "#END", except the section markers `marker` and `marker` + "2".
std::vector<std::string> DefinitionEntryNames(const std::vector<std::string> &list,
                                              std::string_view marker);

}  // namespace hotaru
