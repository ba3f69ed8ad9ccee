// Operations of the system subsystem that are not built yet.

#include <string>

#include "base/diagnostics.h"
#include "system/system.h"

namespace hotaru {

void LoadSystemMessages(Engine &e) {
  ReportPending(e, "LoadSystemMessages");
}
bool ClickSystem(Engine &, int) {
  return false;
}
void UpdateSystemMenu(Engine &) {}
void OpenConfirmPanel(Engine &e, int kind) {
  ReportPending(e, "OpenConfirmPanel " + std::to_string(kind));
}
void ClickConfirmPanel(Engine &e, int) {
  ReportPending(e, "ClickConfirmPanel");
}
void UpdatePanelHover(Engine &) {}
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
void DrawConfirmPanel(Engine &) {}
void RestoreSystemMenuGraphs(Engine &e) {
  ReportPending(e, "RestoreSystemMenuGraphs");
}
void RestoreSystemScreenGraphs(Engine &e) {
  ReportPending(e, "RestoreSystemScreenGraphs");
}

}  // namespace hotaru
