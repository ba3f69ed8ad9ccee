#pragma once
// What `hotaru --paths GAME_DIR` prints: where hotaru keeps each thing it reads or writes
// for the player of a game.

#include <string>

namespace hotaru {

struct Engine;

// One "what  where" line each, for the game in the engine's current folder once
// LoadSettings has read its configuration. Nothing is made or written.
std::string DescribeUserPaths(Engine &e);

}  // namespace hotaru
