// WADY decoding as a multiple of real time: a minute of 44100 Hz stereo music, decoded one
// second at a time as the streaming player refills its ring, and the encoder's speed beside
// it. "x_realtime" is the seconds of sound per CPU second; the player needs far above 1, as
// it decodes a second of sound inside one frame.
//   build/release/bench/bench_wady_decode

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "authoring/wady_encoder.h"
#include "cpu_time.h"
#include "resources/wady.h"

namespace hotaru {
namespace {

constexpr uint32_t kRate = 44100;
constexpr int kChannels = 2;
constexpr int kSeconds = 60;

// Something like music: a melody of sines over a bass line, with a little noise, so the
// encoder uses delta codes of every size and the occasional absolute byte.
std::vector<int16_t> SyntheticMusic(int seconds) {
  std::vector<int16_t> samples;
  samples.reserve(static_cast<size_t>(seconds) * kRate * kChannels);
  uint32_t noise = 1;
  for (size_t i = 0; i < static_cast<size_t>(seconds) * kRate; ++i) {
    double t = static_cast<double>(i) / kRate;
    double note = 220.0 * std::pow(2.0, static_cast<double>((i / 11025) % 12) / 12.0);
    double melody = 9000 * std::sin(2 * M_PI * note * t);
    double bass = 7000 * std::sin(2 * M_PI * 55 * t);
    for (int c = 0; c < kChannels; ++c) {
      noise = noise * 1664525u + 1013904223u;
      double hiss = static_cast<double>(static_cast<int32_t>(noise) >> 22);
      samples.push_back(static_cast<int16_t>(std::lround((c ? 0.7 : 1.0) * melody + bass + hiss)));
    }
  }
  return samples;
}

const WadyEncoded &Track() {
  static const WadyEncoded track = EncodeWady(SyntheticMusic(kSeconds), kChannels, kRate);
  return track;
}

void BM_DecodeWady(benchmark::State &state) {
  const WadyEncoded &track = Track();
  std::span<const uint8_t> data = std::span<const uint8_t>(track.entry).subspan(kWadyHeaderSize);
  const size_t second = static_cast<size_t>(kRate) * kChannels;
  std::vector<int16_t> pcm(second);
  const double start = bench::ThreadCpuSeconds();
  for (auto _ : state) {
    WadyDecoder decoder(track.scale, kChannels);
    for (size_t at = 0; at < data.size(); at += second) {
      decoder.Decode(data.subspan(at, std::min(second, data.size() - at)), pcm.data());
      benchmark::DoNotOptimize(pcm.data());
      benchmark::ClobberMemory();
    }
  }
  const double perRun =
      (bench::ThreadCpuSeconds() - start) / static_cast<double>(state.iterations());
  state.counters["x_realtime"] = kSeconds / perRun;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}

void BM_EncodeWady(benchmark::State &state) {
  static const std::vector<int16_t> music = SyntheticMusic(10);
  const double start = bench::ThreadCpuSeconds();
  for (auto _ : state) benchmark::DoNotOptimize(EncodeWady(music, kChannels, kRate));
  const double perRun =
      (bench::ThreadCpuSeconds() - start) / static_cast<double>(state.iterations());
  state.counters["x_realtime"] = 10 / perRun;
}

BENCHMARK(BM_DecodeWady)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeWady)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace hotaru

BENCHMARK_MAIN();
