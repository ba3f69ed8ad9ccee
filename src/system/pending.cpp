// Operations of the system subsystem that are not built yet.

#include <string>

#include "base/diagnostics.h"
#include "save/save.h"
#include "system/pending_actions.h"
#include "system/system.h"

namespace hotaru {

bool ClickSystem(Engine &, int) {
  return false;
}
void UpdateSystemMenu(Engine &) {}
void OpenNameEntry(Engine &e, std::string_view prompt, int nameIndex) {
  ReportPending(e, "OpenNameEntry", PendingText(prompt) + ", " + PendingValues({nameIndex}));
}

void OpenConfigScreen(Engine &e) {
  ReportPending(e, "OpenConfigScreen");
}
void ConfigFrame(Engine &) {}
void ConfigClick(Engine &e, int) {
  ReportPending(e, "ConfigClick");
}
void ConfigHover(Engine &) {}
void CloseConfigScreen(Engine &e) {
  ReportPending(e, "CloseConfigScreen");
}
void DrawConfigScreen(Engine &) {}
void DrawSystemMenu(Engine &) {}
void RestoreSystemMenuGraphs(Engine &e) {
  ReportPending(e, "RestoreSystemMenuGraphs");
}
void RestoreSystemScreenGraphs(Engine &e) {
  if (e.core.SystemScreen == SS_SAVELOAD) {
    RestoreSaveScreenGraphs(e);
    return;
  }
  ReportPending(e, "RestoreSystemScreenGraphs");
}
void ConfirmReturnToTitle(Engine &e) {
  ReportPending(e, "ConfirmReturnToTitle");
}
void ConfirmEndRecollection(Engine &e) {
  ReportPending(e, "ConfirmEndRecollection");
}

}  // namespace hotaru
