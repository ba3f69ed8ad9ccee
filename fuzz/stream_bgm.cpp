// Streamed music on arbitrary WADY entries: the entry lies in a music archive file on disk
// (its record sometimes claiming more bytes than the file holds, as in an archive cut short)
// and plays for many frames, long enough for several refills of the ring and several loops,
// then fades out. The decoder's read position never leaves the track's data.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "core/engine_records.h"
#include "platform/headless/headless_backend.h"
#include "scratch_folder.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "sound/stream_bgm.h"

using namespace hotaru;

namespace {

constexpr int kPlayedFrames = 600;  // ten seconds: the ring holds four
constexpr int kFadeFrame = 500;
constexpr int kFrameMix = kMixRate / 60;
// Bytes of the archive's table before the entry.
constexpr size_t kEntryOffset = 64;

void CheckPosition(const StreamBgmState &m) {
  if (!m.active) return;
  if (m.readPosition < m.dataStart || m.readPosition >= m.dataEnd || m.loopPosition < m.dataStart ||
      m.loopPosition >= m.dataEnd)
    std::abort();
  if (m.nextSegment < 0 || m.nextSegment >= kStreamSegments) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::vector<uint8_t> file(kEntryOffset, 0);
  file.insert(file.end(), data, data + size);
  const std::string path = fuzz::WriteScratchFile("kd_bgm.ktd", file);
  const uint64_t recordSize = size % 2 == 0 ? size : size + 4096;

  Platform platform(std::make_unique<HeadlessBackend>(), PlatformOptions{});
  auto engine = std::make_unique<Engine>(platform);
  Engine &e = *engine;
  platform.Start(64, 64, WindowSettings{});
  GameState(e, S_REFRESH_RATE) = 60;
  if (!InitSound(e)) std::abort();
  for (int i = 0; i < 5; ++i) e.vars.G[static_cast<size_t>(PS_MASTER_VOLUME + i)] = 255;

  StartStreamBgm(e, path, kEntryOffset, recordSize);
  std::vector<int16_t> mixed(2 * kFrameMix);
  for (int frame = 0; frame < kPlayedFrames && StreamBgmActive(e); ++frame) {
    if (frame == kFadeFrame) StartStreamBgmFade(e, 20);
    SoundFrame(e);
    platform.audio.Mix(mixed.data(), kFrameMix);
    CheckPosition(e.sound.stream);
  }
  StopStreamBgm(e);
  return 0;
}
