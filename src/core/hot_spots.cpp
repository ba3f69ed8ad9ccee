#include "core/hot_spots.h"

#include "base/engine.h"
#include "panel/panel.h"
#include "system/system.h"

namespace hotaru {
namespace {

void AddSpotsOnScreen(const Engine &e, std::vector<HotSpot> &spots) {
  if (ConfirmPanelOpen(e)) {
    ConfirmPanelSpots(e, spots);
    return;
  }
  constexpr int kPopUpMenu = 1;  // the pop-up takes every click; the top bar only its own
  SystemMenuSpots(e, spots);
  if (e.system.menu.kind == kPopUpMenu) return;
  ScreenRow(e).hotSpots(e, spots);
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
