// The demo's music measured from --audio-out: its WADY track goes on from the loop point
// without a gap or a click, sample for sample as the decoder makes it.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/wav_file.h"
#include "resources/archive_format.h"
#include "resources/archives.h"
#include "resources/wady.h"
#include "support/process.h"
#include "support/programs.h"
#include "support/temp_dir.h"

namespace hotaru::test {
namespace {

// Track 1 of the demo's music archive decoded: the data from the start, then once more from
// the loop point with its stored predictors.
struct DecodedTrack {
  std::vector<int16_t> samples;  // interleaved stereo
  size_t loopFrame = 0;
  size_t endFrame = 0;  // where the second pass starts
};

std::optional<DecodedTrack> DecodeDemoTrack() {
  const std::string path = DemoGameDir() + "/kd_bgm.ktd";
  std::optional<ArchiveTable> table = ReadArchiveTable(path, ArchiveKind::kMusic);
  if (!table) return std::nullopt;
  for (const ArchiveRecord &r : table->records) {
    if (r.name != "M01") continue;
    std::optional<std::vector<uint8_t>> entry = ReadArchiveEntry(path, r.offset, r.size);
    if (!entry) return std::nullopt;
    std::optional<WadyHeader> header = ParseWadyHeader(*entry);
    if (!header || header->channels != 2) return std::nullopt;
    const uint32_t length = WadyDataLength(*header, entry->size());
    const WadyLoopPoint loop = WadyLoop(*header, length);
    const std::span<const uint8_t> data(entry->data() + kWadyHeaderSize, length);
    DecodedTrack t;
    t.samples.resize(2 * static_cast<size_t>(length) - loop.start);
    WadyDecoder decoder(header->scale, header->channels);
    decoder.Decode(data, t.samples.data());
    decoder.Restart(loop.predictors);
    decoder.Decode(data.subspan(loop.start), t.samples.data() + length);
    t.loopFrame = loop.start / 2;
    t.endFrame = length / 2;
    return t;
  }
  return std::nullopt;
}

TEST(DemoMusic, TheWadyTrackGoesOnFromItsLoopPointWithoutAGapOrAClick) {
  const std::optional<DecodedTrack> track = DecodeDemoTrack();
  ASSERT_TRUE(track) << "the demo's music archive holds a stereo M01";
  ASSERT_GT(track->loopFrame, 0u) << "the track has an introduction";

  // One click skips the opening movie, another starts the story at the title; its first line
  // then waits with the music on, and nothing else sounds until the track has come round once.
  TempDir work;
  work.Write("input.txt", "2 click 640 300\n25 click 300 200\n");
  const std::string wav = (work / "sound.wav").string();
  const int frames = static_cast<int>(track->endFrame * 60 / 44100) + 320;
  ProcessResult r = RunProcess({EngineBin(), "--headless", "--frames", std::to_string(frames),
                                "--input", (work / "input.txt").string(), "--config-dir",
                                work.str(), "--audio-out", wav, DemoGameDir()},
                               ProgramEnv());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const WavRead mix = ReadWav(wav);
  ASSERT_TRUE(mix.sound) << mix.problem;
  const std::vector<int16_t> &heard = mix.sound->samples;
  const std::vector<int16_t> &want = track->samples;

  // Where the track starts in the mix: the best match of a piece of its first second.
  const size_t piece = 1024, at = 2 * 44100 / 2;
  double best = 0;
  size_t start = 0;
  for (size_t k = 0; 2 * k + at + piece <= heard.size() && k < 5 * 44100; ++k) {
    double dot = 0, hh = 0, ww = 0;
    for (size_t i = 0; i < piece; ++i) {
      const double h = heard[2 * k + at + i], w = want[at + i];
      dot += h * w;
      hh += h * h;
      ww += w * w;
    }
    const double score = hh > 0 && ww > 0 ? dot / std::sqrt(hh * ww) : 0;
    if (score > best) {
      best = score;
      start = k;
    }
  }
  ASSERT_GT(best, 0.9999) << "the track's start is found in the mix";
  ASSERT_LE(2 * (start + track->endFrame + 44100), heard.size()) << "the mix runs past the seam";

  // The stream's volume, measured over the second before the seam.
  double dot = 0, ww = 0;
  const size_t seam = 2 * track->endFrame;
  for (size_t i = seam - 2 * 44100; i < seam; ++i) {
    dot += static_cast<double>(heard[2 * start + i]) * want[i];
    ww += static_cast<double>(want[i]) * want[i];
  }
  const double gain = dot / ww;
  ASSERT_GT(gain, 0.01);
  int worst = 0;
  size_t worstAt = 0;
  for (size_t i = seam - 2 * 44100; i < seam + 2 * 44100; ++i) {
    const int error =
        std::abs(heard[2 * start + i] - static_cast<int>(std::lround(gain * want[i])));
    if (error > worst) {
      worst = error;
      worstAt = i;
    }
  }
  EXPECT_LE(worst, 2) << "sample " << worstAt << " of the decoded track, the seam at " << seam;
}

}  // namespace
}  // namespace hotaru::test
