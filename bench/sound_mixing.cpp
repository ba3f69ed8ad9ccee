// The sound's costs. Ogg Vorbis decoding as a multiple of real time ("x_realtime": seconds
// of sound decoded per CPU second), and the mixer's work for one 16 ms frame with twenty
// sources busy (music, voice, effect, system sound, eight looped effects, six one-shots, a
// stream ring and a PCM feed; some at 22050 or 48000 Hz, so resampled) against a memcpy of
// that frame's 705 stereo samples ("vs_memcpy").
//   build/release/bench/bench_sound_mixing

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "authoring/ogg_vorbis_encoder.h"
#include "cpu_time.h"
#include "platform/audio_mixer.h"
#include "platform/ogg_clip.h"

namespace hotaru {
namespace {

constexpr int kFrameSamples = 705;  // 16 ms at 44100 Hz
constexpr size_t kFrameBytes = kFrameSamples * 2 * sizeof(int16_t);

std::shared_ptr<const std::vector<uint8_t>> Tone(int seconds, int rate, int channels) {
  std::vector<int16_t> samples(static_cast<size_t>(seconds) * rate * channels);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(9000 * std::sin(0.031 * static_cast<double>(i / channels)) +
                                      3000 * std::sin(0.0071 * static_cast<double>(i)));
  return std::make_shared<const std::vector<uint8_t>>(EncodeOggVorbis(samples, channels, rate));
}

void BM_OggDecode(benchmark::State &state, int rate, int channels) {
  const auto bytes = Tone(10, rate, channels);
  std::vector<int16_t> out(2 * 4096);
  double seconds = 0;
  const double start = bench::ThreadCpuSeconds();
  for (auto _ : state) {
    std::unique_ptr<OggClip> clip = OggClip::Open(bytes);
    int64_t frames = 0;
    for (int got; (got = clip->Read(out.data(), 4096)) > 0;) frames += got;
    seconds += static_cast<double>(frames) / rate;
  }
  state.counters["x_realtime"] = seconds / (bench::ThreadCpuSeconds() - start);
}

double FrameSamplesMemcpySeconds() {
  std::vector<uint8_t> from(kFrameBytes, 1), to(kFrameBytes);
  double best = 1e9;
  for (int batch = 0; batch < 20; ++batch) {
    const double start = bench::ThreadCpuSeconds();
    for (int i = 0; i < 1000; ++i) {
      std::memcpy(to.data(), from.data(), kFrameBytes);
      benchmark::ClobberMemory();
    }
    best = std::min(best, (bench::ThreadCpuSeconds() - start) / 1000);
  }
  return best;
}

void BM_MixTwentySources(benchmark::State &state, double memcpySeconds) {
  AudioMixer mixer;
  const auto music = Tone(8, 44100, 2), mono = Tone(3, 22050, 1), stereo = Tone(3, 48000, 2);
  for (int i = 0; i < 18; ++i) {
    const int handle = mixer.LoadSound(i == 0 ? music : i % 2 ? mono : stereo);
    mixer.SetSoundVolume(handle, 200);
    mixer.PlaySound(handle, true);
  }
  const int ring = mixer.CreateStreamBuffer(44100, 2, 4 * 176400);
  std::vector<uint8_t> pcm(4 * 176400, 7);
  mixer.WriteStreamBuffer(ring, 0, pcm.data(), static_cast<int>(pcm.size()));
  mixer.PlayStreamBuffer(ring, true);
  const int feed = mixer.OpenPcmFeed(48000, 2);
  std::vector<int16_t> feedPcm(2 * 800, 100);
  std::vector<int16_t> out(2 * kFrameSamples);
  bench::MeasureAgainstMemcpy(state, memcpySeconds, [&] {
    mixer.FeedPcm(feed, feedPcm.data(), 768);
    mixer.Mix(out.data(), kFrameSamples);
  });
  state.counters["sources"] = mixer.SourcesPlaying();
}

}  // namespace
}  // namespace hotaru

int main(int argc, char **argv) {
  using namespace hotaru;
  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark("ogg_decode/44100_stereo", BM_OggDecode, 44100, 2);
  benchmark::RegisterBenchmark("ogg_decode/22050_mono", BM_OggDecode, 22050, 1);
  benchmark::RegisterBenchmark("mix_frame/twenty_sources", BM_MixTwentySources,
                               FrameSamplesMemcpySeconds());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
