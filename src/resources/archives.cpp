/*
 * Opens the game's archives at start-up and then answers lookups by entry name. The record tables
 * stay in memory in e.archives, while entry bytes are read from disk when asked for. OpenArchives
 * has to run first: a lookup treats an archive that is not open as one without the entry. Numbered
 * archives are searched from the highest number down, append archives before the base ones, so a
 * later file replaces single entries of an earlier one. Media are either read into memory or
 * copied to a temporary file whose path is remembered.
 */
#include "resources/archives.h"

#include <algorithm>

#include "base/diagnostics.h"
#include "base/engine.h"
#include "platform/encoding.h"
#include "resources/media_names.h"
#include "resources/text_utils.h"

namespace hotaru {
namespace {

// Media are copied out in blocks of this size, so a long movie never sits in memory whole.
constexpr uint64_t kCopyBlock = 16u << 20;

// A bare name is used when there is no second folder or the file is in the game folder;
// otherwise the second folder's copy when it has one.
std::string ResolveArchivePath(Engine &e, const std::string &name) {
  FileSystem &files = e.platform.files;
  const std::string &cdDir = e.settings.CDDir;
  if (cdDir.empty() || files.Exists(name)) return files.Resolve(name);
  std::string other = cdDir + "\\" + name;
  if (files.Exists(other)) return files.Resolve(other);
  // A name found in neither place still gives a path in the game folder, so callers test for
  // existence themselves.
  return files.Resolve(name);
}

// An archive that cannot be parsed is traced and then counts as absent for the lookups.
std::optional<OpenedArchive> Open(Engine &e, const std::string &path, ArchiveKind kind) {
  std::optional<ArchiveTable> table = ReadArchiveTable(path, kind);
  if (!table) {
    Trace(e, path + ": not an archive of its kind; ignored");
    return std::nullopt;
  }
  // recordCount is the header's count and records holds those kept, so the difference is the
  // number left out.
  if (table->records.size() < table->recordCount)
    Trace(e, path + ": " + std::to_string(table->recordCount - table->records.size()) + " of " +
                 std::to_string(table->recordCount) +
                 " entries lie outside the file (cut short or damaged?) and are left out");
  return OpenedArchive{path, std::move(*table)};
}

// The first archive carries no number: "kd_scr" with 1 gives kd_scr.ktd, with 2 kd_scr2.ktd.
std::string Numbered(const char *stem, int index) {
  return index == 1 ? std::string(stem) + ".ktd" : stem + std::to_string(index) + ".ktd";
}

// upper must already be in the upper-cased form of ArchiveRecord::name, as the comparison is
// exact. Among duplicates the first in table order wins.
const ArchiveRecord *Find(const std::optional<OpenedArchive> &archive, const std::string &upper) {
  if (!archive) return nullptr;
  for (const ArchiveRecord &r : archive->table.records)
    if (r.name == upper) return &r;
  return nullptr;
}

// An append archive mixes scripts, pictures and media in one table, so a name alone is not enough:
// a record of the same name but another type is passed over.
const ArchiveRecord *FindOfType(const std::optional<OpenedArchive> &archive,
                                const std::string &upper, uint8_t type) {
  if (!archive) return nullptr;
  for (const ArchiveRecord &r : archive->table.records)
    if (r.name == upper && r.entryType == type) return &r;
  return nullptr;
}

// The folder prefix of voices or effects: "kd_cv/" in the game folder, or in the second
// folder when only that one has the archive.
std::string FolderPrefix(Engine &e, const char *stem, int index) {
  // The archive's path only decides which folder is meant. The four characters cut off are the
  // ".ktd" that Numbered adds, so kd_cv2.ktd gives kd_cv2/.
  std::string archive = ResolveArchivePath(e, Numbered(stem, index));
  return archive.substr(0, archive.size() - 4) + "/";
}

// Copies size bytes at offset of the archive into a new file in the temporary folder, in
// blocks; the file appears whole or not at all.
std::string CopyOut(Engine &e, const std::string &archivePath, const ArchiveRecord &record,
                    std::string_view name, const char *extension) {
  const std::string &temp = e.platform.TempFolder();
  // An empty path is the failure answer throughout, here for want of a temporary folder.
  if (temp.empty()) return {};
  const std::string plain = PlainFileName(name);
  const std::string target = temp + "/" + (plain.empty() ? "media" : plain) + extension;
  FileReader in(archivePath);
  AtomicFileWriter out(e.platform.files, target);
  // The block is no larger than the record, so small entries take little memory. A 40 MiB movie is
  // copied as 16, 16 and 8 MiB; a record of size 0 skips the loop.
  std::vector<uint8_t> block(static_cast<size_t>(std::min<uint64_t>(kCopyBlock, record.size)));
  for (uint64_t done = 0; done < record.size;) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(record.size - done, block.size()));
    if (!in.ReadAt(record.offset + done, block.data(), n) || !out.Append(block.data(), n))
      return {};
    done += n;
  }
  return out.Commit() ? e.platform.files.Resolve(target) : std::string();
}

}  // namespace

// Answers 1 as soon as the file of the first script or first picture archive is missing, leaving
// the later sets unfilled, and 0 otherwise. Only existence is tested for this: a first archive
// that is there but cannot be parsed is traced and the start goes on.
int OpenArchives(Engine &e) {
  ArchiveSets &a = e.archives;
  FileSystem &files = e.platform.files;
  for (int i = 1; i <= 9; ++i) {
    std::string name = "kd_apnd" + std::to_string(i) + ".ktd";
    // Append archives are looked for by their bare name, without the second folder. The slot is
    // the file's own number, 1 to 9, while script and picture slots count from 0.
    if (files.Exists(name))
      a.append[static_cast<size_t>(i)] = Open(e, files.Resolve(name), ArchiveKind::kAppend);
  }
  for (int i = 0; i < 3; ++i) {
    std::string path = ResolveArchivePath(e, Numbered("kd_scr", i + 1));
    if (!files.Exists(path)) {
      if (i == 0) return 1;
      // A gap does not end the search: kd_scr3.ktd is opened even when kd_scr2.ktd is missing.
      continue;
    }
    a.script[static_cast<size_t>(i)] = Open(e, path, ArchiveKind::kScript);
  }
  for (int i = 0; i < 5; ++i) {
    std::string path = ResolveArchivePath(e, Numbered("kd_gra", i + 1));
    if (!files.Exists(path)) {
      if (i == 0) return 1;
      continue;
    }
    a.picture[static_cast<size_t>(i)] = Open(e, path, ArchiveKind::kPicture);
  }
  auto optional = [&](const char *name, ArchiveKind kind) -> std::optional<OpenedArchive> {
    std::string path = ResolveArchivePath(e, name);
    return files.Exists(path) ? Open(e, path, kind) : std::nullopt;
  };
  a.jpeg = optional("kd_jpg.ktd", ArchiveKind::kJpeg);
  a.music = optional("kd_bgm.ktd", ArchiveKind::kMusic);
  if (a.music) a.musicSource = 1;
  a.ogg = optional("kd_ogm.ktd", ArchiveKind::kOgg);
  // This comes after the music archive's setting on purpose of order: with both archives open,
  // musicSource ends as 0. With neither, it keeps the value it had.
  if (a.ogg) a.musicSource = 0;
  // The prefixes are set whether or not such an archive or folder exists.
  for (int i = 1; i <= 5; ++i) {
    a.voiceFolders[static_cast<size_t>(i)] = FolderPrefix(e, "kd_cv", i);
    a.effectFolders[static_cast<size_t>(i)] = FolderPrefix(e, "kd_se", i);
  }
  a.movie = optional("kd_anim.ktd", ArchiveKind::kMovie);
  return 0;
}

// Takes a name in any letter case. An entry in kd_apnd9 hides the same name in kd_apnd1, any
// append archive hides the base ones, and kd_scr3 hides kd_scr.
std::optional<ScriptLocation> FindScript(Engine &e, std::string_view name) {
  const ArchiveSets &a = e.archives;
  std::string upper = UpperAscii(name);
  for (int i = 9; i >= 1; --i)
    if (const ArchiveRecord *r = FindOfType(a.append[static_cast<size_t>(i)], upper, kAppendScript))
      return ScriptLocation{a.append[static_cast<size_t>(i)]->path, r->offset, r->size,
                            static_cast<int32_t>(r->readMarkBase)};
  for (int i = 2; i >= 0; --i)
    if (const ArchiveRecord *r = Find(a.script[static_cast<size_t>(i)], upper))
      return ScriptLocation{a.script[static_cast<size_t>(i)]->path, r->offset, r->size,
                            static_cast<int32_t>(r->readMarkBase)};
  return std::nullopt;
}

// The caller must pass the name upper-cased, unlike for FindScript. The JPEG archive comes before
// the append archives, and the flag in the result tells the caller which form the bytes have.
std::optional<PictureEntry> ReadPictureEntry(Engine &e, std::string_view upperName) {
  const ArchiveSets &a = e.archives;
  const std::string upper(upperName);
  auto read = [](const OpenedArchive &archive, const ArchiveRecord &r,
                 bool jpeg) -> std::optional<PictureEntry> {
    std::optional<std::vector<uint8_t>> bytes = ReadArchiveEntry(archive.path, r.offset, r.size);
    // A found entry that cannot be read ends the search with nothing; archives further down are
    // not tried.
    if (!bytes) return std::nullopt;
    return PictureEntry{std::move(*bytes), jpeg};
  };
  if (const ArchiveRecord *r = Find(a.jpeg, upper)) return read(*a.jpeg, *r, true);
  for (int i = 9; i >= 1; --i)
    if (const ArchiveRecord *r =
            FindOfType(a.append[static_cast<size_t>(i)], upper, kAppendPicture))
      return read(*a.append[static_cast<size_t>(i)], *r, false);
  for (int i = 4; i >= 0; --i)
    if (const ArchiveRecord *r = Find(a.picture[static_cast<size_t>(i)], upper))
      return read(*a.picture[static_cast<size_t>(i)], *r, false);
  return std::nullopt;
}

// Must cover the same archives as ReadPictureEntry, though in any order, as only yes or no is
// asked. It looks at the tables alone, so the read itself can still fail after a true.
bool HasPictureEntry(const Engine &e, std::string_view upperName) {
  const ArchiveSets &a = e.archives;
  const std::string upper(upperName);
  if (Find(a.jpeg, upper)) return true;
  for (int i = 1; i <= 9; ++i)
    if (FindOfType(a.append[static_cast<size_t>(i)], upper, kAppendPicture)) return true;
  for (int i = 0; i < 5; ++i)
    if (Find(a.picture[static_cast<size_t>(i)], upper)) return true;
  return false;
}

std::optional<ArchivedFile> FindMusicTrack(const Engine &e, int track) {
  const ArchiveRecord *r = Find(e.archives.music, MusicTrackEntry(track, false));
  // Find gives null when the archive is not open, so this test also guards the use of music below.
  if (!r) return std::nullopt;
  return ArchivedFile{e.archives.music->path, r->offset, r->size};
}

// Gives the place of the movie inside the archive, so nothing is copied or read here.
std::optional<ArchivedFile> FindMovieEntry(const Engine &e, std::string_view name) {
  const ArchiveRecord *r = Find(e.archives.movie, MediaLookupName(name));
  if (!r) return std::nullopt;
  return ArchivedFile{e.archives.movie->path, r->offset, r->size};
}

// Any kind other than kMediaMovie is looked up in the Ogg archive. A failed copy answers an empty
// path and leaves lastExtracted as it was.
std::string ExtractMedia(Engine &e, std::string_view name, int kind) {
  const std::optional<OpenedArchive> &archive =
      kind == kMediaMovie ? e.archives.movie : e.archives.ogg;
  std::string key = MediaLookupName(name);
  const ArchiveRecord *r = Find(archive, key);
  if (!r) return {};
  std::string path = CopyOut(e, archive->path, *r, key, kind == kMediaMovie ? ".mpg" : ".ogg");
  if (!path.empty()) e.archives.lastExtracted = path;
  return path;
}

// Here kind 0 means Ogg and any other value a movie, a different test from the one in
// ExtractMedia. The path is remembered apart from lastExtracted, so DeleteExtractedMedia does not
// touch this file.
std::string ExtractAppendMedia(Engine &e, std::string_view name, int kind) {
  std::string key = MediaLookupName(name);
  uint8_t type = kind == 0 ? kAppendOgg : kAppendMovie;
  for (int i = 9; i >= 1; --i) {
    const std::optional<OpenedArchive> &archive = e.archives.append[static_cast<size_t>(i)];
    if (const ArchiveRecord *r = FindOfType(archive, key, type)) {
      std::string path = CopyOut(e, archive->path, *r, key, kind == 0 ? ".ogg" : ".mpg");
      if (!path.empty()) e.archives.lastAppendExtracted = path;
      // The first match ends the search even when its copy failed and path is empty.
      return path;
    }
  }
  return {};
}

// Chooses the archive as ExtractMedia does but holds the whole entry in memory, needs no temporary
// folder and leaves lastExtracted alone.
std::optional<std::vector<uint8_t>> ReadMedia(Engine &e, std::string_view name, int kind) {
  const std::optional<OpenedArchive> &archive =
      kind == kMediaMovie ? e.archives.movie : e.archives.ogg;
  const ArchiveRecord *r = Find(archive, MediaLookupName(name));
  if (!r) return std::nullopt;
  return ReadArchiveEntry(archive->path, r->offset, r->size);
}

std::optional<std::vector<uint8_t>> ReadAppendMedia(Engine &e, std::string_view name, int kind) {
  const std::string key = MediaLookupName(name);
  const uint8_t type = kind == 0 ? kAppendOgg : kAppendMovie;
  // The same order as in ExtractAppendMedia, so both find the same copy of an entry.
  for (int i = 9; i >= 1; --i) {
    const std::optional<OpenedArchive> &archive = e.archives.append[static_cast<size_t>(i)];
    if (const ArchiveRecord *r = FindOfType(archive, key, type))
      return ReadArchiveEntry(archive->path, r->offset, r->size);
  }
  return std::nullopt;
}

void DeleteExtractedMedia(Engine &e) {
  std::string &path = e.archives.lastExtracted;
  // The path is cleared only once the file is gone; after a failed removal a later call tries
  // again.
  if (!path.empty() && e.platform.files.Remove(path)) path.clear();
}

bool AppendArchivePresent(const Engine &e, int index) {
  // The range is tested before the index is used. A file that exists but could not be parsed
  // counts as not present.
  return index >= 1 && index <= 9 && e.archives.append[static_cast<size_t>(index)].has_value();
}

}  // namespace hotaru
