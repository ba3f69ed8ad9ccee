// Operations of the script subsystem that are not built yet.

#include "base/diagnostics.h"
#include "script/picture_unlocks.h"

namespace hotaru {

void LoadViewerIndex(Engine &e) {
  ReportPending(e, "LoadViewerIndex");
}
void UnlockPicture(Engine &e, std::string_view name) {
  ReportPending(e, "UnlockPicture", PendingText(name));
}

}  // namespace hotaru
