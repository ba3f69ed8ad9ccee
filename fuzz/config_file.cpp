// The configuration file "_CONFIG.KTD" read into the engine's settings at start-up, as a game
// folder holds it: any length, any bytes. The settings that size the window and the save
// screen stay usable whatever the file says.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "core/engine_records.h"
#include "core/load_settings.h"
#include "platform/headless/headless_backend.h"
#include "scratch_folder.h"

using namespace hotaru;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::WriteScratchFile("_CONFIG.KTD", std::span<const uint8_t>(data, size));
  Platform platform(std::make_unique<HeadlessBackend>(), PlatformOptions{});
  platform.files.SetCurrentDir(fuzz::ScratchFolder());
  auto engine = std::make_unique<Engine>(platform);
  Engine &e = *engine;
  if (!LoadSettings(e)) std::abort();

  const EngineSettings &s = e.settings;
  if (s.GameWidth < 64 || s.GameHeight < 64 || s.GameWidth > 8192 || s.GameHeight > 8192)
    std::abort();
  if (s.saveColumns < 1 || s.saveRows < 1) std::abort();
  if (s.windowTitle.size() > 64 || s.registryKeyName.size() > 64) std::abort();
  return 0;
}
