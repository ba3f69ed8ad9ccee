#pragma once
// The game library's memory of the games played: each game that starts is put first in
// "games.ini" of the configuration folder, with its name and the time.

namespace hotaru {

struct Engine;

// For the game in the engine's current folder, once it has started.
void RememberThisGame(Engine &e);

}  // namespace hotaru
