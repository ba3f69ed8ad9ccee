#pragma once
// The confirmation panel's record: the question or notice on screen, its pictures, the name
// being typed, and the messages of the questions.

#include <array>
#include <string>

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
  std::array<std::string, kConfirmMessages> messages;  // by kind - 1 (see panel.h)
};

}  // namespace hotaru
