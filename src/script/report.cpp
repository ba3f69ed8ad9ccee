#include "script/report.h"

#include <string>

#include "base/diagnostics.h"

namespace hotaru {

void ScriptReport(Engine &e, int kind, std::string_view sjisText) {
  TraceSjis(e, std::string(kind == kReportCompile ? "compile: " : "script: ") +
                   std::string(sjisText));
}

}  // namespace hotaru
