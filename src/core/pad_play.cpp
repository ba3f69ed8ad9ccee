#include "core/pad_play.h"

#include "base/engine.h"
#include "core/hot_spots.h"
#include "script/contexts.h"
#include "system/system.h"

namespace hotaru {

void HopPointer(Engine &e) {
  const int direction = TakePadHop(e.platform.input);
  if (direction != 0) HopPointerToward(e, direction);
}

void HopPointerToward(Engine &e, int direction) {
  InputState &input = e.platform.input;
  const CoreState &c = e.core;
  const std::vector<HotSpot> spots = HotSpots(e);
  const int next =
      NextHotSpot(spots, input.pointerX - c.letterboxX, input.pointerY - c.letterboxY, direction);
  if (next < 0) return;
  const HotSpot &spot = spots[static_cast<size_t>(next)];
  input.pointerX = spot.CentreX() + c.letterboxX;
  input.pointerY = spot.CentreY() + c.letterboxY;
  input.pad.pointerMoved = true;
}

bool PadMenu(Engine &e) {
  InputState &input = e.platform.input;
  if (!input.pad.menuPressed) return false;
  input.pad.menuPressed = false;
  // Where a right click would reach the system's action; over a choice with a way out, the
  // right button takes the way out and the menu could not be used, so Start does nothing.
  if (!ModeRow(e).systemMenu || CancelTarget(e) != 0) return false;
  return ClickSystem(e, kMouseRight);
}

void TracePadMapping(Engine &e) {
  for (const std::string &note : e.platform.PadMappingNotes())
    TraceSjis(e, "registry.ini [gamepad]: " + note);
}

}  // namespace hotaru
