// The hooks of the frame loop's layer, called by their names from any layer.

#include "base/engine.h"

namespace hotaru {

int RunModalFrame(Engine &e) {
  return e.hooks.runModalFrame(e);
}
void waitEffects(Engine &e) {
  e.hooks.waitEffects(e);
}
void restoreGraphics(Engine &e, bool full) {
  e.hooks.restoreGraphics(e, full);
}
void takeSceneSnapshot(Engine &e) {
  e.hooks.takeSceneSnapshot(e);
}

}  // namespace hotaru
