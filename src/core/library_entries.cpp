#include "core/library_entries.h"

#include <filesystem>
#include <memory>
#include <span>

#include "base/engine.h"
#include "core/load_settings.h"
#include "platform/encoding.h"
#include "platform/game_list.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "save/save_files.h"
#include "save/slot_format.h"

namespace hotaru {

namespace {

namespace fs = std::filesystem;

// The slot file written last in the save folder; empty when there is none.
std::string NewestSlotFile(const std::string &saveFolder) {
  std::error_code ec;
  std::string newest;
  fs::file_time_type newestTime;
  for (const fs::directory_entry &entry : fs::directory_iterator(saveFolder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() != 10 || name.rfind("save", 0) != 0 || !name.ends_with(".sav") ||
        name == "save00.sav" || !entry.is_regular_file(ec))
      continue;  // save00.sav is the system file, without a thumbnail
    const fs::file_time_type time = entry.last_write_time(ec);
    if (ec) continue;
    if (newest.empty() || time > newestTime) {
      newest = entry.path().string();
      newestTime = time;
    }
  }
  return newest;
}

// The thumbnail of the game's newest save, as the game's own configuration sizes it.
Image NewestThumbnail(Engine &e) {
  const int width = ThumbnailWidth(e), height = ThumbnailHeight(e);
  const std::string saveFolder =
      SaveFolderOf(e.platform.files, e.core.BaseDir, e.settings.registryKeyName);
  const std::string slot = NewestSlotFile(saveFolder);
  if (slot.empty() || width == 0) return {};
  const std::optional<std::vector<uint8_t>> bytes =
      e.platform.files.ReadAll(EnginePath(slot), SlotFileBytes(e));
  std::string why;
  const std::unique_ptr<SlotRecord> record =
      bytes ? DecodeSlotFile(*bytes, width, height, &why) : nullptr;
  if (!record) return {};
  Image thumbnail = Image::Make32(width, height, false);
  std::copy(record->thumbnail.begin(), record->thumbnail.end(), thumbnail.pixels.data());
  return thumbnail;
}

}  // namespace

std::vector<LibraryEntry> LoadLibraryEntries(const std::string &configDir) {
  std::vector<LibraryEntry> entries;
  for (const RememberedGame &game : ReadGameList(configDir + "/" + kGameListFileName)) {
    LibraryEntry entry{game.folder, game.name, game.playedSeconds, false, {}};
    std::error_code ec;
    if (fs::is_directory(game.folder, ec)) {
      // The game's settings as its start reads them: its save folder and thumbnail size.
      PlatformOptions options;
      options.headless = true;
      options.configDir = configDir;
      Platform platform(std::make_unique<HeadlessBackend>(), std::move(options));
      platform.files.SetCurrentDir(fs::canonical(game.folder, ec).string());
      auto e = std::make_unique<Engine>(platform);
      if (LoadSettings(*e)) {
        e->core.BaseDir = platform.files.CurrentDir();
        entry.playable = true;
        if (entry.name.empty()) entry.name = SjisToUtf8(e->settings.windowTitle);
        entry.thumbnail = NewestThumbnail(*e);
      }
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::string WhyNotAGame(const std::string &folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return folder + " is not a folder.";
  for (const fs::directory_entry &entry : fs::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    for (char &c : name)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (name == "_CONFIG.KTD") return {};
  }
  return folder + " is not a game: it has no _CONFIG.KTD beside its archives.";
}

}  // namespace hotaru
