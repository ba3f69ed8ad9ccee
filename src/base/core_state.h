#pragma once
// The spine's records: the global mode variables, frame timing, the screen-and-input
// record every subsystem reads, and the paths kept by start-up.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/modes.h"

namespace hotaru {

struct CoreState {
  // Mode variables.
  int GameMode = GM_STOPPED;
  int SystemScreen = SS_NONE;
  int previousSystemScreen = SS_NONE;
  int WaitState = WS_RUN;
  int EffectState = 0;
  int WaitTimerMs = 0;
  int RepeatStep = 0;
  int QuitRequested = 0;
  bool SkipMode = false;
  bool AutoMode = false;
  int AutoCountdown = 0;

  // Frame timing.
  int64_t FrameStartMs = 0;
  int FrameCounter = 0;
  int CatchUpFrames = 0;
  // Still frames (core/still_frames.h): whether a frame that would look as the last may keep
  // it (a window) instead of composing it again, whether the last frame was settled, whether
  // this one was kept, and the input events read up to the last frame.
  bool keepStillFrames = false;
  bool lastFrameSettled = false;
  bool frameKept = false;
  uint32_t inputEventsSeen = 0;
  // The click-wait mark's area (x, y, width, height in the back buffer) as each of its
  // frames left it on the settled screen: a blink copies the area back instead of composing
  // the frame. Empty patches are frames not seen yet.
  std::array<int, 4> markArea{};
  std::vector<std::vector<uint8_t>> markPatches;

  // Screen-and-input record.
  int MouseButtons = 0;
  int MouseX = 0;
  int MouseY = 0;
  int WheelDelta = 0;
  int rawMouseX = 0;
  int rawMouseY = 0;
  bool ShiftHeld = false;
  bool CtrlHeld = false;
  int backBufferWidth = 0;
  int backBufferHeight = 0;
  int letterboxX = 0;
  int letterboxY = 0;
  int desktopWidth = 0;
  int desktopHeight = 0;
  // The keyboard is read into two buffers in turn; a key changed when they differ.
  std::array<std::array<uint8_t, 256>, 2> keyBuffers{};
  int currentKeyBuffer = 0;
  // The window scale the engine last accepted, and whether "標準サイズ" is in the menu.
  double storedExtendRate = 1.0;
  bool standardSizeItemShown = false;
  // The screen mode's geometry: the window's scale, the display mode in use, and which
  // letterbox offsets are in use (1 horizontal, 2 vertical).
  double windowScale = 1.0;
  int displayWidth = 0;
  int displayHeight = 0;
  int offsetFlags = 0;

  // Paths kept by start-up (native paths).
  std::string BaseDir;
  std::string SaveDir;
  std::string TempDir;

  // The program's random generator (state × 22695477 + 1).
  uint32_t randomState = 1;
};

}  // namespace hotaru
