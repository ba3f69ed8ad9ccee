// Operations of the system subsystem that are not built yet.

#include "base/diagnostics.h"
#include "system/system.h"

namespace hotaru {

// The backlog and dictionary screens make their graphs again themselves once they can.
void RestoreOtherScreenGraphs(Engine &e) {
  ReportPending(e, "RestoreSystemScreenGraphs", PendingValues({e.core.SystemScreen}));
}

}  // namespace hotaru
