// Operations of the staff roll that are not built yet.

#include "core/diagnostics.h"
#include "roll/roll.h"

namespace hotaru {

void RollFrame(Engine &) {}
void RollClick(Engine &e, int) { ReportPending(e, "RollClick"); }
bool RunScriptBeside(const Engine &) { return false; }
void DrawRoll(Engine &) {}

}  // namespace hotaru
