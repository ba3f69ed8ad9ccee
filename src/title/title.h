#pragma once
// The title menu and the dictionary pages.

#include <string_view>
#include <vector>

#include "platform/hot_spot_hop.h"

namespace hotaru {

struct Engine;

void TitleClick(Engine &e, int buttons);
void TitleHover(Engine &e);
// The title's buttons while the menu waits for a click, and the dictionary's buttons.
void TitleSpots(const Engine &e, std::vector<HotSpot> &spots);
void DictionarySpots(const Engine &e, std::vector<HotSpot> &spots);
void CloseTitle(Engine &e);
void DictFrame(Engine &e);
void DictClick(Engine &e, int buttons);
void DictRelease(Engine &e, int buttons);
void DictHover(Engine &e);
void DictWheel(Engine &e, int delta);
void CloseDictionary(Engine &e);
void OpenDictionary(Engine &e);
void OpenTitle(Engine &e, std::string_view name);  // MAP (the name is not used)
// DICT: page 0 opens the dictionary; another page marks that entry as met.
void DictCommand(Engine &e, int page);
void DrawTitle(Engine &e);
// The title screen as the scene snapshot shows it, blended onto a soft image.
void BuildTitleSnapshot(Engine &e, int softImage);
void DrawDictionary(Engine &e);
// Every graph was dropped: the title menu makes its graphs again.
void RestoreTitleGraphs(Engine &e);
void FreeTitlePictures(Engine &e);
// Whether the pointer lies on title button 1-3 (the area's bounds are outside it).
bool InTitleButton(int button, int x, int y);
// The menu's opacity at a closing counter (0: not closing).
int TitleOpacity(int closingCounter);

// Every graph was dropped: the open dictionary makes its graphs again.
void RestoreDictGraphs(Engine &e);
// The dictionary's previous (-1) or next (+1) unlocked entry from `from`, wrapping between
// 1 and max; `from` itself when no other is unlocked.
int StepDictEntry(const Engine &e, int from, int direction);

}  // namespace hotaru
