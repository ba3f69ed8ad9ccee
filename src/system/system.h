#pragma once
// The ways out of the story: the right-click action and the engine's menus, what the
// confirmation panel's answers do, and the configuration screen.

#include <string>
#include <string_view>
#include <vector>

#include "base/engine.h"
#include "platform/hot_spot_hop.h"
#include "system/system_state.h"

namespace hotaru {

// Right-click action and the pop-up and top-bar menus; true when the click was used.
bool ClickSystem(Engine &e, int buttons);
void UpdateSystemMenu(Engine &e);  // pointer moved
// What a click does something at on the open menu (enabled items) and the configuration
// screen (its controls and arrows, or the font page's items), in screen order.
void SystemMenuSpots(const Engine &e, std::vector<HotSpot> &spots);
void ConfigScreenSpots(const Engine &e, std::vector<HotSpot> &spots);
// The pop-up (1) at the pointer or the top bar (2), with the items the game allows now.
void OpenSystemMenu(Engine &e, int kind);
void CloseSystemMenu(Engine &e);

// A click on the open confirmation panel, and what the answer does: the way out of the
// game, back to the title or out of a replayed scene, or the save screen's question.
void AnswerConfirmPanel(Engine &e, int buttons);

void OpenConfigScreen(Engine &e);
void ConfigFrame(Engine &e);
void ConfigClick(Engine &e, int buttons);
void ConfigHover(Engine &e);
// Cancelled puts back every setting the screen changed.
void CloseConfigScreen(Engine &e, bool cancelled);

// Drawing, called by the frame composition: the configuration screen and the engine's menus.
void DrawConfigScreen(Engine &e);
void DrawSystemMenu(Engine &e);
// Every graph was dropped: the open system menu and the panel make their graphs again.
void RestoreSystemMenuGraphs(Engine &e);

}  // namespace hotaru
