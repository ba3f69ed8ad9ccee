#include "base/window_menu.h"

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
  if (!e.settings.languages.empty()) {
    menu.Add("", menu_item::kLanguage);
    menu.Add(menu_item::kLanguage, menu_item::kOwnLanguage);
    for (const std::string &language : e.settings.languages)
      menu.Add(menu_item::kLanguage, language);
  }
  if (GameState(e, S_GAME_RUNNING) != 1) {
    menu.SetEnabled(menu_item::kSave, false);
    menu.SetEnabled(menu_item::kLoad, false);
  }
}

void UpdateWindowMenu(Engine &e, int type) {
  const bool screenOpen = e.core.SystemScreen != SS_NONE;
  const int saveControl = GameState(e, S_SAVE_CONTROL);
  const bool gameRuns = GameState(e, S_GAME_RUNNING) == 1;
  const bool save = !screenOpen && type == 0 && saveControl < 1 && gameRuns;
  const bool load = !screenOpen && type <= 1 && saveControl < 2 && gameRuns;
  const bool rest = !screenOpen && type != 3 && saveControl < 3;
  WindowMenu &menu = e.platform.menu;
  menu.SetEnabled(menu_item::kSave, save);
  menu.SetEnabled(menu_item::kLoad, load);
  menu.SetEnabled(menu_item::kSettings, rest);
  menu.SetEnabled(menu_item::kExit, rest);
  menu.SetEnabled(menu_item::kBackToTitle, rest);
}

}  // namespace hotaru
