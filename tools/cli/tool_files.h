#pragma once
// File reading and writing for hotaru-tool's commands, with messages that name the file and
// the reason, and the archive kind names of the command line.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "resources/archive_format.h"

namespace hotaru::tool {

// The whole file, or nothing after printing "PATH: cannot read: REASON" to stderr.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string &path);

// Writes bytes to path, replacing it; false after printing why to stderr.
bool WriteWholeFile(const std::string &path, std::span<const uint8_t> bytes);

// "script", "picture", "append", "jpeg", "music", "ogg", "movie", "folder".
std::optional<ArchiveKind> KindFromName(std::string_view name);
std::string_view KindName(ArchiveKind kind);

// Whether dir is a built game rather than sources: it has the engine's files and no sources.
bool IsBuiltGame(const std::string &dir);

// The lower-cased extension of path with its dot (".png"), or "".
std::string LowerExtension(std::string_view path);

}  // namespace hotaru::tool
