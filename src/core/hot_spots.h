#pragma once
// Everything on screen that a click does something at, where the gamepad's hops move the
// pointer: the confirmation panel's buttons, the engine's menu, the open system screen's
// buttons, or else those of the game's mode (choice items, click-map areas, the title's
// buttons, the viewer's items and buttons) and the message window's quick buttons.

#include <vector>

#include "platform/hot_spot_hop.h"

namespace hotaru {

struct Engine;

// In screen order (a choice's items in their order), in logical game pixels. Only what takes
// clicks now: while the panel or the pop-up menu is open, only its buttons.
std::vector<HotSpot> HotSpots(const Engine &e);

}  // namespace hotaru
