#include "core/hot_spots.h"

#include "base/engine.h"
#include "choices/choice_state.h"
#include "save/save.h"
#include "system/system.h"
#include "text/backlog.h"
#include "text/message_window.h"
#include "title/title.h"
#include "viewer/viewer.h"

namespace hotaru {
namespace {

void ChoiceSpots(const Engine &e, std::vector<HotSpot> &spots) {
  const ChoiceState &c = e.choices;
  for (int i = 0; i < c.count && i < static_cast<int>(c.items.size()); ++i) {
    const ChoiceItem &item = c.items[static_cast<size_t>(i)];
    spots.push_back({item.left, item.top, item.right, item.bottom});
  }
}

void AddSpotsOnScreen(const Engine &e, std::vector<HotSpot> &spots) {
  if (ConfirmPanelOpen(e)) {
    ConfirmPanelSpots(e, spots);
    return;
  }
  constexpr int kPopUpMenu = 1;  // the pop-up takes every click; the top bar only its own
  SystemMenuSpots(e, spots);
  if (e.system.menu.kind == kPopUpMenu) return;
  switch (e.core.SystemScreen) {
    case SS_NONE:
      break;
    case SS_CONFIG:
      ConfigScreenSpots(e, spots);
      return;
    case SS_SAVELOAD:
      SaveScreenSpots(e, spots);
      return;
    case SS_DICTIONARY:
      DictionarySpots(e, spots);
      return;
    case SS_BACKLOG:
      FullBacklogSpots(e, spots);
      return;
    default:
      return;  // a hidden window, the backlog in the window, the panic picture: any click
  }
  switch (e.core.GameMode) {
    case GM_SCRIPT:
      QuickButtonSpots(e, spots);
      break;
    case GM_CHOICE:
      ChoiceSpots(e, spots);
      QuickButtonSpots(e, spots);
      break;
    case GM_CLICKMAP:
      ChoiceSpots(e, spots);
      break;
    case GM_TITLE:
      TitleSpots(e, spots);
      break;
    case GM_VIEWER:
      ViewerSpots(e, spots);
      break;
    default:
      break;
  }
}

}  // namespace

std::vector<HotSpot> HotSpots(const Engine &e) {
  std::vector<HotSpot> spots;
  AddSpotsOnScreen(e, spots);
  // A part whose picture is missing has no size: nothing to point at.
  std::erase_if(spots, [](const HotSpot &s) { return s.left >= s.right || s.top >= s.bottom; });
  return spots;
}

}  // namespace hotaru
