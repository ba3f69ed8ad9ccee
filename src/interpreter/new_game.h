#pragma once
// The game state of a new game.

namespace hotaru {

struct Engine;

// Clears the per-game variables and fills bank S with its defaults (at start-up and when a
// script starts a new game). Global flags, the player's settings and the global part of
// bank B keep their values.
void NewGameState(Engine &e);

}  // namespace hotaru
