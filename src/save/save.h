#pragma once
// Save files: the system data (slot 0) and the game slots, and the save and load screens.

#include <vector>

#include "platform/hot_spot_hop.h"

namespace hotaru {

struct Engine;

// The system data, read at start-up (a missing or damaged file leaves the defaults) and
// written with every save and at the end; false when it could not be written.
void LoadSystemData(Engine &e);
bool SaveSystemData(Engine &e);
// Slot 0 writes the system data only; slots 1-200 the system data and that game. false
// (reported) when nothing was written.
bool WriteSave(Engine &e, int slot);
// Slot 0 reads the system data; slots 1-200 load that game. A missing slot changes
// nothing; a damaged one is refused before anything of the running game changes, and the
// player is told. true when a game was loaded.
bool ReadSave(Engine &e, int slot);
// The rotation of the quick-save page: a save into its first slot, a load from it.
bool QuickSave(Engine &e);
bool QuickLoad(Engine &e);
// The rotation of the automatic-save page, while an ordinary game runs and SAVECTRL allows
// it; taken as a choice menu or click map opens.
bool AutoSave(Engine &e);
bool DeleteSlot(Engine &e, int slot);
// The target is replaced whole by a copy of the source.
bool CopySlot(Engine &e, int from, int to);
// Onto a used slot the two saves change places.
bool MoveSlot(Engine &e, int from, int to);

void OpenSaveScreen(Engine &e);  // the save/load screen in save mode
void OpenLoadScreen(Engine &e);
void SaveLoadClick(Engine &e, int buttons);
void SaveLoadHover(Engine &e);
// What a click does something at on the open screen: the cards it can take, the page
// buttons and the screen's buttons, in that order.
void SaveScreenSpots(const Engine &e, std::vector<HotSpot> &spots);
void CloseSaveLoadScreen(Engine &e);
void DrawSaveLoadScreen(Engine &e);
// The confirmation panel's yes button finishes the screen's pending action (the panel's
// kind tells which).
void ConfirmedSaveAction(Engine &e, int kind);
// Every graph was dropped: the open screen makes its graphs again.
void RestoreSaveScreenGraphs(Engine &e);

}  // namespace hotaru
