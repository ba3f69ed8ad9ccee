// The compiled-script loader on arbitrary entries: an entry is either refused, leaving the
// context as it was, or loaded whole inside the context's buffers; a loaded script can be
// walked by line and its labels looked up.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "core/engine_records.h"
#include "platform/headless/headless_backend.h"
#include "script/contexts.h"

using namespace hotaru;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Platform platform(std::make_unique<HeadlessBackend>(), PlatformOptions{});
  auto engine = std::make_unique<Engine>(platform);
  Engine &e = *engine;
  std::span<const uint8_t> bytes(data, size);

  for (int context : {0, 2}) {
    const ScriptContext &c = e.script.contexts[static_cast<size_t>(context)];
    const int32_t baseBefore = e.script.ReadMarkBase;
    if (!LoadCompiledScript(e, bytes, context, 7, "FUZZ")) {
      if (!c.name.empty() || c.codeSize != 0 || e.script.ReadMarkBase != baseBefore) std::abort();
      continue;
    }
    if (c.codeSize > kCodeBufferBytes || c.codeSize + 16 > size) std::abort();
    if (c.labelNames.size() > static_cast<size_t>(kMaxLabels)) std::abort();
    if (c.offset != 0 || c.name != "FUZZ") std::abort();
    if (e.script.ReadMarkBase != (context == 0 ? 7 : baseBefore)) std::abort();
  }
  if (e.script.contexts[0].codeSize > 0) {
    for (int line : {0, 1, 100, 65535})
      if (SeekLine(e, line) && e.script.contexts[0].offset >= e.script.contexts[0].codeSize)
        std::abort();
    for (const std::string &label : std::vector<std::string>(e.script.contexts[0].labelNames))
      if (JumpToLabel(e, label) == 0 &&
          e.script.contexts[0].offset >= e.script.contexts[0].codeSize)
        std::abort();
  }
  return 0;
}
