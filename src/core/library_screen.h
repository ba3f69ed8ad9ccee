#pragma once
// The game library (GM_LIBRARY): the games played, each with its newest save's thumbnail
// and when it was last played, and a button that asks the desktop for a game's folder. A
// folder dropped on the window opens too. Keyboard, mouse and pad work as on every screen:
// the arrows and the d-pad move the pointer from card to card, Enter and A click.

#include <vector>

#include "platform/hot_spot_hop.h"

namespace hotaru {

struct Engine;

enum class LibraryResult {
  kGameChosen,  // the engine's current folder is the game's, its settings loaded
  kClosed,      // the player closed the window
  kNoWindow,
};

// Runs the library in a window of its own until the player chooses a game or leaves.
LibraryResult RunLibrary(Engine &e);

// The mode's row (core/screen_table.cpp).
void LibraryFrame(Engine &e);
bool DrawLibrary(Engine &e);
bool LibraryPress(Engine &e, int buttons);
void LibraryHover(Engine &e);
bool LibraryWheel(Engine &e, int delta);
void LibrarySpots(const Engine &e, std::vector<HotSpot> &spots);

}  // namespace hotaru
