// The slots as files: the cache of used slots and captions, the rotations of the quick-save
// and automatic-save pages, and deleting, copying and moving slots. A file is never removed
// or replaced before what takes its place is whole on the disk.

#include <algorithm>
#include <map>
#include <set>

#include "base/engine.h"
#include "resources/text_utils.h"
#include "save/save.h"
#include "save/save_files.h"
#include "save/save_internal.h"
#include "save/save_state.h"
#include "save/slot_format.h"

namespace hotaru {
namespace {

inline constexpr size_t kCaptionBytes = 256;

void ForgetSlot(Engine &e, int slot) {
  e.saves.used[static_cast<size_t>(slot)] = false;
  e.saves.captions[static_cast<size_t>(slot)].clear();
}

bool ValidSlot(int slot) {
  return slot >= 1 && slot <= kMaxSlots;
}

void SetLatest(Engine &e, int slot) {
  e.saves.screen.latest = slot;
  WriteGameRegistry(e, "LATEST_SAVE", slot);
}

// The save folder's names, found as the engine finds a file: its exact spelling first, else
// the same name in other letter case.
class SaveFolderNames {
 public:
  explicit SaveFolderNames(const Engine &e) {
    for (const std::string &name : e.platform.files.ListFolder(e.saves.folder)) {
      exact_.insert(name);
      byUpper_.emplace(UpperAscii(name), name);
    }
  }
  const std::string *Find(const std::string &name) const {
    if (const auto it = exact_.find(name); it != exact_.end()) return &*it;
    const auto it = byUpper_.find(UpperAscii(name));
    return it == byUpper_.end() ? nullptr : &it->second;
  }

 private:
  std::set<std::string> exact_;
  std::map<std::string, std::string> byUpper_;
};

}  // namespace

std::string RotationTempPath(const Engine &e) {
  return e.saves.folder + "/save%new.sav";
}

std::string SwapTempPath(const Engine &e) {
  return e.saves.folder + "/save%tmp.sav";
}

void RefreshSlotCache(Engine &e) {
  // One listing of the folder for every slot: looking each slot up on its own read the
  // folder through for every missing one, so that a page of the save screen cost the
  // slots times the files.
  const std::string folder = e.platform.files.Resolve(e.saves.folder);
  const SaveFolderNames names(e);
  for (int slot = 1; slot <= kMaxSlots; ++slot) {
    ForgetSlot(e, slot);
    const std::string *name = names.Find(SlotFileName(slot));
    if (!name) continue;
    e.saves.used[static_cast<size_t>(slot)] = true;
    FileReader reader(folder + "/" + *name);
    const uint64_t size = reader.ok() ? reader.Size().value_or(0) : 0;
    std::vector<uint8_t> start(static_cast<size_t>(std::min<uint64_t>(size, kCaptionBytes)));
    if (!start.empty() && reader.ReadAt(0, start.data(), start.size()))
      e.saves.captions[static_cast<size_t>(slot)] = CaptionOf(start);
  }
  SaveScreen &screen = e.saves.screen;
  screen.latest = ReadGameRegistry(e, "LATEST_SAVE", 0);
  if (screen.latest != 0 &&
      (!ValidSlot(screen.latest) || !e.saves.used[static_cast<size_t>(screen.latest)]))
    SetLatest(e, 0);
}

std::vector<uint8_t> ReadSlotThumbnail(Engine &e, int slot) {
  if (!ValidSlot(slot)) return {};
  const int w = ThumbnailWidth(e);
  const int h = ThumbnailHeight(e);
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  if (pixels.empty()) return {};
  FileReader reader(e.platform.files.Resolve(SlotPath(e, slot)));
  if (!reader.ok() || reader.Size() != SlotFileBytes(e) ||
      !reader.ReadAt(kHeaderBlockBytes, pixels.data(), pixels.size()))
    return {};
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  return pixels;
}

bool SaveIntoRotation(Engine &e, int page, bool menuOpen) {
  const int length = page >= 0 ? RotationLength(e, page) : 0;
  if (length <= 0 || GameState(e, S_GAME_RUNNING) != 1) return false;
  const std::string fresh = RotationTempPath(e);
  std::optional<std::string> caption = WriteGameFile(e, fresh, menuOpen);
  if (!caption) return false;
  FileSystem &files = e.platform.files;
  const int first = FirstSlotOfPage(e, page);
  int free = first + length - 1;  // a full rotation drops its oldest: the next rename replaces it
  for (int slot = first; slot < first + length; ++slot) {
    if (!files.Exists(SlotPath(e, slot))) {
      free = slot;
      break;
    }
  }
  for (int slot = free; slot > first; --slot) {
    if (!files.Rename(SlotPath(e, slot - 1), SlotPath(e, slot))) {
      Trace(e, "slot " + std::to_string(slot - 1) + " could not be moved on");
      files.Remove(fresh);
      RefreshSlotCache(e);
      return false;
    }
    e.saves.used[static_cast<size_t>(slot)] = true;
    e.saves.captions[static_cast<size_t>(slot)] = e.saves.captions[static_cast<size_t>(slot - 1)];
  }
  if (!files.Rename(fresh, SlotPath(e, first))) {
    Trace(e, "the new save could not take slot " + std::to_string(first));
    files.Remove(fresh);
    RefreshSlotCache(e);
    return false;
  }
  NoteSlotWritten(e, first, std::move(*caption));
  return true;
}

bool QuickSave(Engine &e) {
  return SaveIntoRotation(e, QuickSavePage(e), false);
}

bool QuickLoad(Engine &e) {
  const int page = QuickSavePage(e);
  return page >= 0 && ReadSave(e, FirstSlotOfPage(e, page));
}

bool AutoSave(Engine &e) {
  if (GameState(e, S_SAVE_CONTROL) != 0) return false;
  return SaveIntoRotation(e, AutoSavePage(e), true);
}

bool DeleteSlot(Engine &e, int slot) {
  if (!ValidSlot(slot)) return false;
  const bool removed = e.platform.files.Remove(SlotPath(e, slot));
  ForgetSlot(e, slot);
  if (e.saves.screen.latest == slot) SetLatest(e, 0);
  return removed;
}

bool CopySlot(Engine &e, int from, int to) {
  if (!ValidSlot(from) || !ValidSlot(to) || from == to) return false;
  FileSystem &files = e.platform.files;
  std::optional<std::vector<uint8_t>> bytes =
      files.ReadAll(SlotPath(e, from), SlotFileBytes(e) + 1);
  // The target is replaced in one rename, so a failed copy leaves it as it was.
  if (!bytes || !files.WriteAtomically(SlotPath(e, to), *bytes)) {
    Trace(e, "slot " + std::to_string(from) + " could not be copied to slot " + std::to_string(to));
    return false;
  }
  NoteSlotWritten(e, to, e.saves.captions[static_cast<size_t>(from)]);
  return true;
}

bool MoveSlot(Engine &e, int from, int to) {
  if (!ValidSlot(from) || !ValidSlot(to) || from == to) return false;
  FileSystem &files = e.platform.files;
  const std::string source = SlotPath(e, from);
  const std::string target = SlotPath(e, to);
  const bool swap = files.Exists(target);
  bool moved;
  if (swap) {
    const std::string temp = SwapTempPath(e);
    moved = files.Rename(target, temp);
    if (moved && !files.Rename(source, target)) {
      files.Rename(temp, target);
      moved = false;
    }
    if (moved) files.Rename(temp, source);
  } else {
    moved = files.Rename(source, target);
  }
  if (!moved) {
    Trace(e, "slot " + std::to_string(from) + " could not be moved to slot " + std::to_string(to));
    RefreshSlotCache(e);
    return false;
  }
  auto &captions = e.saves.captions;
  std::swap(captions[static_cast<size_t>(from)], captions[static_cast<size_t>(to)]);
  std::swap(e.saves.used[static_cast<size_t>(from)], e.saves.used[static_cast<size_t>(to)]);
  const int latest = e.saves.screen.latest;
  if (latest == from) SetLatest(e, to);
  if (latest == to && swap) SetLatest(e, from);
  return true;
}

}  // namespace hotaru
