#pragma once
// Files as the engine sees them: paths written with "\" or "/", relative to the engine's
// own current folder, matched without regard to letter case as on the game's home system.
// Paths passed in are the engine's Shift-JIS texts; paths answered are native (UTF-8).

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hotaru {

// The steps of an atomic write, in order: every byte handed to the temporary file, the
// temporary file flushed and synced to the disk, renamed over the target, and the folder's
// new entry synced. Tests stop the process at each to see what a crash there leaves.
enum class WriteStep { kWritten, kSynced, kRenamed, kFolderSynced };

class FileSystem {
 public:
  // The folder relative paths start from (native, absolute).
  void SetCurrentDir(std::string nativeDir) { currentDir_ = std::move(nativeDir); }
  const std::string &CurrentDir() const { return currentDir_; }
  // Makes an existing folder current; false (nothing changed) when it does not exist.
  bool ChangeDir(std::string_view path);

  // The native path of an engine path: every existing component in its real letter case,
  // the rest as written.
  std::string Resolve(std::string_view path) const;
  bool Exists(std::string_view path) const;
  bool IsFolder(std::string_view path) const;
  bool MakeFolder(std::string_view path) const;
  // Makes the folder and every missing folder above it.
  bool MakeFolders(std::string_view path) const;
  // An existing folder in which files can be made.
  bool IsWritableFolder(std::string_view path) const;
  bool Remove(std::string_view path) const;
  // Renames a file over another (replacing it) and syncs the folder, so the new name
  // survives a crash; false when the source is missing or the rename failed.
  bool Rename(std::string_view from, std::string_view to) const;
  // Whole file, or nullopt when it is missing, unreadable or larger than maxBytes.
  std::optional<std::vector<uint8_t>> ReadAll(std::string_view path,
                                              size_t maxBytes = size_t{1} << 30) const;
  // Written to a temporary file beside it and renamed over it (see AtomicFileWriter).
  bool WriteAtomically(std::string_view path, const std::vector<uint8_t> &bytes) const;
  // The names in a folder, as spelled on disk (without "." and ".."), in no particular
  // order; empty when it cannot be read. One read of the folder, where asking for many
  // names that may be missing would read it through once for each.
  std::vector<std::string> ListFolder(std::string_view path) const;

  // Called after each step of an atomic write (tests only; empty otherwise).
  std::function<void(WriteStep)> writeStepHook;
  // Called with the native folder each time a folder's entries are read: a listing, or a
  // lookup of a name that is not there in the letter case asked for (tests only).
  std::function<void(const std::string &)> folderReadHook;

 private:
  std::string currentDir_ = ".";
};

// A file written front to back in pieces into a temporary file beside it, which Commit
// flushes, syncs to the disk and renames over it, then syncs the folder: the file's name
// never shows a part of it, a crash or a full disk at any moment leaves the old file or the
// new one whole, and the pieces of a large file can be written while the rest is still
// being made. Dropped without Commit, the temporary file is removed.
class AtomicFileWriter {
 public:
  AtomicFileWriter(const FileSystem &files, std::string_view path);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter &) = delete;
  AtomicFileWriter &operator=(const AtomicFileWriter &) = delete;

  // false once anything has failed; nothing is written after that.
  bool Append(const uint8_t *bytes, size_t size);
  bool Commit();

 private:
  void Step(WriteStep step) const;

  const FileSystem &files_;
  std::string target_;
  std::string temp_;
  std::FILE *file_ = nullptr;
};

// A file read at chosen offsets (a native path, as an archive table gives it); it closes
// itself. Every read answers whether all its bytes were there.
class FileReader {
 public:
  explicit FileReader(const std::string &nativePath);
  ~FileReader();
  FileReader(const FileReader &) = delete;
  FileReader &operator=(const FileReader &) = delete;

  bool ok() const { return file_ != nullptr; }
  std::optional<uint64_t> Size();
  bool ReadAt(uint64_t offset, uint8_t *out, size_t n);

 private:
  std::FILE *file_;
};

// Where a program keeps its players' data ($XDG_DATA_HOME, else ~/.local/share; native).
std::string DataHomeFolder();
// Where a program keeps what it can make again ($XDG_CACHE_HOME, else ~/.cache; native).
std::string CacheHomeFolder();

// The native form of an engine path text: Shift-JIS converted to UTF-8, "\" turned into "/".
std::string NativePath(std::string_view enginePath);
// The engine path text of a native path: UTF-8 converted to Shift-JIS (as it is when it
// cannot be), the form the file layer takes.
std::string EnginePath(const std::string &nativePath);

// A game's name (its registry key, Shift-JIS) as folders under a per-user folder: its
// native form without empty, "." and ".." parts, so that no game's name reaches outside;
// "game" when nothing is left.
std::string GameFolderName(std::string_view gameName);

// The one place where paths are matched without regard to letter case: every component of
// a native path in its spelling on disk (the exact spelling first when several match),
// relative paths starting from `base` (the process's folder when empty). Once a component
// does not exist it and the rest are kept as written, and *complete (when given) is false.
// folderRead, when given, is called with each folder whose entries are read.
std::string ResolveOnDisk(std::string_view nativePath, const std::string &base, bool *complete,
                          const std::function<void(const std::string &)> &folderRead = {});

}  // namespace hotaru
