#pragma once
// The picture, scene and music viewer with scene replay, and the character viewer.

#include <string>
#include <vector>

#include "platform/hot_spot_hop.h"

namespace hotaru {

struct Engine;

void ViewerClick(Engine &e, int buttons);
void ViewerHover(Engine &e);
// The page's items that can be opened, then its buttons and tabs; nothing while a picture
// is on show or the page is hidden (any click goes on then).
void ViewerSpots(const Engine &e, std::vector<HotSpot> &spots);
void LeaveViewer(Engine &e);
void OpenViewer(Engine &e, int page);  // VIEWER
// A scene replayed from the viewer ended: back to the viewer.
void EndRecollection(Engine &e);
void DrawViewer(Engine &e);
// Every graph was dropped: the viewer makes its graphs again.
void RestoreViewerGraphs(Engine &e);

// The share of unlocked pictures or scenes in whole percent (0 for a page without any).
int ViewerPercentage(int unlocked, int total);
// A number as the digit strip shows it: right-aligned in `places`, blanks before it.
std::string ViewerNumberText(int value, int places);

}  // namespace hotaru
