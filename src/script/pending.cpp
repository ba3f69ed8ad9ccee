// Operations of the script subsystem that are not built yet. Nothing can be loaded, and a
// step yields at once so a frame never spins on a missing interpreter.

#include "core/diagnostics.h"
#include "script/interpreter.h"

namespace hotaru {

void CreateScriptContexts(Engine &) {}
bool LoadScript(Engine &e, std::string_view, int) {
  ReportPending(e, "LoadScript");
  return false;
}
int ScriptStep(Engine &e, int) {
  ReportPending(e, "ScriptStep");
  return 1;
}
void GotoScript(Engine &e, std::string_view, bool) { ReportPending(e, "GotoScript"); }
void ResetCallAndBlockDepth(Engine &) {}
int CancelTarget(const Engine &) { return 0; }
void ClearCancelTarget(Engine &) {}
void ClearSceneTitle(Engine &) {}

}  // namespace hotaru
