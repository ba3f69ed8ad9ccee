// The engine's own menus: the pop-up of the right-click action and the top bar that appears
// at the top edge in full-screen and maximised modes, where no window menu bar exists.

#include <algorithm>

#include "base/engine.h"
#include "base/engine_texts.h"
#include "graphics/scene.h"
#include "graphics/soft_image_ops.h"
#include "panel/panel.h"
#include "save/save.h"
#include "save/save_files.h"
#include "system/screen_mode.h"
#include "system/system.h"
#include "system/system_commands.h"
#include "text/fonts.h"
#include "text/message_window.h"
#include "text/shaped_glyphs.h"
#include "text/translation.h"

namespace hotaru {
namespace {

enum MenuKind : int { kNoMenu = 0, kPopUp = 1, kTopBar = 2 };

constexpr int kPopUpWidth = 80;
constexpr int kItemHeight = 20;
constexpr int kBarHeight = 24;
constexpr int kBarItemWidth = 120;
constexpr int kBarFirstX = 16;
constexpr int kBarLastX = 736;
constexpr int kTranslatedItemSize = 14;  // pixels, to fit the rows of the small font
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kGrey = 0xFF808080;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kPopUpHover = 0xFF3030FF;
constexpr uint32_t kBarHover = 0xFF3030C0;

// Grep "ORDER MENU" if you change one: the click actions follow these positions.
// ORDER MENU
constexpr const char *kPopUpItems[kMenuItems] = {
    engine_text::kHideWindow, engine_text::kSkip,      engine_text::kAuto,
    engine_text::kLog,        engine_text::kQuickSave, engine_text::kQuickLoad,
};
constexpr const char *kBarItems[kMenuItems] = {
    engine_text::kExitGame, engine_text::kToTitle,  engine_text::kSave,
    engine_text::kLoad,     engine_text::kSettings, engine_text::kWindow,
};
// The bar's second item while a recollection runs.
constexpr const char *kEndRecollectionItem = engine_text::kEndRecollection;

enum PopUpItem : int { kHide = 1, kSkip, kAuto, kLog, kQuickSaveItem, kQuickLoadItem };
enum BarItem : int { kExitItem = 1, kTitleItem, kSaveItem, kLoadItem, kConfigItem, kWindowItem };

const char *ItemText(const Engine &e, int item) {
  const SystemMenu &menu = e.system.menu;
  if (menu.kind == kPopUp) return kPopUpItems[item];
  if (item == kTitleItem - 1 && GameState(e, S_GAME_RUNNING) == 2) return kEndRecollectionItem;
  return kBarItems[item];
}

void Redraw(Engine &e) {
  SystemMenu &menu = e.system.menu;
  SoftImages &soft = e.platform.softImages;
  const int image = menu.picture.softImage;
  soft.Fill(image, 192, 192, 192, 192);
  const bool popUp = menu.kind == kPopUp;
  if (popUp)
    OutlineSoftImageRect(soft, image, 0, 0, kPopUpWidth, kItemHeight * menu.items + 2, kBlack);
  for (int i = 0; i < menu.items; ++i) {
    const bool hovered = menu.hovered == i + 1;
    if (hovered && popUp)
      FillSoftImageRect(soft, image, 1, kItemHeight * i + 1, kPopUpWidth - 1,
                        kItemHeight * i + kItemHeight + 1, kPopUpHover);
    if (hovered && !popUp)
      FillSoftImageRect(soft, image, kBarItemWidth * i, 0, kBarItemWidth * i + kBarItemWidth,
                        kBarHeight, kBarHover);
    const uint32_t colour = hovered                                ? kWhite
                            : menu.enabled[static_cast<size_t>(i)] ? kBlack
                                                                   : kGrey;
    const int x = popUp ? 8 : kBarItemWidth * i + kBarFirstX;
    const int y = popUp ? kItemHeight * i + 4 : 4;
    const ShownText item = ShownEngineText(e, ItemText(e, i));
    const int width = popUp ? kPopUpWidth : kBarItemWidth;
    if (item.utf8) {
      DrawShapedText(e, item.text, x, y - 2, colour, image, kTranslatedItemSize, width - 16);
    } else {
      DrawSmallText(e, item.text, x, y, image, colour, width);
    }
  }
  MakeScreenGraph(e, e.system.menu.picture);
}

void SetHovered(Engine &e, int item) {
  SystemMenu &menu = e.system.menu;
  if (item > 0 && !menu.enabled[static_cast<size_t>(item - 1)]) item = 0;
  if (item == menu.hovered) return;
  menu.hovered = item;
  Redraw(e);
}

// The item under the pointer, 0 none.
int ItemAt(const Engine &e) {
  const SystemMenu &menu = e.system.menu;
  const int x = e.core.MouseX, y = e.core.MouseY;
  if (menu.kind == kPopUp) {
    if (x < menu.x || x >= menu.x + kPopUpWidth || y < menu.y ||
        y >= menu.y + kItemHeight * menu.items)
      return 0;
    return 1 + (y - menu.y) / kItemHeight;
  }
  if (x < kBarFirstX || x >= kBarLastX || y < 0 || y >= kBarHeight) return 0;
  const int item = 1 + x / kBarItemWidth;
  return item <= menu.items ? item : 0;
}

void RunPopUpItem(Engine &e, int item) {
  using namespace system_command;
  static constexpr int kCommands[] = {0,        kHideWindow, kSkip,     kAuto,
                                      kBacklog, kQuickSave,  kQuickLoad};
  RunSystemCommand(e, kCommands[item]);
}

void RunBarItem(Engine &e, int item) {
  switch (item) {
    case kExitItem:
      OpenConfirmPanel(e, kConfirmExit);
      break;
    case kTitleItem:
      OpenConfirmPanel(e,
                       GameState(e, S_GAME_RUNNING) == 2 ? kConfirmEndRecollection : kConfirmTitle);
      break;
    case kSaveItem:
      OpenSaveScreen(e);
      break;
    case kLoadItem:
      OpenLoadScreen(e);
      break;
    case kConfigItem:
      OpenConfigScreen(e);
      break;
    case kWindowItem:
      SetScreenMode(e, kScreenWindow);
      break;
    default:
      break;
  }
}

// The right-click action of the player's setting.
void RightClickAction(Engine &e) {
  using namespace system_command;
  switch (e.vars.G[PS_RIGHT_CLICK]) {
    case 0:
      OpenSystemMenu(e, kPopUp);
      break;
    case 1:
      RunSystemCommand(e, kHideWindow);
      break;
    case 2:
      RunSystemCommand(e, kSkip);
      break;
    case 3:
      OpenConfigScreen(e);
      break;
    case 4:
      RunSystemCommand(e, kPanic);
      break;
    default:
      break;
  }
}

}  // namespace

void OpenSystemMenu(Engine &e, int kind) {
  CloseSystemMenu(e);
  SystemMenu &menu = e.system.menu;
  menu.kind = kind;
  menu.hovered = 0;
  menu.enabled.fill(true);
  const bool popUp = kind == kPopUp;
  const int save = popUp ? int{kQuickSaveItem} : int{kSaveItem};
  const int load = popUp ? int{kQuickLoadItem} : int{kLoadItem};
  const int saveControl = GameState(e, S_SAVE_CONTROL);
  auto disable = [&](int item) { menu.enabled[static_cast<size_t>(item - 1)] = false; };
  // Saving is offered only while an ordinary game runs, as the window menu does.
  if (saveControl >= 1 || GameState(e, S_GAME_RUNNING) != 1) disable(save);
  if (saveControl >= 2) disable(load);
  if (saveControl >= 3 && !popUp) disable(kConfigItem);
  if (popUp && GameState(e, S_LINE_READ) == 0 && e.vars.G[PS_SKIP_MODE] < 2) disable(kSkip);
  SoftImages &soft = e.platform.softImages;
  if (popUp) {
    menu.items = QuickSavePage(e) >= 0 ? kMenuItems : kMenuItems - 2;
    const int height = kItemHeight * menu.items + 2;
    menu.x = std::max(0, std::min(e.core.MouseX, e.settings.GameWidth - kPopUpWidth));
    menu.y = std::max(0, std::min(e.core.MouseY, e.settings.GameHeight - height));
    menu.picture.softImage = soft.Make(kPopUpWidth, height);
  } else {
    menu.items = kMenuItems;
    menu.x = 0;
    menu.y = 0;
    menu.picture.softImage = soft.Make(e.settings.GameWidth, kBarHeight);
  }
  Redraw(e);
}

void CloseSystemMenu(Engine &e) {
  SystemMenu &menu = e.system.menu;
  FreeScreenPicture(e, menu.picture);
  menu.kind = kNoMenu;
  menu.hovered = 0;
}

bool ClickSystem(Engine &e, int buttons) {
  if (ConfirmPanelOpen(e) || IsMoviePlaying(e)) return false;
  SystemMenu &menu = e.system.menu;
  switch (menu.kind) {
    case kNoMenu:
      if (!(buttons & kMouseRight) || GameState(e, S_GAME_RUNNING) == 0 ||
          e.core.SystemScreen != SS_NONE)
        return false;
      RightClickAction(e);
      return true;
    case kPopUp: {
      const int item = (buttons & kMouseLeft) ? ItemAt(e) : 0;
      const bool enabled = item > 0 && menu.enabled[static_cast<size_t>(item - 1)];
      CloseSystemMenu(e);
      if (enabled) RunPopUpItem(e, item);
      return true;
    }
    default: {
      const int item = (buttons & kMouseLeft) ? ItemAt(e) : 0;
      if (item == 0 || !menu.enabled[static_cast<size_t>(item - 1)]) return false;
      CloseSystemMenu(e);
      RunBarItem(e, item);
      return true;
    }
  }
}

void SystemMenuSpots(const Engine &e, std::vector<HotSpot> &spots) {
  const SystemMenu &menu = e.system.menu;
  for (int i = 0; i < menu.items; ++i) {
    if (!menu.enabled[static_cast<size_t>(i)]) continue;
    if (menu.kind == kPopUp) {
      const int top = menu.y + kItemHeight * i;
      spots.push_back({menu.x, top, menu.x + kPopUpWidth, top + kItemHeight});
    } else if (menu.kind == kTopBar) {
      const int left = std::max(kBarFirstX, kBarItemWidth * i);
      const int right = std::min(kBarLastX, kBarItemWidth * (i + 1));
      if (left < right) spots.push_back({left, 0, right, kBarHeight});
    }
  }
}

void UpdateSystemMenu(Engine &e) {
  SystemMenu &menu = e.system.menu;
  switch (menu.kind) {
    case kNoMenu:
      if (e.settings.ScreenMode != kScreenWindow && e.core.MouseY >= 0 &&
          e.core.MouseY < kBarHeight)
        OpenSystemMenu(e, kTopBar);
      return;
    case kPopUp:
      SetHovered(e, ItemAt(e));
      return;
    default:
      if (e.core.MouseY >= kBarHeight) {
        CloseSystemMenu(e);
        return;
      }
      SetHovered(e, ItemAt(e));
      return;
  }
}

void DrawSystemMenu(Engine &e) {
  const SystemMenu &menu = e.system.menu;
  if (menu.picture.graph >= 0)
    e.platform.renderer.Draw(e.core.letterboxX + menu.x, e.core.letterboxY + menu.y,
                             menu.picture.graph, true);
}

void RestoreSystemMenuGraphs(Engine &e) {
  MakeScreenGraph(e, e.system.menu.picture);
  RestoreConfirmPanelGraphs(e);
}

}  // namespace hotaru
