#pragma once
// The staff roll's record.

#include <array>
#include <vector>

#include "graphics/screen_picture.h"

namespace hotaru {

struct RollLine {
  ScreenPicture picture;  // none: an empty slot
  int x = 0;
  int y = 0;
  int opacity = 0;  // 0-255
};

struct RollBackdrop {
  ScreenPicture picture;
  int opacity = 0;
};

struct RollState {
  int lineHeight = 40;
  int centreX = 0;
  int interval = 0;  // the pacing value after which the script gets its next step
  bool runScript = false;
  int currentSlot = 0;
  std::vector<RollLine> lines;  // the screen height / line height + 10 slots
  std::array<RollBackdrop, 2> backdrops;
  int fadingIn = 0;  // the backdrop slot fading in
  int timer = 0;
  bool fast = false;
  bool paused = false;
  int ending = 0;  // frames since ROLLMODE 0, from 1; 0 while running
};

}  // namespace hotaru
