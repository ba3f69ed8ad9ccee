#pragma once
// The title menu and the dictionary pages.

namespace hotaru {

struct Engine;

void TitleClick(Engine &e, int buttons);
void TitleHover(Engine &e);
void CloseTitle(Engine &e);
void DictFrame(Engine &e);
void DictClick(Engine &e, int buttons);
void DictRelease(Engine &e, int buttons);
void DictHover(Engine &e);
void DictWheel(Engine &e, int delta);
void CloseDictionary(Engine &e);
void DrawTitle(Engine &e);
void DrawDictionary(Engine &e);

}  // namespace hotaru
