#pragma once
// Files the game names by a folder path, such as voices "kd_cv/NAME.ogg" and effects
// "kd_se/NAME.ogg": served from the archive named like the folder ("kd_cv.ktd") when it
// exists, else from the real folder.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace hotaru {

struct Engine;

std::optional<std::vector<uint8_t>> ReadServedFile(Engine &e, std::string_view path);

}  // namespace hotaru
