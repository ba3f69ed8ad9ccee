#pragma once
// The picture, scene and music viewer with scene replay, and the character viewer.

#include <string_view>

namespace hotaru {

struct Engine;

void LoadViewerIndex(Engine &e);
void ViewerClick(Engine &e, int buttons);
void ViewerHover(Engine &e);
void LeaveViewer(Engine &e);
void OpenViewer(Engine &e, int page);  // VIEWER
// A picture the player has now seen becomes viewable in the gallery (GRA_ENTRY).
void UnlockPicture(Engine &e, std::string_view name);
// A scene replayed from the viewer ended: back to the viewer.
void EndRecollection(Engine &e);
void DrawViewer(Engine &e);
// Every graph was dropped: the viewer makes its graphs again.
void RestoreViewerGraphs(Engine &e);

}  // namespace hotaru
