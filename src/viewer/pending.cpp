// Operations of the viewer subsystem that are not built yet.

#include "base/diagnostics.h"
#include "viewer/viewer.h"

namespace hotaru {

void ViewerClick(Engine &e, int) {
  ReportPending(e, "ViewerClick");
}
void ViewerHover(Engine &) {}
void LeaveViewer(Engine &e) {
  ReportPending(e, "LeaveViewer");
}
void OpenViewer(Engine &e, int page) {
  ReportPending(e, "OpenViewer", PendingValues({page}));
}
void EndRecollection(Engine &e) {
  ReportPending(e, "EndRecollection");
}
void DrawViewer(Engine &) {}
void RestoreViewerGraphs(Engine &e) {
  ReportPending(e, "RestoreViewerGraphs");
}

}  // namespace hotaru
