#pragma once
// hotaru-tool lint's checks of a whole game: every script, label, picture, "#" entry, voice,
// effect, music track, movie and click map a script names is there, where the engine would
// look for it; the character and background definitions stay within their capacities; and
// labels and scripts that nothing leads to are pointed out (warnings).

#include <vector>

#include "authoring/game_contents.h"

namespace hotaru {

// What the game's reading found and every check's findings, ordered by file and line.
std::vector<LintFinding> LintGame(const GameContents &game);

}  // namespace hotaru
