// Ogg clips (voices, effects and Ogg music) on arbitrary bytes: refused, or a clip that reads
// whole frames and seeks within itself. Reading stops after a bound, since a stream may
// claim hours of sound.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/ogg_clip.h"

using namespace hotaru;

namespace {

constexpr int kReadFrames = 4096;
constexpr int kMaxReads = 64;

void ReadSome(OggClip &clip, std::vector<int16_t> &stereo) {
  for (int i = 0; i < kMaxReads; ++i) {
    const int got = clip.Read(stereo.data(), kReadFrames);
    if (got < 0 || got > kReadFrames) std::abort();
    if (got == 0) return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  auto bytes = std::make_shared<const std::vector<uint8_t>>(data, data + size);
  std::unique_ptr<OggClip> clip = OggClip::Open(bytes);
  if (!clip) return 0;
  if (clip->rate() <= 0 || clip->channels() <= 0 || clip->frames() < -1) std::abort();

  std::vector<int16_t> stereo(2 * kReadFrames);
  ReadSome(*clip, stereo);
  for (int64_t frame : {int64_t{0}, clip->frames() / 2, clip->frames(), clip->frames() + 1}) {
    clip->Seek(frame);
    ReadSome(*clip, stereo);
  }
  return 0;
}
