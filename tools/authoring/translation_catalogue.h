#pragma once
// hotaru-tool translate: a game's texts as a gettext template (extract), a new template
// merged into a translator's catalogue (update), and a catalogue checked for translations
// the engine would refuse (check).

#include <string>
#include <vector>

#include "authoring/game_contents.h"
#include "resources/po_file.h"

namespace hotaru {

// The template of a game read from its sources (sourceRoot: the folder, for "#:" references
// relative to it) or from its built form (sourceRoot empty): one entry per text a player
// reads, in the order of the scripts' names and then of their code; the header carries
// `project` and the time of `creationDate` ("2024-05-01 12:00+0000").
PoFile ExtractCatalogue(const GameContents &game, const std::string &sourceRoot,
                        const std::string &project, const std::string &creationDate);

// A catalogue brought up to a new template as msgmerge brings it: entries of the template in
// its order, each with the translation of the old entry of the same key and text; an entry
// with a new key or text takes the translation of the old entry of the same text, or of the
// most similar one, marked fuzzy with the old text as its previous msgid; old entries that
// nothing takes stay at the end as obsolete. The old header is kept, with the template's
// creation date.
PoFile MergeCatalogue(const PoFile &old, const PoFile &pot);

// What translate check has to say of one entry.
struct CatalogueFinding {
  int entry = 0;  // 0-based among the file's entries
  bool error = false;
  std::string message;
};
// The translations (not fuzzy, not obsolete) whose inline codes the engine would refuse
// (errors) or that lose a player name (warnings).
std::vector<CatalogueFinding> CheckCatalogue(const PoFile &catalogue);

}  // namespace hotaru
