#include "authoring/source_folder_checks.h"

#include <cstdint>
#include <fstream>
#include <string>

#include "resources/media_names.h"
#include "resources/text_utils.h"

namespace hotaru {
namespace {

namespace fs = std::filesystem;

constexpr const char *kSourceFolders[] = {"scripts", "pictures", "jpeg",   "music",
                                          "movies",  "voices",   "effects"};

LintFinding Warning(const fs::path &file, std::string message) {
  return {file.string(), 0, true, std::move(message)};
}

std::string Lower(std::string s) {
  for (char &c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

uint32_t ReadBE32(const unsigned char *p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// The size a PNG file's header gives: its signature, then the IHDR chunk first.
std::optional<GameContents::Size> PngSize(const fs::path &file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[24] = {};
  if (!in.read(reinterpret_cast<char *>(head), sizeof head)) return std::nullopt;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (size_t i = 0; i < 8; ++i)
    if (head[i] != kSignature[i]) return std::nullopt;
  if (std::string_view(reinterpret_cast<const char *>(head + 12), 4) != "IHDR") return std::nullopt;
  const uint32_t width = ReadBE32(head + 16), height = ReadBE32(head + 20);
  if (width == 0 || height == 0 || width > 65535 || height > 65535) return std::nullopt;
  return GameContents::Size{static_cast<int>(width), static_cast<int>(height)};
}

void CheckPictures(GameContents &g, const fs::path &folder) {
  std::error_code ec;
  for (const auto &entry : fs::directory_iterator(folder, ec)) {
    const fs::path &file = entry.path();
    if (!entry.is_regular_file(ec) || Lower(file.extension().string()) != ".png") continue;
    std::optional<GameContents::Size> size = PngSize(file);
    if (!size) {
      g.problems.push_back({file.string(), 0, false,
                            "not a PNG file that can be read: \"hotaru-tool build\" cannot "
                            "encode it"});
      continue;
    }
    g.pictureSizes[UpperAscii(file.stem().string())] = *size;
  }
}

// Voices and effects are opened as NAME.ogg.
void CheckClips(GameContents &g, const fs::path &folder, const char *what) {
  std::error_code ec;
  for (const auto &entry : fs::directory_iterator(folder, ec)) {
    const fs::path &file = entry.path();
    if (!entry.is_regular_file(ec) || Lower(file.extension().string()) == ".ogg") continue;
    g.problems.push_back(Warning(file, std::string("the engine plays ") + what +
                                           " as Ogg Vorbis files (" + file.stem().string() +
                                           ".ogg), so this one is never played; convert it"));
  }
}

// MUSIC n plays the entry Mnn (BGMnn of Ogg music): a track of another name never plays.
void CheckMusicNames(GameContents &g, const fs::path &folder) {
  std::error_code ec;
  for (const auto &entry : fs::directory_iterator(folder, ec)) {
    const fs::path &file = entry.path();
    const std::string ext = Lower(file.extension().string());
    const bool ogg = ext == ".ogg";
    if (!entry.is_regular_file(ec) || (!ogg && ext != ".wav" && ext != ".wady")) continue;
    const std::string stem = UpperAscii(file.stem().string());
    const std::string prefix = ogg ? "BGM" : "M";
    int track = 0;
    bool digits = stem.size() > prefix.size() && stem.starts_with(prefix);
    for (size_t i = prefix.size(); digits && i < stem.size(); ++i) {
      digits = stem[i] >= '0' && stem[i] <= '9' && track < 10000;
      track = track * 10 + (stem[i] - '0');
    }
    if (digits && track >= 1 && MusicTrackEntry(track, ogg) == stem) continue;
    g.problems.push_back(Warning(file, "MUSIC n plays the track named " + prefix + "01, " + prefix +
                                           "02... (MUSIC 1 is " + MusicTrackEntry(1, ogg) +
                                           file.extension().string() +
                                           "), so this one is never played; rename it"));
  }
}

// "build" packs the files of each folder itself.
void CheckSubfolders(GameContents &g, const fs::path &root) {
  std::error_code ec;
  for (const char *name : kSourceFolders) {
    for (const auto &entry : fs::directory_iterator(root / name, ec)) {
      if (!entry.is_directory(ec)) continue;
      g.problems.push_back(Warning(entry.path(), std::string("\"hotaru-tool build\" packs only "
                                                             "the files of ") +
                                                     name +
                                                     "/ itself, so nothing in this folder is "
                                                     "in the game; move its files up"));
    }
  }
}

}  // namespace

void CheckSourceFolderFiles(GameContents &g, const fs::path &root) {
  CheckPictures(g, root / "pictures");
  CheckClips(g, root / "voices", "voices");
  CheckClips(g, root / "effects", "sound effects");
  CheckMusicNames(g, root / "music");
  CheckSubfolders(g, root);
}

}  // namespace hotaru
