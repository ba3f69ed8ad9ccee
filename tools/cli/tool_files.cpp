#include "cli/tool_files.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/files.h"

namespace hotaru::tool {

namespace {

constexpr std::array<std::pair<std::string_view, ArchiveKind>, 8> kKindNames = {{
    {"script", ArchiveKind::kScript},
    {"picture", ArchiveKind::kPicture},
    {"append", ArchiveKind::kAppend},
    {"jpeg", ArchiveKind::kJpeg},
    {"music", ArchiveKind::kMusic},
    {"ogg", ArchiveKind::kOgg},
    {"movie", ArchiveKind::kMovie},
    {"folder", ArchiveKind::kFolder},
}};

}  // namespace

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string &path) {
  std::FILE *f = std::fopen(path.c_str(), "rb");
  if (!f) {
    std::fprintf(stderr, "%s: cannot read: %s\n", path.c_str(), std::strerror(errno));
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
    bytes.insert(bytes.end(), buffer, buffer + n);
  bool failed = std::ferror(f);
  int error = errno;
  std::fclose(f);
  if (failed) {
    std::fprintf(stderr, "%s: cannot read: %s\n", path.c_str(), std::strerror(error));
    return std::nullopt;
  }
  return bytes;
}

bool WriteWholeFile(const std::string &path, std::span<const uint8_t> bytes) {
  std::FILE *f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "%s: cannot write: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  int error = errno;
  ok = (std::fclose(f) == 0) && ok;
  if (!ok)
    std::fprintf(stderr, "%s: cannot write: %s\n", path.c_str(),
                 std::strerror(error ? error : errno));
  return ok;
}

std::optional<ArchiveKind> KindFromName(std::string_view name) {
  for (const auto &[n, kind] : kKindNames)
    if (n == name) return kind;
  return std::nullopt;
}

std::string_view KindName(ArchiveKind kind) {
  for (const auto &[n, k] : kKindNames)
    if (k == kind) return n;
  return "?";
}

std::string LowerExtension(std::string_view path) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash) ||
      dot == (slash == std::string_view::npos ? 0 : slash + 1))
    return "";
  std::string ext(path.substr(dot));
  for (char &c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

bool IsBuiltGame(const std::string &dir) {
  FileSystem files;
  std::error_code ec;
  files.SetCurrentDir(std::filesystem::absolute(dir, ec).string());
  if (files.Exists("config.ini") || files.IsFolder("scripts")) return false;
  return files.Exists("_CONFIG.KTD") || files.Exists("kd_scr.ktd");
}

}  // namespace hotaru::tool
