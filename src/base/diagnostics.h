#pragma once
// Diagnostics of a run: one sink for everything the engine has to say about the game it
// plays (script reports, start-up reasons, operations not built yet). Lines are kept in the
// engine, where tests and tools read them, and printed on stderr with --trace; the player
// never sees them.

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace hotaru {

struct Engine;

struct Diagnostics {
  static constexpr size_t kKeptLines = 1000;

  bool trace = false;
  // The newest lines (UTF-8); older ones are dropped so a long session stays small.
  std::deque<std::string> lines;
  uint64_t lineCount = 0;  // every line since the engine was made
  // Operations of subsystems that are not built yet, counted so a state dump shows what
  // the game asked for.
  std::map<std::string, int> pendingCalls;
};

// One line into the sink (UTF-8): kept, and on stderr when tracing.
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
