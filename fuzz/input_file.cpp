// Headless input files ("FRAME EVENT ARGS" per line) on arbitrary text: parsed, or refused
// with a message that names the file; a parsed file is replayed frame by frame into the
// input state and the window menu.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/input_replay.h"

using namespace hotaru;

namespace {

// Files name frames up to the billions; the first ones exercise every event kind.
constexpr int kReplayedFrames = 2000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string text(reinterpret_cast<const char *>(data), size);
  std::string error;
  std::optional<InputReplay> replay = InputReplay::Parse(text, "fuzz.input", &error);
  if (!replay) {
    if (error.find("fuzz.input") == std::string::npos) std::abort();
    return 0;
  }
  if (replay->LastFrame() < 0) std::abort();
  InputState input;
  WindowMenu menu;
  for (int frame = 0; frame <= std::min(replay->LastFrame(), kReplayedFrames); ++frame)
    replay->Apply(frame, input, menu);
  return 0;
}
