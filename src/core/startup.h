#pragma once
// The program's start and end: the entry routine and the start-up sequence.

#include <string>
#include <vector>

namespace hotaru {

struct Engine;

// Brings every subsystem up in order. Sets QuitRequested when it fails after the game
// library started (after showing why); false when the library itself could not start.
bool StartUp(Engine &e);

// Saves what must survive and closes the window.
void ShutDown(Engine &e);

enum class EntryResult {
  kFinished,         // the game ran and ended in order
  kAlreadyRunning,   // another instance holds the single-instance lock
  kNoConfiguration,  // no "_CONFIG.KTD" in the game folder
  kLibraryFailed,    // the window or the drawing device could not be made
};

// The entry routine: single instance, settings, window, start-up, the frame loop and the
// shutdown. With libraryWithoutGame, a folder without a game opens the game library
// instead, and the game the player chooses there is started.
EntryResult RunEntry(Engine &e, bool libraryWithoutGame = false);

}  // namespace hotaru
