#include "save/save_files.h"

#include <algorithm>
#include <cstdio>

#include "base/config_table.h"
#include "base/engine.h"
#include "platform/encoding.h"
#include "save/save_state.h"
#include "save/slot_format.h"

namespace hotaru {

std::string SaveFolderOf(const FileSystem &files, const std::string &gameFolder,
                         const std::string &registryKeyName) {
  const std::string inGame = gameFolder + "/save";
  const std::string engineInGame = EnginePath(inGame);
  const bool usable =
      files.IsFolder(engineInGame)
          ? files.IsWritableFolder(engineInGame)
          : !files.Exists(engineInGame) && files.IsWritableFolder(EnginePath(gameFolder));
  if (usable) return inGame;
  return DataHomeFolder() + "/hotaru/" + GameFolderName(registryKeyName) + "/save";
}

void ChooseSaveFolder(Engine &e) {
  const std::string native =
      SaveFolderOf(e.platform.files, e.core.BaseDir, e.settings.registryKeyName);
  e.platform.files.MakeFolders(EnginePath(native));
  e.core.SaveDir = native;
  e.saves.folder = EnginePath(native);
  Trace(e, "saves are kept in " + native);
}

std::string SystemFilePath(const Engine &e) {
  return e.saves.folder + "/save00.sav";
}

std::string SlotFileName(int slot) {
  char name[32];
  std::snprintf(name, sizeof name, "save%02d.sav", slot);
  return name;
}

std::string SlotPath(const Engine &e, int slot) {
  return e.saves.folder + "/" + SlotFileName(slot);
}

int SlotsPerPage(const Engine &e) {
  return std::clamp(e.settings.saveColumns * e.settings.saveRows, 1, kMaxCards);
}

int PageCount(const Engine &e) {
  const int configured = e.settings.B(ConfigOffset("save_screen", "pages"));
  const int perPage = SlotsPerPage(e);
  const int pagesOfSlots = (kMaxSlots + perPage - 1) / perPage;
  return std::min({configured == 0 ? 10 : configured, kMaxPageButtons, pagesOfSlots});
}

namespace {
int ReservedPage(const Engine &e, int offset) {
  const int page = e.settings.B(offset) - 1;
  return page >= 0 && page < PageCount(e) ? page : -1;
}
}  // namespace

int QuickSavePage(const Engine &e) {
  return ReservedPage(e, ConfigOffset("save_screen", "quick_save_page"));
}

int AutoSavePage(const Engine &e) {
  return ReservedPage(e, ConfigOffset("save_screen", "auto_save_page"));
}

int PageOfSlot(const Engine &e, int slot) {
  return (slot - 1) / SlotsPerPage(e);
}

int FirstSlotOfPage(const Engine &e, int page) {
  return page * SlotsPerPage(e) + 1;
}

int RotationLength(const Engine &e, int page) {
  const int first = FirstSlotOfPage(e, page);
  return std::max(0, std::min({kRotationSlots, SlotsPerPage(e), kMaxSlots - first + 1}));
}

int ThumbnailWidth(const Engine &e) {
  const int w = e.settings.W(ConfigOffset("save_screen", "thumbnail_width"));
  const int h = e.settings.W(ConfigOffset("save_screen", "thumbnail_height"));
  return w > 0 && h > 0 ? w : 0;
}

int ThumbnailHeight(const Engine &e) {
  const int w = e.settings.W(ConfigOffset("save_screen", "thumbnail_width"));
  const int h = e.settings.W(ConfigOffset("save_screen", "thumbnail_height"));
  return w > 0 && h > 0 ? h : 0;
}

size_t SlotFileBytes(const Engine &e) {
  return SlotFileBytesFor(ThumbnailWidth(e), ThumbnailHeight(e));
}

}  // namespace hotaru
