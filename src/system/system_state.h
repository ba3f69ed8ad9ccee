#pragma once
// The system module's records: the confirmation panel, the engine's own menus and the
// confirmation messages.

#include <array>
#include <string>

namespace hotaru {

// The messages of the confirmation panels, replaced per key by the game's "_sys_mes".
inline constexpr int kConfirmMessages = 10;

struct PanelPicture {
  int softImage = -1;
  int graph = -1;
  int width = 0;
  int height = 0;
};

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
  kPanelParts,
};

struct ConfirmPanel {
  int kind = 0;     // 0 closed; nonzero while the panel is open (input goes only to it)
  int hovered = 0;  // 0 none, 1 yes, 2 no or OK
  std::array<PanelPicture, kPanelParts> parts;
  int x = 0;  // the panel's place on the logical screen
  int y = 0;
  int yesX = 0, yesY = 0, noX = 0, noY = 0;
  int buttonWidth = 0, buttonHeight = 0;
  int frames = 0;  // of the saved notice, which fades in and out by itself
};

struct SystemMenu {
  int kind = 0;  // 0 none, 1 pop-up, 2 top bar
  int hovered = 0;
};

struct SystemState {
  ConfirmPanel panel;
  SystemMenu menu;
  std::array<std::string, kConfirmMessages> messages;  // by kind - 1 (see system.h)
};

}  // namespace hotaru
