// Operations of the viewer subsystem that are not built yet.

#include "core/diagnostics.h"
#include "viewer/viewer.h"

namespace hotaru {

void LoadViewerIndex(Engine &e) { ReportPending(e, "LoadViewerIndex"); }
void ViewerClick(Engine &e, int) { ReportPending(e, "ViewerClick"); }
void ViewerHover(Engine &) {}
void LeaveViewer(Engine &e) { ReportPending(e, "LeaveViewer"); }
void DrawViewer(Engine &) {}

}  // namespace hotaru
