#pragma once
// Where the save files live and how the slots are laid out in pages.

#include <string>

namespace hotaru {

struct Engine;
class FileSystem;

// The folder "save" of the game folder when files can be made there (as the games
// expect), else $XDG_DATA_HOME/hotaru/<the game's registry key>/save. Native paths; the
// folder is not made.
std::string SaveFolderOf(const FileSystem &files, const std::string &gameFolder,
                         const std::string &registryKeyName);
// Chooses that folder for the engine's game and makes it.
void ChooseSaveFolder(Engine &e);
std::string SystemFilePath(const Engine &e);
std::string SlotPath(const Engine &e, int slot);
// The name of a slot's file inside the save folder ("save07.sav").
std::string SlotFileName(int slot);

// Pages of slots: the slots of a page (at most the cards a page can show), the pages (no
// more than the page buttons and no page wholly past slot 200), and the reserved pages
// (page indices, -1 none).
int SlotsPerPage(const Engine &e);
int PageCount(const Engine &e);
int QuickSavePage(const Engine &e);
int AutoSavePage(const Engine &e);
int PageOfSlot(const Engine &e, int slot);
int FirstSlotOfPage(const Engine &e, int page);
// The rotation of a reserved page: ten slots, fewer when the page or the slots end sooner.
int RotationLength(const Engine &e, int page);
// The thumbnail's size; 0 x 0 when either configured size is 0 or below.
int ThumbnailWidth(const Engine &e);
int ThumbnailHeight(const Engine &e);
size_t SlotFileBytes(const Engine &e);

}  // namespace hotaru
