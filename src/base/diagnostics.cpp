#include "base/diagnostics.h"

#include <cstdio>
#include <string>

#include "base/engine.h"
#include "platform/encoding.h"

namespace hotaru {

void Trace(Engine &e, std::string_view utf8) {
  Diagnostics &d = e.diagnostics;
  if (d.lines.size() == Diagnostics::kKeptLines) d.lines.pop_front();
  d.lines.emplace_back(utf8);
  ++d.lineCount;
  if (d.trace) std::fprintf(stderr, "hotaru: %.*s\n", static_cast<int>(utf8.size()), utf8.data());
}

void TraceSjis(Engine &e, std::string_view sjis) {
  Trace(e, SjisToUtf8(sjis));
}

void ReportPending(Engine &e, std::string_view operation, std::string_view details) {
  ++e.diagnostics.pendingCalls[std::string(operation)];
  std::string line(operation);
  if (!details.empty()) {
    line += '(';
    line.append(details);
    line += ')';
  }
  line.append(": not built yet; the request is ignored");
  Trace(e, line);
}

std::string PendingText(std::string_view sjis) {
  return "\"" + SjisToUtf8(sjis) + "\"";
}

std::string PendingValues(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += (out.empty() ? "" : ", ") + std::to_string(v);
  return out;
}

}  // namespace hotaru
