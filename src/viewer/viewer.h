#pragma once
// The picture, scene and music viewer with scene replay, and the character viewer.

namespace hotaru {

struct Engine;

void LoadViewerIndex(Engine &e);
void ViewerClick(Engine &e, int buttons);
void ViewerHover(Engine &e);
void LeaveViewer(Engine &e);
void DrawViewer(Engine &e);

}  // namespace hotaru
