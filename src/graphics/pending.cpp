// Operations of the graphics subsystem that are not built yet. The frame is composed as
// an empty black screen.

#include "core/diagnostics.h"
#include "core/engine.h"
#include "graphics/scene.h"

namespace hotaru {

void ResetGraphicSlots(Engine &) {}
void restoreGraphics(Engine &e, bool) { ReportPending(e, "restoreGraphics"); }
void expandDefinitions(Engine &e) { ReportPending(e, "expandDefinitions"); }

void composeFrame(Engine &e) {
  e.platform.renderer.Clear();
  e.platform.renderer.SetBlendAlpha(255);
  e.core.CatchUpFrames = 0;
}

void EndTransitionNow(Engine &e) { ReportPending(e, "EndTransitionNow"); }
void StopMovie(Engine &e) { ReportPending(e, "StopMovie"); }
void ClearSceneForScript(Engine &e) { ReportPending(e, "ClearSceneForScript"); }

}  // namespace hotaru
