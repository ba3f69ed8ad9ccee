// Decoding speed of the engine's picture format against libpng on the same 1280x720
// pictures (a character on a transparent ground, a painted background), and the size of
// the encoder's output against a PNG file at libpng's default compression.
//   build/release/bench/bench_picture_decode

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "authoring/picture_encoder.h"
#include "authoring/sample_pictures.h"
#include "platform/png_file.h"
#include "resources/picture_codec.h"

namespace hotaru {
namespace {

struct Sample {
  std::string name;
  Image image;
  std::vector<uint8_t> encoded;
  std::vector<uint8_t> png;
};

Sample MakeSample(std::string name, Image image) {
  Sample s{std::move(name), std::move(image), {}, {}};
  s.encoded = EncodePicture(s.image);
  s.png = EncodePng(s.image).value_or(std::vector<uint8_t>{});
  return s;
}

const std::vector<Sample> &Samples() {
  static const std::vector<Sample> samples = [] {
    std::vector<Sample> v;
    v.push_back(MakeSample("character", MakeCharacterPicture(1280, 720, 1)));
    v.push_back(MakeSample("background", MakeBackgroundPicture(1280, 720, 2)));
    return v;
  }();
  return samples;
}

void BM_DecodePicture(benchmark::State &state, size_t which) {
  const Sample &s = Samples()[which];
  for (auto _ : state) benchmark::DoNotOptimize(DecodePicture(s.encoded));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.image.pixels.size()));
  state.counters["encoded_bytes"] = static_cast<double>(s.encoded.size());
  state.counters["png_bytes"] = static_cast<double>(s.png.size());
  state.counters["size_vs_png"] =
      static_cast<double>(s.encoded.size()) / static_cast<double>(s.png.size());
}

void BM_DecodePng(benchmark::State &state, size_t which) {
  const Sample &s = Samples()[which];
  for (auto _ : state) benchmark::DoNotOptimize(DecodePng(s.png));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.image.pixels.size()));
}

void BM_EncodePicture(benchmark::State &state, size_t which) {
  const Sample &s = Samples()[which];
  for (auto _ : state) benchmark::DoNotOptimize(EncodePicture(s.image));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.image.pixels.size()));
}

BENCHMARK_CAPTURE(BM_DecodePicture, character, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodePng, character, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodePicture, background, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodePng, background, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EncodePicture, character, 0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_EncodePicture, background, 1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The console report, plus the ratios of each picture's decode times at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &run : runs) seconds_[run.benchmark_name()] = run.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatios() const {
    for (const Sample &s : Samples()) {
      auto ours = seconds_.find("BM_DecodePicture/" + s.name);
      auto png = seconds_.find("BM_DecodePng/" + s.name);
      if (ours == seconds_.end() || png == seconds_.end()) continue;
      std::printf(
          "%-10s decode time vs libpng: %.3f (%.2fx as fast); size vs PNG: %.3f (%zu vs %zu "
          "bytes)\n",
          s.name.c_str(), ours->second / png->second, png->second / ours->second,
          static_cast<double>(s.encoded.size()) / static_cast<double>(s.png.size()),
          s.encoded.size(), s.png.size());
    }
  }

 private:
  std::map<std::string, double> seconds_;
};

}  // namespace
}  // namespace hotaru

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  hotaru::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
