#pragma once
// The ways out of the story: the right-click action and the engine's menus, the
// confirmation panel, the system messages, and the configuration screen.

#include <string>
#include <string_view>
#include <vector>

#include "base/engine.h"
#include "base/engine_texts.h"
#include "platform/hot_spot_hop.h"
#include "system/system_state.h"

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

void LoadSystemMessages(Engine &e);
// Right-click action and the pop-up and top-bar menus; true when the click was used.
bool ClickSystem(Engine &e, int buttons);
void UpdateSystemMenu(Engine &e);  // pointer moved
// What a click does something at on the open menu (enabled items), the confirmation panel
// (its buttons) and the configuration screen (its controls and arrows, or the font page's
// items), in screen order.
void SystemMenuSpots(const Engine &e, std::vector<HotSpot> &spots);
void ConfirmPanelSpots(const Engine &e, std::vector<HotSpot> &spots);
void ConfigScreenSpots(const Engine &e, std::vector<HotSpot> &spots);
// The pop-up (1) at the pointer or the top bar (2), with the items the game allows now.
void OpenSystemMenu(Engine &e, int kind);
void CloseSystemMenu(Engine &e);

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
void ClickConfirmPanel(Engine &e, int buttons);
void UpdatePanelHover(Engine &e);
void CloseConfirmPanel(Engine &e);
inline bool ConfirmPanelOpen(const Engine &e) {
  return e.system.panel.kind != 0;
}
// SETNAME: the panel asks for player name `nameIndex` (0-3) with the prompt ("" the default
// one).
void OpenNameEntry(Engine &e, std::string_view prompt, int nameIndex);

void OpenConfigScreen(Engine &e);
void ConfigFrame(Engine &e);
void ConfigClick(Engine &e, int buttons);
void ConfigHover(Engine &e);
// Cancelled puts back every setting the screen changed.
void CloseConfigScreen(Engine &e, bool cancelled);

// Drawing, called by the frame composition: the configuration screen, the engine's menus
// and the confirmation panel.
void DrawConfigScreen(Engine &e);
void DrawSystemMenu(Engine &e);
void DrawConfirmPanel(Engine &e);
// Every graph was dropped: the open system menu and the panel make their graphs again.
void RestoreSystemMenuGraphs(Engine &e);
void RestoreConfirmPanelGraphs(Engine &e);

}  // namespace hotaru
