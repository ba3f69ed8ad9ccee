#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/encoding.h"

namespace hotaru {
namespace {

bool IsAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x -= 32;
    if (y >= 'a' && y <= 'z') y -= 32;
    if (x != y) return false;
  }
  return true;
}

// Syncs a folder's entries (a new or renamed name in it) to the disk.
bool SyncFolderOf(const std::string &path) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  close(fd);
  return synced;
}

bool PathExists(const std::string &p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

// The entry of `folder` whose name equals `name` without regard to ASCII letter case.
std::optional<std::string> FindEntry(const std::string &folder, std::string_view name) {
  DIR *dir = opendir(folder.empty() ? "/" : folder.c_str());
  if (!dir) return std::nullopt;
  std::optional<std::string> found;
  while (dirent *e = readdir(dir)) {
    if (EqualNoCase(e->d_name, name)) {
      found = e->d_name;
      break;
    }
  }
  closedir(dir);
  return found;
}

}  // namespace

std::string NativePath(std::string_view enginePath) {
  std::string path = IsAscii(enginePath) ? std::string(enginePath) : SjisToUtf8(enginePath);
  for (char &c : path)
    if (c == '\\') c = '/';
  return path;
}

std::string EnginePath(const std::string &nativePath) {
  return Utf8ToSjis(nativePath).value_or(nativePath);
}

std::string GameFolderName(std::string_view gameName) {
  const std::string native = NativePath(gameName);
  std::string folder;
  size_t start = 0;
  while (start <= native.size()) {
    size_t end = native.find('/', start);
    if (end == std::string::npos) end = native.size();
    const std::string_view part(native.data() + start, end - start);
    if (!part.empty() && part != "." && part != "..") {
      if (!folder.empty()) folder += '/';
      folder += part;
    }
    start = end + 1;
  }
  return folder.empty() ? "game" : folder;
}

std::string ResolveOnDisk(std::string_view nativePath, const std::string &base, bool *complete,
                          const std::function<void(const std::string &)> &folderRead) {
  const bool absolute = !nativePath.empty() && nativePath[0] == '/';
  std::string result = absolute ? std::string() : base;
  bool missing = false;  // once a component is missing, the rest is kept as written
  size_t pos = 0;
  while (pos <= nativePath.size()) {
    size_t end = nativePath.find('/', pos);
    if (end == std::string_view::npos) end = nativePath.size();
    std::string_view part = nativePath.substr(pos, end - pos);
    pos = end + 1;
    if (part.empty() || part == ".") continue;
    // A relative path without a base starts from the process's own folder.
    const std::string prefix = result.empty() && !absolute ? std::string() : result + "/";
    std::string candidate = prefix + std::string(part);
    if (!missing && part != ".." && !PathExists(candidate)) {
      const std::string folder = result.empty() && !absolute ? "." : result;
      if (folderRead) folderRead(folder);
      if (auto real = FindEntry(folder, part)) {
        candidate = prefix + *real;
      } else {
        missing = true;
      }
    }
    result = std::move(candidate);
  }
  if (complete) *complete = !missing;
  return result.empty() && absolute ? "/" : result;
}

FileReader::FileReader(const std::string &nativePath)
    : file_(std::fopen(nativePath.c_str(), "rb")) {}

FileReader::~FileReader() {
  if (file_) std::fclose(file_);
}

std::optional<uint64_t> FileReader::Size() {
  if (!file_ || fseeko(file_, 0, SEEK_END) != 0) return std::nullopt;
  const off_t end = ftello(file_);
  if (end < 0) return std::nullopt;
  return static_cast<uint64_t>(end);
}

bool FileReader::ReadAt(uint64_t offset, uint8_t *out, size_t n) {
  if (!file_ || fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
  return std::fread(out, 1, n, file_) == n;
}

std::string FileSystem::Resolve(std::string_view path) const {
  std::string resolved = ResolveOnDisk(NativePath(path), currentDir_, nullptr, folderReadHook);
  return resolved.empty() ? "/" : resolved;
}

bool FileSystem::Exists(std::string_view path) const {
  return PathExists(Resolve(path));
}

std::vector<std::string> FileSystem::ListFolder(std::string_view path) const {
  const std::string folder = Resolve(path);
  if (folderReadHook) folderReadHook(folder);
  std::vector<std::string> names;
  DIR *dir = opendir(folder.c_str());
  if (!dir) return names;
  while (dirent *entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  closedir(dir);
  return names;
}

bool FileSystem::IsFolder(std::string_view path) const {
  struct stat st;
  return stat(Resolve(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileSystem::ChangeDir(std::string_view path) {
  if (!IsFolder(path)) return false;
  std::string resolved = Resolve(path);
  char *real = realpath(resolved.c_str(), nullptr);
  if (!real) return false;
  currentDir_ = real;
  free(real);
  return true;
}

bool FileSystem::MakeFolder(std::string_view path) const {
  return mkdir(Resolve(path).c_str(), 0755) == 0 || IsFolder(path);
}

bool FileSystem::MakeFolders(std::string_view path) const {
  const std::string native = Resolve(path);
  for (size_t slash = native.find('/', 1); slash != std::string::npos;
       slash = native.find('/', slash + 1))
    mkdir(native.substr(0, slash).c_str(), 0755);
  return mkdir(native.c_str(), 0755) == 0 || IsFolder(path);
}

bool FileSystem::IsWritableFolder(std::string_view path) const {
  return IsFolder(path) && access(Resolve(path).c_str(), W_OK | X_OK) == 0;
}

namespace {
// An XDG base folder: the variable when it holds an absolute path (the specification
// ignores relative ones), else the given folder under the home folder.
std::string XdgFolder(const char *variable, const char *underHome) {
  const char *value = std::getenv(variable);
  if (value && value[0] == '/') return value;
  const char *home = std::getenv("HOME");
  return std::string(home ? home : "") + underHome;
}
}  // namespace

std::string DataHomeFolder() {
  return XdgFolder("XDG_DATA_HOME", "/.local/share");
}

std::string CacheHomeFolder() {
  return XdgFolder("XDG_CACHE_HOME", "/.cache");
}

bool FileSystem::Remove(std::string_view path) const {
  return std::remove(Resolve(path).c_str()) == 0;
}

std::optional<std::vector<uint8_t>> FileSystem::ReadAll(std::string_view path,
                                                        size_t maxBytes) const {
  std::ifstream in(Resolve(path), std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  std::streamoff size = in.tellg();
  if (size < 0 || static_cast<size_t>(size) > maxBytes) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (size > 0 && !in.read(reinterpret_cast<char *>(bytes.data()), size)) return std::nullopt;
  return bytes;
}

bool FileSystem::Rename(std::string_view from, std::string_view to) const {
  const std::string target = Resolve(to);
  if (std::rename(Resolve(from).c_str(), target.c_str()) != 0) return false;
  if (writeStepHook) writeStepHook(WriteStep::kRenamed);
  SyncFolderOf(target);
  if (writeStepHook) writeStepHook(WriteStep::kFolderSynced);
  return true;
}

bool FileSystem::WriteAtomically(std::string_view path, const std::vector<uint8_t> &bytes) const {
  AtomicFileWriter writer(*this, path);
  return writer.Append(bytes.data(), bytes.size()) && writer.Commit();
}

AtomicFileWriter::AtomicFileWriter(const FileSystem &files, std::string_view path)
    : files_(files), target_(files.Resolve(path)), temp_(target_ + ".tmp") {
  file_ = std::fopen(temp_.c_str(), "wb");
}

AtomicFileWriter::~AtomicFileWriter() {
  if (!file_) return;
  std::fclose(file_);
  std::remove(temp_.c_str());
}

void AtomicFileWriter::Step(WriteStep step) const {
  if (files_.writeStepHook) files_.writeStepHook(step);
}

bool AtomicFileWriter::Append(const uint8_t *bytes, size_t size) {
  if (!file_) return false;
  if (size == 0 || std::fwrite(bytes, 1, size, file_) == size) return true;
  std::fclose(file_);
  file_ = nullptr;
  std::remove(temp_.c_str());
  return false;
}

bool AtomicFileWriter::Commit() {
  if (!file_) return false;
  Step(WriteStep::kWritten);
  // Without the sync a crash soon after the rename could leave the new name on an empty or
  // partly written file.
  bool written = std::fflush(file_) == 0 && fsync(fileno(file_)) == 0;
  written = std::fclose(file_) == 0 && written;
  file_ = nullptr;
  if (written) Step(WriteStep::kSynced);
  if (written && std::rename(temp_.c_str(), target_.c_str()) == 0) {
    Step(WriteStep::kRenamed);
    SyncFolderOf(target_);
    Step(WriteStep::kFolderSynced);
    return true;
  }
  std::remove(temp_.c_str());
  return false;
}

}  // namespace hotaru
