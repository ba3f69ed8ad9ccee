// Operations of the staff roll that are not built yet.

#include "base/diagnostics.h"
#include "roll/roll.h"

namespace hotaru {

void RollFrame(Engine &) {}
void RollClick(Engine &e, int) {
  ReportPending(e, "RollClick");
}
bool RunScriptBeside(const Engine &) {
  return false;
}
void StartRoll(Engine &e, int centreX, int interval, int lineHeight) {
  ReportPending(e, "StartRoll", PendingValues({centreX, interval, lineHeight}));
}
void EndRoll(Engine &e) {
  ReportPending(e, "EndRoll");
}
void AddRollLine(Engine &e, std::string_view text) {
  ReportPending(e, "AddRollLine", PendingText(text));
}
void RollBackground(Engine &e, std::string_view name) {
  ReportPending(e, "RollBackground", PendingText(name));
}
void RollPause(Engine &e) {
  ReportPending(e, "RollPause");
}
void DrawRoll(Engine &) {}

}  // namespace hotaru
