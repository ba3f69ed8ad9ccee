#pragma once
// What the game library shows of each game played: its name, when it was last played, and
// the thumbnail of its newest save, read from the game's own files as a start would.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/image.h"

namespace hotaru {

struct LibraryEntry {
  std::string folder;  // native
  std::string name;    // UTF-8
  int64_t playedSeconds = 0;
  bool playable = false;  // the folder still holds a game
  Image thumbnail;        // the newest save's; empty when there is none
};

// The games of games.ini in the configuration folder, newest first.
std::vector<LibraryEntry> LoadLibraryEntries(const std::string &configDir);

// What the player is told when a folder is no game (UTF-8); empty when it is one.
std::string WhyNotAGame(const std::string &folder);

}  // namespace hotaru
