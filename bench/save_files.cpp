// Writing and reading one slot file (160 x 120 thumbnail, 176818 bytes): the engine's save
// of a game with a full backlog and every bank in use, and its load checked whole, each
// reported as "vs_plain", its CPU time over writing or reading the same bytes with plain
// file calls (fopen, fwrite, fclose; fread) in the same run. The save's own cost beyond the
// bytes is the header's texts, the thumbnail and the banks written field by field, and the
// flush and sync that keep the file whole across a crash.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/config_table.h"
#include "core/engine_records.h"
#include "cpu_time.h"
#include "platform/headless/headless_backend.h"
#include "save/save_files.h"
#include "save/save_internal.h"
#include "save/slot_format.h"

namespace hotaru {
namespace {

using bench::ThreadCpuSeconds;

struct Fixture {
  Fixture() : platform(std::make_unique<HeadlessBackend>(), PlatformOptions{}) {
    folder = std::filesystem::temp_directory_path() / ("hotaru-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    engine = std::make_unique<Engine>(platform);
    Engine &e = *engine;
    auto set16 = [&](int offset, int v) {
      e.settings.config[static_cast<size_t>(offset)] = static_cast<uint8_t>(v);
      e.settings.config[static_cast<size_t>(offset) + 1] = static_cast<uint8_t>(v >> 8);
    };
    set16(ConfigOffset("save_screen", "thumbnail_width"), 160);
    set16(ConfigOffset("save_screen", "thumbnail_height"), 120);
    e.saves.folder = folder.string();
    e.vars.S[S_GAME_RUNNING] = 1;
    for (size_t i = 0; i < e.vars.V.size(); ++i) e.vars.V[i] = static_cast<int16_t>(i * 7);
    for (size_t i = 0; i < e.vars.B.size(); ++i) e.vars.B[i] = static_cast<uint8_t>(i);
    for (int i = 0; i < 300; ++i)
      e.backlog.entries.push_back(
          {std::string(120, static_cast<char>('a' + i % 26)), "BG_RIVER", "", "HOTARU"});
    e.script.contexts[0].name = "STORY";
  }
  ~Fixture() { std::filesystem::remove_all(folder); }

  Platform platform;
  std::unique_ptr<Engine> engine;
  std::filesystem::path folder;
};

double PlainWriteSeconds(const std::string &path, const std::vector<uint8_t> &bytes) {
  const double start = ThreadCpuSeconds();
  std::FILE *f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return ThreadCpuSeconds() - start;
}

double PlainReadSeconds(const std::string &path, std::vector<uint8_t> &bytes) {
  const double start = ThreadCpuSeconds();
  std::FILE *f = std::fopen(path.c_str(), "rb");
  const size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  benchmark::DoNotOptimize(n);
  return ThreadCpuSeconds() - start;
}

void BM_WriteSlot(benchmark::State &state) {
  Fixture f;
  Engine &e = *f.engine;
  const std::string plain = (f.folder / "plain.sav").string();
  double engineSeconds = 0;
  double plainSeconds = 0;
  for (auto _ : state) {
    const double start = ThreadCpuSeconds();
    WriteSlot(e, 1, false);
    engineSeconds += ThreadCpuSeconds() - start;
    state.PauseTiming();
    const std::string bytes = [&] {
      std::FILE *in = std::fopen(SlotPath(e, 1).c_str(), "rb");
      std::string s(SlotFileBytes(e), '\0');
      std::fread(s.data(), 1, s.size(), in);
      std::fclose(in);
      return s;
    }();
    plainSeconds += PlainWriteSeconds(plain, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    state.ResumeTiming();
  }
  state.counters["vs_plain"] = engineSeconds / plainSeconds;
}

void BM_ReadSlot(benchmark::State &state) {
  Fixture f;
  Engine &e = *f.engine;
  WriteSlot(e, 1, false);
  const std::string path = SlotPath(e, 1);
  std::vector<uint8_t> buffer(SlotFileBytes(e));
  double engineSeconds = 0;
  double plainSeconds = 0;
  for (auto _ : state) {
    const double start = ThreadCpuSeconds();
    std::optional<std::vector<uint8_t>> bytes =
        e.platform.files.ReadAll(path, SlotFileBytes(e) + 1);
    std::string why;
    std::unique_ptr<SlotRecord> record =
        DecodeSlotFile(*bytes, ThumbnailWidth(e), ThumbnailHeight(e), &why);
    benchmark::DoNotOptimize(record);
    engineSeconds += ThreadCpuSeconds() - start;
    plainSeconds += PlainReadSeconds(path, buffer);
  }
  state.counters["vs_plain"] = engineSeconds / plainSeconds;
}

BENCHMARK(BM_WriteSlot)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_ReadSlot)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
}  // namespace hotaru

BENCHMARK_MAIN();
