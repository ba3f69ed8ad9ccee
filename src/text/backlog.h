#pragma once
// The backlog of past pages: the full screen and the pages inside the message window.

#include <string>
#include <string_view>
#include <vector>

#include "platform/hot_spot_hop.h"

namespace hotaru {

struct Engine;

void CreateBacklogLists(Engine &e);
// A message line (Shift-JIS) as a backlog page keeps it: without its voice and other codes.
std::string BacklogLineText(std::string_view line);
void ClearBacklog(Engine &e);
// The page joins the backlog with the scene behind it and its voices; a page without text
// is not kept. The page's lines and name are cleared either way.
void RecordPage(Engine &e);
// The script line of the SPR command just run, kept with each page's sprites.
void NoteSpriteLine(Engine &e, int line);
// The full backlog's bar and button pictures, loaded with the window.
void LoadBacklogPictures(Engine &e);

void FullBacklogFrame(Engine &e);
void FullBacklogPress(Engine &e, int buttons);
void FullBacklogRelease(Engine &e, int buttons);
void FullBacklogMove(Engine &e);
// The bar's up and down buttons, then the voice buttons of the rows shown.
void FullBacklogSpots(const Engine &e, std::vector<HotSpot> &spots);
void FullBacklogWheel(Engine &e, int delta);
void CloseFullBacklog(Engine &e);
// Every graph was dropped: the screen's base and its text make theirs again (its buttons are
// the window's, made again with it).
void RestoreFullBacklogGraphs(Engine &e);
void OpenFullBacklog(Engine &e);
void OpenWindowBacklog(Engine &e);
void WindowBacklogClick(Engine &e, int buttons);
void WindowBacklogWheel(Engine &e, int delta);
void CloseWindowBacklog(Engine &e);
void DrawFullBacklog(Engine &e);
// The backlog paged inside the window rebuilds its text layer's graph when it changed.
void RefreshWindowBacklogGraph(Engine &e);

}  // namespace hotaru
