#include "base/window_menu.h"

#include "base/diagnostics.h"
#include "base/engine.h"

namespace hotaru {

void BuildWindowMenu(Engine &e, int items) {
  WindowMenu &menu = e.platform.menu;
  menu.Clear();
  e.core.standardSizeItemShown = false;
  if (e.settings.ScreenMode != kScreenWindow || items != 1) return;
  menu.Add("", menu_item::kExit);
  menu.Add("", menu_item::kSave);
  menu.Add("", menu_item::kLoad);
  menu.Add("", menu_item::kSettings);
  menu.Add(menu_item::kExit, menu_item::kBackToTitle);
  menu.Add(menu_item::kExit, menu_item::kExitGame);
  if (GameState(e, S_GAME_RUNNING) == 2) menu.Add(menu_item::kExit, menu_item::kEndRecollection);
  if (e.core.windowScale != 1.0) {
    menu.Add("", menu_item::kStandardSize);
    e.core.standardSizeItemShown = true;
  }
  menu.Add("", menu_item::kMaximise);
  if (GameState(e, S_GAME_RUNNING) != 1) {
    menu.SetEnabled(menu_item::kSave, false);
    menu.SetEnabled(menu_item::kLoad, false);
  }
}

void UpdateWindowMenu(Engine &e, int type) {
  ReportPending(e, "UpdateWindowMenu", PendingValues({type}));
}

}  // namespace hotaru
