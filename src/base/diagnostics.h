#pragma once
// Diagnostics of a run: printed on stderr only with --trace, never shown to the player.

#include <initializer_list>
#include <string>
#include <string_view>

namespace hotaru {

struct Engine;

// One line on stderr when tracing (UTF-8).
void Trace(Engine &e, std::string_view utf8);
// The same for a Shift-JIS text.
void TraceSjis(Engine &e, std::string_view sjis);

// An operation of a subsystem that is not built yet was asked for: counted (the state dump
// lists them) and traced; `details` (UTF-8), the values it was asked with, go to the trace.
void ReportPending(Engine &e, std::string_view operation, std::string_view details = {});
// Pieces of those details: a Shift-JIS text quoted in UTF-8, and numbers separated by ", ".
std::string PendingText(std::string_view sjis);
std::string PendingValues(std::initializer_list<int> values);

}  // namespace hotaru
