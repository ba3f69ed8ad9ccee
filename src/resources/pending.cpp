// Operations of the resource subsystem that are not built yet. Without archives nothing
// of a game can be found, so opening them fails.

#include "core/diagnostics.h"
#include "resources/archives.h"

namespace hotaru {

int OpenArchives(Engine &e) {
  ReportPending(e, "OpenArchives");
  return 1;
}

bool AppendArchivePresent(const Engine &, int) { return false; }

std::optional<ScriptLocation> FindScript(Engine &e, std::string_view name) {
  ReportPending(e, "FindScript", PendingText(name));
  return std::nullopt;
}

}  // namespace hotaru
