/*
 * Copies the files chosen by name into a folder that must already exist, and throws if one is
 * there already.
 */
#include "support/demo_game.h"

#include <string>

#include "support/programs.h"

namespace hotaru::test {

void CopyDemoGame(const std::filesystem::path &to) {
  for (const auto &entry : std::filesystem::directory_iterator(DemoGameDir())) {
    const std::string name = entry.path().filename().string();
    // The suffix test is case-sensitive, so _CONFIG.KTD needs its own.
    if (entry.is_regular_file() && (name.ends_with(".ktd") || name == "_CONFIG.KTD"))
      std::filesystem::copy_file(entry.path(), to / name);
  }
}

}  // namespace hotaru::test
