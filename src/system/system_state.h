#pragma once
// The system module's records: the confirmation panel, the engine's own menus, the
// confirmation messages, the configuration screen with its font page, the name entry and
// the panic picture.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/screen_picture.h"

namespace hotaru {

// The messages of the confirmation panels, replaced per key by the game's "_sys_mes".
inline constexpr int kConfirmMessages = 10;

// The pictures of the panel, in the order of their names in confirm_panel.cpp.
enum PanelPart : int {
  kPanelBack,
  kPanelFrame,
  kPanelOk,
  kPanelOkHover,
  kPanelYes,
  kPanelYesHover,
  kPanelNo,
  kPanelNoHover,
  kPanelText,
  kPanelField,  // the name being typed (name entry only)
  kPanelParts,
};

// The player's name as it is typed: committed text in Shift-JIS, and what the input method
// is still composing (UTF-8, not yet part of the name).
struct NameField {
  int state = -1;  // -1 none, 0 typing, 1 finished, 2 cancelled
  std::string text;
  std::string composition;
  std::string shown;  // what the field picture was last drawn from
  int x = 0, y = 0;   // where the field picture stands on the logical screen
};

struct ConfirmPanel {
  int kind = 0;     // 0 closed; nonzero while the panel is open (input goes only to it)
  int hovered = 0;  // 0 none, 1 yes, 2 no or OK
  std::array<ScreenPicture, kPanelParts> parts;
  int x = 0;  // the panel's place on the logical screen
  int y = 0;
  int yesX = 0, yesY = 0, noX = 0, noY = 0;
  int buttonWidth = 0, buttonHeight = 0;
  int frames = 0;     // of the saved notice, which fades in and out by itself
  int nameIndex = 0;  // the player name the name entry edits (0-3)
  NameField field;
};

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
  ConfirmPanel panel;
  SystemMenu menu;
  ConfigScreen config;
  std::array<std::string, kConfirmMessages> messages;  // by kind - 1 (see system.h)
  ScreenPicture panicPicture;                          // "PANIC.BMP" while it shows
};

}  // namespace hotaru
