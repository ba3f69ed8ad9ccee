/*
 * Reads a file by its folder path, from the folder's archive if that opened, else from the file
 * system. The path is split at its last separator, and the folder part selects the archive. Each
 * folder's outcome is kept in the engine's archive sets, so the search for its archive runs once.
 */
#include "resources/served_files.h"

#include "base/engine.h"
#include "resources/archives.h"
#include "resources/text_utils.h"

namespace hotaru {
namespace {

// Voice clips are small; anything larger than this in a folder is not one of them.
constexpr size_t kMaxServedFile = size_t{256} << 20;

// The last separator of a Shift-JIS path, skipping the trail bytes of double-byte characters.
size_t LastSeparator(std::string_view path) {
  size_t last = std::string_view::npos;
  for (size_t i = 0; i < path.size(); ++i) {
    if (IsSjisLead(static_cast<uint8_t>(path[i]))) {
      // A trail byte can be 0x5C, the code of "\", and must not split the name.
      ++i;
    } else if (path[i] == '/' || path[i] == '\\') {
      last = i;
    }
  }
  return last;
}

// Failures are cached too, as an empty optional. The reference stays valid as other folders are
// added, because std::map never moves its elements.
const std::optional<OpenedArchive> &FolderArchive(Engine &e, const std::string &folder) {
  std::string key = UpperAscii(folder);
  auto &cache = e.archives.folderArchives;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  std::optional<OpenedArchive> opened;
  FileSystem &files = e.platform.files;
  std::string archive = folder + ".ktd";
  if (files.Exists(archive)) {
    std::string path = files.Resolve(archive);
    if (std::optional<ArchiveTable> table = ReadArchiveTable(path, ArchiveKind::kFolder))
      opened = OpenedArchive{path, std::move(*table)};
  }
  return cache.emplace(key, std::move(opened)).first->second;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadServedFile(Engine &e, std::string_view path) {
  size_t cut = LastSeparator(path);
  if (cut != std::string_view::npos && cut > 0) {
    const std::optional<OpenedArchive> &archive =
        FolderArchive(e, std::string(path.substr(0, cut)));
    if (archive) {
      std::string name = UpperAscii(path.substr(cut + 1));
      for (const ArchiveRecord &r : archive->table.records)
        if (r.name == name) return ReadArchiveEntry(archive->path, r.offset, r.size);
      // An opened archive replaces its folder entirely: a name it lacks is not sought on disk.
      return std::nullopt;
    }
  }
  return e.platform.files.ReadAll(path, kMaxServedFile);
}

}  // namespace hotaru
