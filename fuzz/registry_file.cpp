// The player's settings file "registry.ini" as a hand edit or a crash may leave it: read
// whole, the values the engine asks for read without a fault, and a value written then reads
// back as written after the file is read again.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "base/settings.h"
#include "platform/registry.h"
#include "scratch_folder.h"

using namespace hotaru;

namespace {

// Some of the values the engine reads and writes; the fuzzer's dictionary holds them all.
constexpr const char *kNames[] = {"GAME_SET_DIR", "CFG_SCR", "FONT_NAME", "FONT_ADJ", "NAME1"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string path =
      fuzz::WriteScratchFile("registry.ini", std::span<const uint8_t>(data, size));
  Registry registry(path);
  for (const char *name : kNames) {
    registry.ReadText(kEngineRegistryKey, kEngineRegistrySection, name);
    registry.ReadInt("Software\\GAME", "GAME", name, 7);
  }
  if (!registry.WriteText("Software\\GAME", "GAME", "FUZZ_VALUE", "A value") ||
      !registry.WriteInt("Software\\GAME", "GAME", "FUZZ_NUMBER", -12))
    std::abort();

  const Registry again(path);
  if (again.ReadText("Software\\GAME", "GAME", "FUZZ_VALUE") != "A value" ||
      again.ReadInt("Software\\GAME", "GAME", "FUZZ_NUMBER", 0) != -12)
    std::abort();
  return 0;
}
