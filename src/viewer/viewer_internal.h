#pragma once
// What the viewer's files share: the page's pictures, the hotspots, the picture on show and
// the character viewer.

#include "viewer/viewer_state.h"

namespace hotaru {

struct Engine;

// The page's pictures of the current set, thumbnails and plates drawn in, with graphs.
void BuildViewerSet(Engine &e);
void FreeViewerSetPictures(Engine &e);
// The hotspot under the pointer (ViewerHotspot ids; 0 none).
int ViewerHitTest(const Engine &e, int x, int y);
// The rectangle of a hotspot on the page (not given for an unknown id).
ViewerRect HotspotRect(const Engine &e, int id);
// The scene of a scene item replayed from its page.
void ReplayScene(Engine &e, int item);

// Picture items: the first step, a click, the frame, and closing.
void StartPictureItem(Engine &e, int item);
void ShowPictureItem(Engine &e);
void ClosePictureItem(Engine &e);
void DrawPictureItem(Engine &e);

// The character viewer's page.
void OpenCharViewer(Engine &e, const ViewSection &section);
void CloseCharViewer(Engine &e);
// Shows the current character, body and face; false (nothing changed) when the character
// definitions have no such combination.
bool ComposeCharacter(Engine &e);
void CharViewerStep(Engine &e, int hotspot);
void DrawCharViewer(Engine &e);
void RestoreCharViewerGraphs(Engine &e);
ViewerRect CharSelectorRect(const Engine &e, int hotspot);
// Whether the selector row's arrows show (the body and face rows need two entries).
bool CharRowHasArrows(const Engine &e, int row);

}  // namespace hotaru
