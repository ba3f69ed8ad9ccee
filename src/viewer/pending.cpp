// Operations of the viewer subsystem that are not built yet.

#include "core/diagnostics.h"
#include "viewer/viewer.h"

namespace hotaru {

void LoadViewerIndex(Engine &e) { ReportPending(e, "LoadViewerIndex"); }
void ViewerClick(Engine &e, int) { ReportPending(e, "ViewerClick"); }
void ViewerHover(Engine &) {}
void LeaveViewer(Engine &e) { ReportPending(e, "LeaveViewer"); }
void OpenViewer(Engine &e, int page) { ReportPending(e, "OpenViewer", PendingValues({page})); }
void UnlockPicture(Engine &e, std::string_view name) {
  ReportPending(e, "UnlockPicture", PendingText(name));
}
void EndRecollection(Engine &e) { ReportPending(e, "EndRecollection"); }
void DrawViewer(Engine &) {}
void RestoreViewerGraphs(Engine &e) { ReportPending(e, "RestoreViewerGraphs"); }

}  // namespace hotaru
