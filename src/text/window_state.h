#pragma once
// The message window's records: its pictures and graphs, the fade, the name box, the
// click-wait mark, the quick buttons and the player's skip request. The layout values of
// the current window mode live in bank S (S182-S195, the mode in S803), since a saved game
// keeps them; see variable_banks.h.

#include <array>
#include <string>

namespace hotaru {

// A picture the window keeps: its soft image, the graph made from it and its size.
struct WindowPicture {
  int softImage = -1;
  int graph = -1;
  int width = 0;
  int height = 0;
};

inline constexpr int kQuickButtons = 16;
inline constexpr int kFadeFull = 65535;

// Grep "ORDER BUTTON" if you change one: the pictures are named "SYS_QB%02d" + A, B, C.
// ORDER BUTTON
enum QuickButtonState : int {
  kButtonAbsent = -1,
  kButtonNormal = 0,
  kButtonHover = 1,
  kButtonPressed = 2,  // also: the skip or auto mode it stands for is on
};

struct QuickButton {
  int state = kButtonAbsent;
  int growth = 0;                         // percent the hovered button has grown
  std::array<WindowPicture, 3> pictures;  // normal, hover, pressed
};

enum NameBoxState : int { kNameHidden = 0, kNameShown = 1, kNameUntilNextLine = 2 };

struct WindowFade {
  int value = kFadeFull;  // 0 hidden to kFadeFull fully shown
  int step = 0;
  int framesLeft = 0;
  int target = kFadeFull;
};

struct WindowState {
  WindowPicture frame;      // "sys_tw", or the CHG_TW picture in window mode 2
  WindowPicture overText;   // "sys_tw2", drawn over the text
  WindowPicture overFace;   // "sys_tw_face", drawn over the face
  WindowPicture nameBox;    // "sys_np"
  WindowPicture nameText;   // the speaker's name, of the name box's configured size
  WindowPicture clickMark;  // "sys_clickw": a strip of equally wide frames
  WindowPicture textLayer;  // the text area: every glyph of the page, merged
  // For the choice menus: "sys_sel" (or one built from "win_parts") and "sys_sel2".
  int choicePicture = -1;
  int choiceHoverPicture = -1;
  std::string changedPictureName;  // CHG_TW

  WindowFade fade;

  int nameState = kNameHidden;
  std::string speakerName;
  uint32_t speakerColour = 0xFFFFFFFF;  // its name was drawn in

  int markFrame = 0;
  int markCounter = 0;
  int shownMarkFrame = -1;  // the frame the last composition drew, -1 none

  std::array<QuickButton, kQuickButtons> buttons;
  int hoveredButton = 0;  // 1-16, 0 none

  bool skipRequest = false;  // skipping starts at the next read line
};

}  // namespace hotaru
