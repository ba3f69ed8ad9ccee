#pragma once
// The confirmation panel: the question or notice any screen puts to the player over the
// game, modal while it is open, with the name entry of SETNAME and the saved notice. The
// panel keeps the answer as data for the asker: a click answers the kind of the question
// the player said yes to, and the system layer acts on it.

#include <string>
#include <string_view>
#include <vector>

#include "base/engine.h"
#include "base/engine_texts.h"
#include "panel/panel_state.h"
#include "platform/hot_spot_hop.h"

namespace hotaru {

// Kinds of the confirmation panel.
enum ConfirmKind : int {
  kConfirmName = 1,
  kConfirmExit = 2,
  kConfirmTitle = 3,
  kConfirmOverwrite = 4,
  kConfirmDelete = 5,
  kConfirmSaved = 6,
  kConfirmLoad = 7,
  kConfirmEndRecollection = 8,
  kConfirmOverCopy = 9,
  kConfirmCannotSave = 10,
  // An OK panel with a text of its own: a save that could not be written, a slot that
  // could not be loaded.
  kConfirmNotice = 11,
};

// What the player is told when a save or a load did not happen (Shift-JIS).
inline constexpr const char *kSaveFailedText = engine_text::kSaveFailed;
inline constexpr const char *kLoadFailedText = engine_text::kLoadFailed;

// The messages of the questions: the built-in ones, replaced by the game's "_sys_mes".
void LoadSystemMessages(Engine &e);
// The panel's message of a kind (1-10): the game's from "_sys_mes", else the built-in one.
std::string ConfirmMessage(const Engine &e, int kind);
// Opens the panel with the system message of its kind.
void OpenConfirmPanel(Engine &e, int kind);
// Opens the panel of a kind with a text of its own.
void OpenConfirmPanel(Engine &e, int kind, std::string_view text);
// Opens the OK panel with a text of its own.
void OpenNoticePanel(Engine &e, std::string_view text);
// Where line i of n of the panel's text starts in the panel: a line of `length` bytes in the
// font size, under the base line (configured, else a quarter of the panel's height).
struct PanelLinePlace {
  int x = 0;
  int y = 0;
};
PanelLinePlace PanelLineAt(int i, int n, int length, int panelWidth, int base, int size);
// The saved notice's alpha in its n-th frame; 0 closes it.
int SavedNoticeAlpha(int frames);
// A click on the panel: the right button cancels the question, OK closes a notice or takes
// the typed name. The kind of the question the player answered yes to, with the panel
// closed; 0 for any other click. Who asked acts on the answer.
int ClickConfirmPanel(Engine &e, int buttons);
void UpdatePanelHover(Engine &e);
void CloseConfirmPanel(Engine &e);
inline bool ConfirmPanelOpen(const Engine &e) {
  return e.panel.kind != 0;
}
// SETNAME: the panel asks for player name `nameIndex` (0-3) with the prompt ("" the default
// one).
void OpenNameEntry(Engine &e, std::string_view prompt, int nameIndex);

// What a click does something at on the open panel: its buttons.
void ConfirmPanelSpots(const Engine &e, std::vector<HotSpot> &spots);
// Drawing, called by the frame composition over the screens and menus.
void DrawConfirmPanel(Engine &e);
// Every graph was dropped: the panel makes its graphs again.
void RestoreConfirmPanelGraphs(Engine &e);

}  // namespace hotaru
