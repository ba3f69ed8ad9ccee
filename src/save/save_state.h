#pragma once
// The save module's records: where the save files live, what is known of each slot (used,
// caption) and the save and load screen.

#include <array>
#include <string>

#include "graphics/screen_picture.h"

namespace hotaru {

inline constexpr int kMaxSlots = 200;
inline constexpr int kRotationSlots = 10;   // of the quick-save and automatic-save pages
inline constexpr int kMaxPageButtons = 20;  // ids 1-20; 21 and up are other buttons

// Action modes of the save and load screen.
enum SaveAction : int {
  kActionNone = 0,
  kActionDelete = 1,
  kActionCopySource = 2,
  kActionMoveSource = 3,
  kActionCopyTarget = 4,
  kActionMoveTarget = 5,
};

// Hovered ids of the screen besides the page buttons (1-20) and the cards (100 + card).
enum SaveScreenId : int {
  kIdDelete = 21,
  kIdClose = 22,
  kIdPrevious = 23,
  kIdNext = 24,
  kIdCopy = 25,
  kIdMove = 26,
  kIdSaveTab = 27,
  kIdLoadTab = 28,
  kIdFirstCard = 100,
};

inline constexpr int kMaxCards = 100;  // cards of one page (ids 100-199)

struct SaveScreen {
  bool open = false;
  bool saving = false;  // the save screen (else the load screen)
  int page = 0;
  int savePage = 0;  // remembered pages of the two screens
  int loadPage = 0;
  bool pagesRemembered = false;  // read from the registry once after start-up
  int hovered = 0;
  int action = kActionNone;
  int source = 0;           // the slot chosen for a copy or move
  int pendingSlot = 0;      // the slot a confirmation panel asks about
  int latest = 0;           // "LATEST_SAVE"
  ScreenPicture screen;     // the screen, over a capture of the game
  ScreenPicture lit;        // the screen with every button lit, likewise
  ScreenPicture hoverLook;  // the hovered look of buttons; the lit screen when missing
  ScreenPicture frame;      // the card frame
  ScreenPicture frameHover;
  ScreenPicture latestMark;
  ScreenPicture preview;  // the hovered slot's thumbnail
  int previewSlot = 0;    // 0: none shown
  std::array<ScreenPicture, kMaxCards> cards;
};

struct SaveState {
  std::string folder;                      // engine path of the save folder
  std::array<bool, kMaxSlots + 1> used{};  // by slot number; [0] unused
  std::array<std::string, kMaxSlots + 1> captions;
  SaveScreen screen;
};

}  // namespace hotaru
