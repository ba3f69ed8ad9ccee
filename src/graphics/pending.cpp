// Operations of the graphics subsystem that are not built yet. The frame is composed as
// an empty black screen.

#include <string>

#include "core/diagnostics.h"
#include "core/engine.h"
#include "graphics/scene.h"

namespace hotaru {

void composeFrame(Engine &e) {
  e.platform.renderer.Clear();
  e.platform.renderer.SetBlendAlpha(255);
  e.core.CatchUpFrames = 0;
}

void EndTransitionNow(Engine &e) { ReportPending(e, "EndTransitionNow"); }
void StopMovie(Engine &e) { ReportPending(e, "StopMovie"); }

void SetRulePicture(Engine &e, std::string_view name) {
  ReportPending(e, "SetRulePicture", PendingText(name));
}
void MakeRulePattern(Engine &e, int pattern) {
  ReportPending(e, "MakeRulePattern", PendingValues({pattern}));
}
void startTransition(Engine &e, int effect) {
  ReportPending(e, "startTransition", PendingValues({effect}));
}
void RuleFade(Engine &e, int timeMs, std::string_view name) {
  ReportPending(e, "RuleFade", PendingValues({timeMs}) + ", " + PendingText(name));
}
void StartShake(Engine &e, int type, int amplitude, int steps) {
  ReportPending(e, "StartShake", PendingValues({type, amplitude, steps}));
}
bool PlayMovie(Engine &e, std::string_view name) {
  ReportPending(e, "PlayMovie", PendingText(name));
  return false;
}

}  // namespace hotaru
