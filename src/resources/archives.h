#pragma once
// The archive sets of a game: scripts, pictures, JPEG pictures, music, Ogg music, movies
// and the append archives that override them; and the voice and effect folders.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resources/archive_format.h"

namespace hotaru {

struct Engine;

// One opened archive: where it is and its records.
struct OpenedArchive {
  std::string path;  // native path
  ArchiveTable table;
};

struct ArchiveSets {
  std::array<std::optional<OpenedArchive>, 10> append;  // index 1-9
  std::array<std::optional<OpenedArchive>, 3> script;
  std::array<std::optional<OpenedArchive>, 5> picture;
  std::optional<OpenedArchive> jpeg;
  std::optional<OpenedArchive> music;
  std::optional<OpenedArchive> ogg;
  std::optional<OpenedArchive> movie;
  std::array<std::string, 6> voiceFolders;   // index 1-5: a folder prefix ending in "/"
  std::array<std::string, 6> effectFolders;  // index 1-5
  // 1 when the music archive opened, 0 when the Ogg archive did (it is looked at later).
  int musicSource = 0;
  std::string lastExtracted;        // by ExtractMedia
  std::string lastAppendExtracted;  // by ExtractAppendMedia
  // Archives that stand in for folders ("kd_cv.ktd" for "kd_cv/"), by upper-cased folder;
  // nothing when the folder has none. Read on first use.
  std::map<std::string, std::optional<OpenedArchive>> folderArchives;
};

// Where a compiled script lies.
struct ScriptLocation {
  std::string path;
  uint32_t offset = 0;
  uint32_t size = 0;
  int32_t readMarkBase = 0;  // negative: the script has no read marks
};

// 0 on success, 1 when a required archive ("kd_scr.ktd", "kd_gra.ktd") cannot be opened.
int OpenArchives(Engine &e);

// Append archives 9 down to 1 (scripts only), then script archives 2 down to 0.
std::optional<ScriptLocation> FindScript(Engine &e, std::string_view name);

// The bytes of the named picture's entry (upper-cased name): the JPEG archive, then append
// archives 9-1, then picture archives 4-0. Nothing when no archive has it or its bytes
// cannot be read.
struct PictureEntry {
  std::vector<uint8_t> bytes;
  bool jpeg = false;
};
std::optional<PictureEntry> ReadPictureEntry(Engine &e, std::string_view upperName);
bool HasPictureEntry(const Engine &e, std::string_view upperName);

// Where an entry lies inside its archive file.
struct ArchivedFile {
  std::string path;  // native
  uint32_t offset = 0;
  uint32_t size = 0;
};
// The music archive's entry "M%02d" of a track.
std::optional<ArchivedFile> FindMusicTrack(const Engine &e, int track);
// The movie archive's entry of a movie name (upper-cased, without its ".MPG").
std::optional<ArchivedFile> FindMovieEntry(const Engine &e, std::string_view name);

enum MediaKind : int { kMediaMovie = 0, kMediaOgg = 1 };
// The path of a temporary copy of the named movie (kind 0) or Ogg file (kind 1), or an
// empty text when it is not found.
std::string ExtractMedia(Engine &e, std::string_view name, int kind);
// The same from the append archives; kind 0 an Ogg file, kind 1 a movie.
std::string ExtractAppendMedia(Engine &e, std::string_view name, int kind);
void DeleteExtractedMedia(Engine &e);
// The bytes of the named Ogg file of the Ogg archive (kind kMediaOgg) or movie of the movie
// archive (kMediaMovie), read straight from the archive; nothing when it is not there.
std::optional<std::vector<uint8_t>> ReadMedia(Engine &e, std::string_view name, int kind);
// The same from the append archives 9 down to 1 (kind 0 an Ogg file, kind 1 a movie, as
// ExtractAppendMedia counts them).
std::optional<std::vector<uint8_t>> ReadAppendMedia(Engine &e, std::string_view name, int kind);

// Which append archives "kd_apnd1.ktd" to "kd_apnd9.ktd" opened (index 0 never does).
bool AppendArchivePresent(const Engine &e, int index);

}  // namespace hotaru
