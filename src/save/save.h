#pragma once
// Save files: the system data (slot 0) and the game slots.

namespace hotaru {

struct Engine;

void LoadSystemData(Engine &e);
void SaveSystemData(Engine &e);
void OpenSaveScreen(Engine &e);  // the save/load screen in save mode
void OpenLoadScreen(Engine &e);
void SaveLoadClick(Engine &e, int buttons);
void SaveLoadHover(Engine &e);
void CloseSaveLoadScreen(Engine &e);
// The rotation of the quick-save page: a save into its first slot, a load from it.
void QuickSave(Engine &e);
void QuickLoad(Engine &e);
// Slot 0 writes the system data only; slots 1-200 the system data and that game.
void WriteSave(Engine &e, int slot);
// Slot 0 reads the system data; slots 1-200 load that game.
void ReadSave(Engine &e, int slot);
void DrawSaveLoadScreen(Engine &e);

}  // namespace hotaru
