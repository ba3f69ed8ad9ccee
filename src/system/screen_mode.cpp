#include "system/screen_mode.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/engine.h"
#include "base/window_menu.h"

namespace hotaru {
namespace {

struct DisplaySize {
  int width, height;
  int offsetX = 0, offsetY = 0;
};

// A display of another shape than the game gets the game's shape widened to its own, and
// the logical screen is drawn centred in it.
DisplaySize ApplyAspectRule(const Engine &e, int width, int height) {
  DisplaySize size{width, height};
  if (e.core.desktopWidth <= 0 || e.core.desktopHeight <= 0) return size;
  const double desktopAspect = static_cast<double>(e.core.desktopWidth) / e.core.desktopHeight;
  const double gameAspect = static_cast<double>(e.settings.GameWidth) / e.settings.GameHeight;
  if (std::abs(std::trunc((desktopAspect - gameAspect) * 100)) <= 4) return size;
  if (desktopAspect > gameAspect) {
    size.width =
        static_cast<int>(std::trunc(desktopAspect * e.settings.GameWidth / gameAspect + 0.5));
    size.offsetX = (size.width - e.settings.GameWidth) / 2;
  } else {
    size.height =
        static_cast<int>(std::trunc(gameAspect * e.settings.GameHeight / desktopAspect + 0.5));
    size.offsetY = (size.height - e.settings.GameHeight) / 2;
  }
  return size;
}

void SetOffsets(Engine &e, int x, int y) {
  e.core.letterboxX = x;
  e.core.letterboxY = y;
  e.core.offsetFlags = (x > 0 ? 1 : 0) | (y > 0 ? 2 : 0);
}

void SetBackBuffer(Engine &e, int width, int height) {
  e.platform.SetGraphicsMode(width, height);
  e.core.backBufferWidth = width;
  e.core.backBufferHeight = height;
  e.core.displayWidth = width;
  e.core.displayHeight = height;
}

void WriteScreenMode(Engine &e, int mode) {
  e.platform.registry.WriteInt(e.settings.GameRegistryKey(), e.settings.registrySectionName,
                               "CFG_SCR", mode);
}

void ApplyWindowScale(Engine &e, double scale) {
  e.core.windowScale = scale;
  e.platform.backend().SetExtendRate(scale);
  e.core.storedExtendRate = scale;
}

void LeaveMaximised(Engine &e) {
  SetBackBuffer(e, e.settings.GameWidth, e.settings.GameHeight);
  SetOffsets(e, 0, 0);
  double scale = 1.0;
  int workArea = e.platform.Display().workAreaHeight;
  if (workArea < e.settings.GameHeight + 64)
    scale = static_cast<double>(workArea) / (e.settings.GameHeight + 64);
  e.platform.backend().SetWindowKind(WindowKind::kWindowed, e.settings.GameWidth,
                                     e.settings.GameHeight);
  ApplyWindowScale(e, scale);
}

int EnterWindow(Engine &e) {
  if (e.settings.ScreenMode == kScreenMaximised) {
    LeaveMaximised(e);
  } else {
    SetBackBuffer(e, e.settings.GameWidth, e.settings.GameHeight);
    e.platform.backend().SetWindowKind(WindowKind::kWindowed, e.settings.GameWidth,
                                       e.settings.GameHeight);
  }
  SetOffsets(e, 0, 0);
  e.settings.ScreenMode = kScreenWindow;
  BuildWindowMenu(e, 1);
  ReadRefreshRate(e);
  WriteScreenMode(e, kScreenWindow);
  return 0;
}

int EnterMaximised(Engine &e) {
  if (e.settings.ScreenMode == kScreenFull) EnterWindow(e);
  DisplaySize size = ApplyAspectRule(e, e.settings.GameWidth, e.settings.GameHeight);
  if (!e.platform.backend().SetWindowKind(WindowKind::kMaximised, size.width, size.height)) {
    SetOffsets(e, 0, 0);
    return 1;
  }
  SetBackBuffer(e, size.width, size.height);
  SetOffsets(e, size.offsetX, size.offsetY);
  BuildWindowMenu(e, 0);
  e.platform.backend().SetCursorVisible(true);
  e.settings.ScreenMode = kScreenMaximised;
  e.core.windowScale = size.offsetX > 0 ? static_cast<double>(e.core.desktopWidth) / size.width
                                        : static_cast<double>(e.core.desktopHeight) / size.height;
  e.core.storedExtendRate = e.core.windowScale;
  ReadRefreshRate(e);
  WriteScreenMode(e, kScreenMaximised);
  return 0;
}

// The full-screen display mode: the player's size from the registry, the game's own for
// 800 x 600, else the best mode of the game's shape widened to the desktop's.
bool ChooseFullScreenSize(Engine &e, int *width, int *height) {
  if (e.settings.fullScreenWidth > 0 && e.settings.fullScreenHeight > 0) {
    *width = e.settings.fullScreenWidth;
    *height = e.settings.fullScreenHeight;
    return true;
  }
  if (e.settings.GameWidth == 800 && e.settings.GameHeight == 600) {
    *width = 800;
    *height = 600;
    return true;
  }
  DisplaySize wanted = ApplyAspectRule(e, e.settings.GameWidth, e.settings.GameHeight);
  std::vector<std::pair<int, int>> modes = e.platform.backend().DisplayModes();
  for (auto [w, h] : modes) {
    if (w == wanted.width && h == wanted.height) {
      *width = w;
      *height = h;
      return true;
    }
  }
  bool found = false;
  for (auto [w, h] : modes) {
    bool fits =
        w >= wanted.width && h >= wanted.height && w < 2 * wanted.width && h < 2 * wanted.height;
    if (fits && (!found || w * h < *width * *height)) {
      *width = w;
      *height = h;
      found = true;
    }
  }
  return found;
}

int EnterFullScreen(Engine &e) {
  if (e.settings.ScreenMode == kScreenMaximised) LeaveMaximised(e);
  int width = 0, height = 0;
  if (!ChooseFullScreenSize(e, &width, &height)) return 1;
  if (!e.platform.backend().SetWindowKind(WindowKind::kFullScreen, width, height)) {
    SetBackBuffer(e, e.settings.GameWidth, e.settings.GameHeight);
    e.platform.backend().SetWindowKind(WindowKind::kWindowed, e.settings.GameWidth,
                                       e.settings.GameHeight);
    e.settings.ScreenMode = kScreenWindow;
    BuildWindowMenu(e, 1);
    ReadRefreshRate(e);
    WriteScreenMode(e, kScreenWindow);
    return 1;
  }
  int backW = std::max(width, e.settings.GameWidth);
  int backH = std::max(height, e.settings.GameHeight);
  SetBackBuffer(e, backW, backH);
  SetOffsets(e, (backW - e.settings.GameWidth) / 2, (backH - e.settings.GameHeight) / 2);
  BuildWindowMenu(e, 0);
  e.platform.backend().SetCursorVisible(true);
  e.settings.ScreenMode = kScreenFull;
  ReadRefreshRate(e);
  WriteScreenMode(e, kScreenFull);
  return 0;
}

}  // namespace

int SetScreenMode(Engine &e, int mode) {
  if (mode == e.settings.ScreenMode) return 0;
  switch (mode) {
    case kScreenWindow:
      return EnterWindow(e);
    case kScreenMaximised:
      return EnterMaximised(e);
    case kScreenFull:
      return EnterFullScreen(e);
    default:
      return 1;
  }
}

void ReadRefreshRate(Engine &e) {
  // A display that does not say its rate would stop every timed fade that divides by it.
  int rate = e.platform.Display().refreshRate;
  GameState(e, S_REFRESH_RATE) = rate > 1 ? rate : 60;
}

int DpiScale(Engine &e, int n) {
  const int perInch = e.platform.Display().pixelsPerInch;
  return perInch > 0 ? n * 96 / perInch : n;  // a display that gives no density is taken as 96
}

}  // namespace hotaru
