// The interpreter on arbitrary code: the input is the code of a script with a few texts
// and labels, stepped for a bounded number of records. Whatever the bytes, no step reads
// or jumps outside the code, the depths stay inside their tables, and a step that cannot
// go on stops the game mode.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "base/modes.h"
#include "core/engine_records.h"
#include "interpreter/interpreter.h"
#include "platform/headless/headless_backend.h"
#include "script/contexts.h"

using namespace hotaru;

namespace {

constexpr int kMaxSteps = 4000;
// The title, the viewer and the staff roll each make full-screen pictures when they open and
// then keep the script waiting until they close. The loop below hands the script back at
// once, so code that jumps back to such a command would open one thousands of times: work
// no game can ask for, which only slows the fuzzer down.
constexpr int kMaxScreenOpens = 8;

bool ScreenOpen(int gameMode) {
  return gameMode == GM_TITLE || gameMode == GM_VIEWER || gameMode == GM_ROLL;
}

// The texts a command may name: plain names, a choice's cancel option, a web address,
// jump targets with and without labels.
const char *const kTexts[] = {"A",       "CANCEL", "https://example.org/", "FUZZ",
                              "FUZZ:L1", "L0",     "file:///etc/passwd",   "#MOVIE",
                              "-",       "0"};

// A compiled file around the code: the texts above and four labels whose offsets are
// taken from the code's first bytes.
std::vector<uint8_t> CompiledFile(const uint8_t *code, size_t size) {
  size = std::min(size, kCodeBufferBytes);
  std::vector<uint8_t> labels;
  std::vector<uint8_t> names;
  for (int i = 0; i < 4; ++i) {
    uint32_t offset = size >= 2 * static_cast<size_t>(i) + 2 ? ReadLE16(code + 2 * i) : 0;
    AppendLE16(labels, size ? offset % size : 0);
    std::string name = "L" + std::to_string(i);
    names.insert(names.end(), name.begin(), name.end());
    names.push_back(0);
  }
  std::vector<uint8_t> texts;
  for (const char *t : kTexts) {
    texts.insert(texts.end(), t, t + std::char_traits<char>::length(t));
    texts.push_back(0);
  }
  std::vector<uint8_t> file;
  AppendLE32(file, static_cast<uint32_t>(size + labels.size() + texts.size() + names.size()));
  AppendLE32(file, static_cast<uint32_t>(size));
  AppendLE16(file, std::size(kTexts));
  AppendLE16(file, 4);
  AppendLE16(file, 100);
  AppendLE16(file, 0);
  file.insert(file.end(), code, code + size);
  for (const auto *part : {&labels, &texts, &names})
    file.insert(file.end(), part->begin(), part->end());
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // The window counts as closed after one frame, so that the commands that run frames of
  // their own (sprite and object motions, scrolling) end at once.
  PlatformOptions options;
  options.frameLimit = 1;
  Platform platform(std::make_unique<HeadlessBackend>(), std::move(options));
  auto engine = std::make_unique<Engine>(platform);
  Engine &e = *engine;
  if (!LoadCompiledScript(e, CompiledFile(data, size), 0, 0, "FUZZ")) std::abort();
  e.core.GameMode = GM_SCRIPT;
  const ScriptContext &c = e.script.contexts[0];
  int screenOpens = 0;
  for (int step = 0; step < kMaxSteps && e.core.GameMode != GM_STOPPED; ++step) {
    if (ScreenOpen(e.core.GameMode) && ++screenOpens > kMaxScreenOpens) break;
    // Every wait ends at once and every mode hands the script back, so the fuzzer reaches
    // the records after them.
    e.core.GameMode = GM_SCRIPT;
    e.core.WaitState = WS_RUN;
    e.core.WaitTimerMs = 0;
    e.core.EffectState = 0;
    e.vars.S[S_EFFECT_HOLD] = 2;
    ScriptStep(e, 0);
    if (c.offset > c.codeSize) std::abort();
    if (e.script.BlockDepth < 0 || e.script.BlockDepth > kMaxBlockDepth) std::abort();
    if (e.script.callDepth < 0 || e.script.callDepth > kCallStackDepth) std::abort();
  }
  return 0;
}
