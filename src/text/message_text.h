#pragma once
// Message text: the page being shown character by character.

namespace hotaru {

struct Engine;

void updateMessage(Engine &e);  // one frame of the text appearing
void FinishText(Engine &e);     // the text still appearing is shown whole
void FinishPage(Engine &e);     // the page is done: into the backlog, then cleared
bool IsTextAppearing(const Engine &e);
// The speed at which characters appear: level 0 shows a page at once.
void SetMessageSpeedLevel(Engine &e, int level);

}  // namespace hotaru
