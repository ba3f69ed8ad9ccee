#pragma once
// Files into the bytes of an archive of one kind, as "hotaru-tool pack" and "build" pack
// them: each file checked and, where the kind says so, encoded on the way in.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "resources/archive_format.h"

namespace hotaru::tool {

// The archive of the files in the order given; the first script's read-mark base is
// readMarkStart. Nothing after saying on stderr which file is at fault and why; `archive`
// names the archive in those messages.
std::optional<std::vector<uint8_t>> PackFiles(ArchiveKind kind, std::span<const std::string> files,
                                              uint32_t readMarkStart, const std::string &archive);

}  // namespace hotaru::tool
