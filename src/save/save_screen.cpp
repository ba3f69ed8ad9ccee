// The save and load screens: a page of slot cards, page buttons, the tabs between saving
// and loading, and the delete, copy and move modes. Questions go to the confirmation panel,
// whose yes button comes back through ConfirmedSaveAction.

#include <algorithm>

#include "base/engine.h"
#include "base/window_menu.h"
#include "panel/panel.h"
#include "save/save.h"
#include "save/save_files.h"
#include "save/save_internal.h"
#include "save/save_screen_draw.h"
#include "save/save_screen_layout.h"
#include "save/save_state.h"
#include "sound/sound.h"

namespace hotaru {
namespace {

bool SavingAllowed(const Engine &e) {
  return GameState(e, S_SAVE_CONTROL) == 0;
}

int SlotOfCard(const Engine &e, int card) {
  const int slot = FirstSlotOfPage(e, e.saves.screen.page) + card;
  return slot <= kMaxSlots ? slot : 0;
}

int CardsOnPage(const Engine &e) {
  const int first = FirstSlotOfPage(e, e.saves.screen.page);
  return std::clamp(kMaxSlots - first + 1, 0, SlotsPerPage(e));
}

bool Used(const Engine &e, int slot) {
  return slot >= 1 && slot <= kMaxSlots && e.saves.used[static_cast<size_t>(slot)];
}

void OpenScreen(Engine &e, bool saving) {
  CoreState &c = e.core;
  if (c.SystemScreen != SS_NONE) return;
  if (saving && !SavingAllowed(e)) return;
  SaveScreen &screen = e.saves.screen;
  PlaySystemSe(e, 5);
  if (!screen.pagesRemembered) {
    screen.savePage = screen.loadPage = ReadGameRegistry(e, "LATEST_SAVE_PAGE", 0);
    screen.pagesRemembered = true;
  }
  c.SystemScreen = SS_SAVELOAD;
  c.WaitTimerMs = 0;
  c.SkipMode = false;
  UpdateWindowMenu(e, 3);
  screen.open = true;
  screen.saving = saving;
  LoadScreenPictures(e);
  const int remembered = saving ? screen.savePage : screen.loadPage;
  screen.page = remembered >= 0 && remembered < PageCount(e) ? remembered : 0;
  ShowSavePage(e, screen.page);
  screen.action = kActionNone;
  screen.hovered = 0;
}

void RememberPage(Engine &e) {
  SaveScreen &screen = e.saves.screen;
  screen.loadPage = screen.page;
  if (screen.page != QuickSavePage(e) && screen.page != AutoSavePage(e))
    screen.savePage = screen.page;
}

void SaveNow(Engine &e, int slot) {
  if (WriteSave(e, slot)) {
    DrawSlotCard(e, slot - FirstSlotOfPage(e, e.saves.screen.page));
  } else {
    OpenNoticePanel(e, kSaveFailedText);
  }
}

void ClickCard(Engine &e, int card) {
  SaveScreen &screen = e.saves.screen;
  const int slot = SlotOfCard(e, card);
  if (slot == 0) return;
  screen.pendingSlot = slot;
  switch (screen.action) {
    case kActionNone:
      if (!screen.saving) {
        if (Used(e, slot)) OpenConfirmPanel(e, kConfirmLoad);
      } else if (screen.page == QuickSavePage(e) || screen.page == AutoSavePage(e)) {
        OpenConfirmPanel(e, kConfirmCannotSave);
      } else if (Used(e, slot)) {
        OpenConfirmPanel(e, kConfirmOverwrite);
      } else {
        SaveNow(e, slot);
      }
      return;
    case kActionDelete:
      if (Used(e, slot)) OpenConfirmPanel(e, kConfirmDelete);
      return;
    case kActionCopySource:
    case kActionMoveSource:
      if (Used(e, slot)) {
        screen.source = slot;
        screen.action = screen.action == kActionCopySource ? kActionCopyTarget : kActionMoveTarget;
      } else {
        screen.action = kActionNone;
      }
      return;
    case kActionCopyTarget:
      if (Used(e, slot) && slot != screen.source) {
        OpenConfirmPanel(e, kConfirmOverCopy);
        return;
      }
      CopySlot(e, screen.source, slot);
      break;
    case kActionMoveTarget:
      MoveSlot(e, screen.source, slot);
      break;
    default:
      break;
  }
  ShowSavePage(e, screen.page);
  screen.action = kActionNone;
}

void SwitchMode(Engine &e, bool saving) {
  SaveScreen &screen = e.saves.screen;
  screen.saving = saving;
  screen.action = kActionNone;
  LoadScreenPictures(e);
  ShowSavePage(e, screen.page);
}

}  // namespace

void OpenSaveScreen(Engine &e) {
  OpenScreen(e, true);
}

void OpenLoadScreen(Engine &e) {
  OpenScreen(e, false);
}

void ShowSavePage(Engine &e, int page) {
  SaveScreen &screen = e.saves.screen;
  screen.page = std::clamp(page, 0, PageCount(e) - 1);
  RefreshSlotCache(e);
  for (int card = 0; card < SlotsPerPage(e); ++card) DrawSlotCard(e, card);
}

int SaveScreenHitTest(Engine &e, int *cardSlot) {
  const SaveScreen &screen = e.saves.screen;
  const int x = e.core.MouseX;
  const int y = e.core.MouseY;
  int id = 0;
  *cardSlot = 0;
  for (int card = 0; card < CardsOnPage(e); ++card) {
    if (!CardRect(e, card).Contains(x, y)) continue;
    const int slot = SlotOfCard(e, card);
    const bool target = screen.action == kActionCopyTarget || screen.action == kActionMoveTarget;
    if (!screen.saving && !target && !Used(e, slot)) break;
    id = kIdFirstCard + card;
    *cardSlot = slot;
    break;
  }
  for (int page = 0; page < PageCount(e); ++page)
    if (PageButtonRect(e, page).Contains(x, y)) id = page + 1;
  for (int button = kIdDelete; button <= kIdLoadTab; ++button) {
    if (button == kIdSaveTab && !SavingAllowed(e)) continue;
    if (ButtonRect(e, button).Contains(x, y)) id = button;
  }
  return id;
}

void SaveScreenSpots(const Engine &e, std::vector<HotSpot> &spots) {
  const SaveScreen &screen = e.saves.screen;
  const bool target = screen.action == kActionCopyTarget || screen.action == kActionMoveTarget;
  auto add = [&spots](const ScreenRect &r) { spots.push_back({r.left, r.top, r.right, r.bottom}); };
  for (int card = 0; card < CardsOnPage(e); ++card)
    if (screen.saving || target || Used(e, SlotOfCard(e, card))) add(CardRect(e, card));
  for (int page = 0; page < PageCount(e); ++page) add(PageButtonRect(e, page));
  for (int button = kIdDelete; button <= kIdLoadTab; ++button)
    if (button != kIdSaveTab || SavingAllowed(e)) add(ButtonRect(e, button));
}

void SaveLoadHover(Engine &e) {
  SaveScreen &screen = e.saves.screen;
  int slot = 0;
  screen.hovered = SaveScreenHitTest(e, &slot);
  if (slot != screen.previewSlot) ShowPreview(e, slot);
}

void SaveLoadClick(Engine &e, int buttons) {
  SaveScreen &screen = e.saves.screen;
  if (buttons & 2) {
    if (screen.action != kActionNone) {
      screen.action = kActionNone;
    } else {
      CloseSaveLoadScreen(e);
    }
    return;
  }
  if (!(buttons & 1)) return;
  int slot = 0;
  const int id = SaveScreenHitTest(e, &slot);
  const int pages = PageCount(e);
  if (id >= 1 && id <= pages) {
    ShowSavePage(e, id - 1);
    RememberPage(e);
    return;
  }
  switch (id) {
    case kIdDelete:
      screen.action = kActionDelete;
      return;
    case kIdCopy:
      screen.action = kActionCopySource;
      return;
    case kIdMove:
      screen.action = kActionMoveSource;
      return;
    case kIdClose:
      CloseSaveLoadScreen(e);
      return;
    case kIdPrevious:
    case kIdNext:
      ShowSavePage(e, (screen.page + (id == kIdNext ? 1 : pages - 1)) % pages);
      RememberPage(e);
      return;
    case kIdSaveTab:
    case kIdLoadTab:
      SwitchMode(e, id == kIdSaveTab);
      return;
    default:
      break;
  }
  if (id >= kIdFirstCard) ClickCard(e, id - kIdFirstCard);
}

void ConfirmedSaveAction(Engine &e, int kind) {
  SaveScreen &screen = e.saves.screen;
  const int slot = screen.pendingSlot;
  const int card = slot - FirstSlotOfPage(e, screen.page);
  switch (kind) {
    case kConfirmOverwrite:
      SaveNow(e, slot);
      break;
    case kConfirmDelete:
      DeleteSlot(e, slot);
      DrawSlotCard(e, card);
      break;
    case kConfirmLoad:
      if (ReadSave(e, slot)) CloseSaveLoadScreen(e);
      break;
    case kConfirmOverCopy:
      CopySlot(e, screen.source, slot);
      ShowSavePage(e, screen.page);
      break;
    default:
      break;
  }
  screen.action = kActionNone;
}

void CloseSaveLoadScreen(Engine &e) {
  SaveScreen &screen = e.saves.screen;
  if (!screen.open) return;
  PlaySystemSe(e, 6);
  FreeScreenPictures(e);
  screen.open = false;
  screen.hovered = 0;
  screen.action = kActionNone;
  e.core.SystemScreen = SS_NONE;
  UpdateWindowMenu(e, 0);
}

}  // namespace hotaru
