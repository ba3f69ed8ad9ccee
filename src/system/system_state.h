#pragma once
// The system module's records: the engine's own menus, the configuration screen with its
// font page, and the panic picture.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/screen_picture.h"

namespace hotaru {

inline constexpr int kMenuItems = 6;

struct SystemMenu {
  int kind = 0;     // 0 none, 1 pop-up, 2 top bar
  int hovered = 0;  // 1-based item, 0 none
  int items = 0;    // items shown
  std::array<bool, kMenuItems> enabled{};
  int x = 0, y = 0;  // where the menu stands on the logical screen
  ScreenPicture picture;
};

inline constexpr int kConfigControls = 200;
// PlayerSettings 55-99, which the cancel button puts back.
inline constexpr int kConfigSnapshotFirst = 55;
inline constexpr int kConfigSnapshotSize = 45;

// The pictures of the configuration screen, by their names in config_screen.cpp.
enum ConfigPart : int {
  kConfigNormal,
  kConfigSelected,
  kConfigKnob,
  kConfigHovered,
  kConfigSample,
  kConfigParts,
};

struct FontPage {
  bool open = false;
  std::vector<std::string> names;  // Shift-JIS
  int page = 0;
  int selected = -1;  // index into names
  int hovered = 0;    // a header item (kFontItem...) or 100 + name on the page, 0 none
  bool keptBold = false;
  int keptSize = 0;
  int keptFontSize = 0;
  int x = 0, y = 0;
  ScreenPicture picture;
};

struct ConfigScreen {
  std::array<ScreenPicture, kConfigParts> parts;
  std::array<uint8_t, kConfigControls> type{};  // 0 absent, 1 present, 2 slider with arrows
  int hovered = 0;                              // control + 1, 0 none
  int hoveredArrow = 0;                         // 0 none, 1 left, 2 right
  int pauseFrames = 0;                          // input is ignored after a screen-mode change
  std::array<int32_t, kConfigSnapshotSize> snapshot{};
  int snapshotScreenMode = 0;
  ScreenPicture sampleText;  // the sample line in the message font
  FontPage fontPage;
};

struct SystemState {
  SystemMenu menu;
  ConfigScreen config;
  ScreenPicture panicPicture;  // "PANIC.BMP" while it shows
};

}  // namespace hotaru
