#pragma once
// The single sink of script diagnostics. It never shows anything to the player and never
// changes the game; with --trace the reports go to stderr.

#include <string_view>

namespace hotaru {

struct Engine;

enum ReportKind : int { kReportRuntime = 1, kReportCompile = 2 };

void ScriptReport(Engine &e, int kind, std::string_view sjisText);

}  // namespace hotaru
