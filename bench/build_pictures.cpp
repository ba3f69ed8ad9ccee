// How many 1280x720 pictures a build encodes per second on one thread and on every core
// (or $HOTARU_JOBS threads): the encoder is the slow step of building a game, and a build
// runs it on each core.
//   build/release/bench/bench_build_pictures

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "authoring/encode_batch.h"
#include "authoring/sample_pictures.h"
#include "platform/png_file.h"

namespace hotaru {
namespace {

namespace fs = std::filesystem;

// Painted backgrounds and characters, as a game has them; enough for every core to have
// several.
constexpr int kPictures = 32;

// The PNG files, written once into a folder of their own, and where their encodings go.
struct PictureSet {
  fs::path folder;
  std::vector<EncodeJob> jobs;

  PictureSet() {
    std::string pattern = (fs::temp_directory_path() / "hotaru-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    for (int i = 0; i < kPictures; ++i) {
      const uint32_t seed = static_cast<uint32_t>(i + 1);
      const Image image = i % 2 == 0 ? MakeBackgroundPicture(1280, 720, seed)
                                     : MakeCharacterPicture(1280, 720, seed);
      const std::string png = (folder / ("P" + std::to_string(i) + ".png")).string();
      if (!WritePng(png, image)) std::abort();
      jobs.push_back({png, (folder / ("P" + std::to_string(i) + ".pic")).string()});
    }
  }
  ~PictureSet() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  // Every encoding taken away, so that the next batch encodes them all.
  void Forget() const {
    for (const EncodeJob &job : jobs) {
      fs::remove(job.encoded);
      fs::remove(job.encoded + ".source");
    }
  }
};

const PictureSet &Pictures() {
  static const PictureSet set;
  return set;
}

void BM_EncodePictures(benchmark::State &state) {
  const PictureSet &set = Pictures();
  const int workers = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    set.Forget();
    state.ResumeTiming();
    EncodeBatchResult result = EncodeBatch(set.jobs, workers, &EncodePngPicture, nullptr);
    if (result.encoded != set.jobs.size()) state.SkipWithError("a picture was not encoded");
  }
  state.counters["pictures_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kPictures, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_EncodePictures)
    ->Arg(1)
    ->Arg(DefaultWorkerCount())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

}  // namespace
}  // namespace hotaru

BENCHMARK_MAIN();
