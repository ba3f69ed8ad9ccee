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
void DrawSaveLoadScreen(Engine &e);

}  // namespace hotaru
