#pragma once
// The records of the title menu and of the dictionary pages.

#include <array>
#include <string>
#include <vector>

#include "graphics/screen_picture.h"

namespace hotaru {

// The title menu's overlays, in the order they are loaded.
enum TitleOverlay : int {
  kTitleHighlight1 = 0,  // "sys_cs_a2", "sys_cs_b2", "sys_cs_c2"
  kTitleMilestoneMark = 3,
  kTitleMilestoneFlash = 4,
  kTitleMark = 5,
  kTitleMarkFlash = 6,
  kTitleOverlays = 7,
};

struct TitleMenu {
  ScreenPicture base;
  std::array<ScreenPicture, kTitleOverlays> overlays;
  int highlighted = 0;     // 0 none, 1-3
  int chosen = 0;          // the button clicked, 0 while none was
  int closingCounter = 0;  // 0 while waiting for a click; the fade counts up to 384
  bool open = false;
};

inline constexpr int kDictButtons = 6;
inline constexpr int kMaxDictEntries = 499;  // entry n is flag E(500 + n)

struct Dictionary {
  std::vector<std::string> lines;  // the entry source while the screen is open
  int max = 0;
  int current = 0;      // kept from one opening to the next; 0 none yet
  int highlighted = 0;  // 0 none, 1-6
  int scrollMode = 0;   // 0 none, 1 up held, 2 down held, 3 dragging the bar
  int textHeight = 0;
  int scrollOffset = 0;
  ScreenPicture base;
  ScreenPicture entry;
  ScreenPicture text;
  ScreenPicture cursor;
  std::array<ScreenPicture, kDictButtons> highlights;  // buttons 2-6 (slot 0 unused)
};

struct TitleState {
  TitleMenu menu;
  Dictionary dictionary;
};

}  // namespace hotaru
