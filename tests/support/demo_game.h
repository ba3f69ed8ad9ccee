#pragma once
// Copies of the built demo game in folders of a test's own.

#include <filesystem>

namespace hotaru::test {

// Copies the demo game's configuration file and archives into `to`, without the glyph cache
// that earlier runs left beside them, so the copy's first start builds its glyph set.
void CopyDemoGame(const std::filesystem::path &to);

}  // namespace hotaru::test
