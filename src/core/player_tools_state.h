#pragma once
// The records of what the player's own keys show outside the game: the development
// overlay (F3), the notice that a screenshot was saved (F12) and the screenshot asked for.
// None of it is saved or drawn into the game's layers.

#include <cstdint>
#include <string>

namespace hotaru {

struct PlayerToolsState {
  bool overlayShown = false;
  bool screenshotWanted = false;  // taken from the next frame presented
  std::string notice;             // Shift-JIS; empty when none shows
  int64_t noticeUntilMs = 0;      // on the platform's clock
  int64_t frameMs = 0;            // the last frame's work before its present
};

}  // namespace hotaru
