#pragma once
// The picture, scene and music viewer with scene replay, and the character viewer.

namespace hotaru {

struct Engine;

void ViewerClick(Engine &e, int buttons);
void ViewerHover(Engine &e);
void LeaveViewer(Engine &e);
void OpenViewer(Engine &e, int page);  // VIEWER
// A scene replayed from the viewer ended: back to the viewer.
void EndRecollection(Engine &e);
void DrawViewer(Engine &e);
// Every graph was dropped: the viewer makes its graphs again.
void RestoreViewerGraphs(Engine &e);

}  // namespace hotaru
