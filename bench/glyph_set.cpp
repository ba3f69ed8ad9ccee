// The glyph set of a first start against FreeType rendering the same characters alone (the
// same font file and pixel size, FT_Load_Char with FT_LOAD_RENDER and nothing else), and a
// start that reads the set from "_FONTSET.KTD" instead. Also the small font, built and read
// from "_SMALLFONT.KTD".
//   build/release/bench/bench_glyph_set
// Each figure is the best of its runs, the least disturbed on a shared machine.
// "vs_freetype" is a build's wall time over FreeType's for the same characters: with helper
// threads it falls below 1 when the processors are free. "cpu_vs_freetype" is the CPU time of
// all threads over FreeType's, the work a build adds whatever the machine's load.

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "core/engine_records.h"
#include "platform/encoding.h"
#include "platform/font_renderer.h"
#include "platform/headless/headless_backend.h"
#include "text/font_set.h"
#include "text/font_set_file.h"
#include "text/fonts.h"
#include "text/glyph_index.h"

namespace hotaru {
namespace {

constexpr int kFontSize = 24;  // a common message font size: cells of 36 x 44
// "ＭＳ 明朝", the default message font, drawn with IPAMincho.
constexpr const char *kFontName = "\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9";

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double ProcessCpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Timing {
  double wall = 1e9;
  double cpu = 1e9;
};

// A headless engine whose game folder is a fresh temporary folder.
struct Game {
  Game() : platform(std::make_unique<HeadlessBackend>(), PlatformOptions{}), e(platform) {
    char pattern[] = "/tmp/hotaru-bench-XXXXXX";
    folder = mkdtemp(pattern);
    platform.files.SetCurrentDir(folder);
    platform.Start(640, 480, WindowSettings{});
    CreateTextBuffers(e);
    e.fonts.name = kFontName;
    e.fonts.size = kFontSize;
  }
  ~Game() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  Platform platform;
  Engine e;
  std::string folder;
};

// FreeType alone on the characters a glyph set renders, best of a few runs.
Timing FreeTypeSeconds(const Engine &e) {
  const std::string file = FindFontFile(SjisToUtf8(kFontName)).value_or("");
  FT_Library library;
  FT_Face face;
  Timing best;
  if (FT_Init_FreeType(&library) != 0) return best;
  if (FT_New_Face(library, file.c_str(), 0, &face) != 0) return best;
  FT_Set_Pixel_Sizes(face, 0, kFontSize);
  for (int run = 0; run < 5; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu = ProcessCpuSeconds();
    for (int i = 0; i < kGlyphRecordsUsed; ++i) {
      const char32_t c = e.fonts.characters[static_cast<size_t>(i)];
      if (FontSetDrawsRecord(i) && c != 0) FT_Load_Char(face, c, FT_LOAD_RENDER);
    }
    best.cpu = std::min(best.cpu, ProcessCpuSeconds() - cpu);
    best.wall = std::min(best.wall, Seconds(start));
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return best;
}

void BM_BuildFontSet(benchmark::State &state) {
  Game game;
  game.e.fonts.buildThreads = static_cast<int>(state.range(0));
  const Timing freetype = FreeTypeSeconds(game.e);
  Timing best;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu = ProcessCpuSeconds();
    buildFontSet(game.e);
    best.cpu = std::min(best.cpu, ProcessCpuSeconds() - cpu);
    const double seconds = Seconds(start);
    state.SetIterationTime(seconds);
    best.wall = std::min(best.wall, seconds);
  }
  state.counters["freetype_ms"] = freetype.wall * 1e3;
  state.counters["best_ms"] = best.wall * 1e3;
  state.counters["vs_freetype"] = best.wall / freetype.wall;
  state.counters["cpu_vs_freetype"] = best.cpu / freetype.cpu;
}

void BM_CachedStart(benchmark::State &state) {
  Game game;
  buildFontSet(game.e);
  game.e.settings.fontName = kFontName;
  game.e.settings.messageFontSize = kFontSize;
  double bestRead = 1e9, bestChoice = 1e9;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    const bool read = ReadFontSetFile(game.e);
    bestRead = std::min(bestRead, Seconds(start));
    start = std::chrono::steady_clock::now();
    chooseFont(game.e);  // the whole start-up step: the font list, the file and the face
    const double seconds = Seconds(start);
    state.SetIterationTime(seconds);
    bestChoice = std::min(bestChoice, seconds);
    if (!read) state.SkipWithError("the cache file was not used");
  }
  state.counters["read_file_ms"] = bestRead * 1e3;
  state.counters["choose_font_ms"] = bestChoice * 1e3;
}

void BM_BuildSmallFont(benchmark::State &state) {
  Game game;
  game.e.fonts.buildThreads = static_cast<int>(state.range(0));
  double best = 1e9;
  for (auto _ : state) {
    std::filesystem::remove(std::filesystem::path(game.folder) / kSmallFontFileName);
    const auto start = std::chrono::steady_clock::now();
    BuildSmallFont(game.e);
    const double seconds = Seconds(start);
    state.SetIterationTime(seconds);
    best = std::min(best, seconds);
  }
  state.counters["best_ms"] = best * 1e3;
}

// A start with the small font's cache file: reading and checking it.
void BM_CachedSmallFont(benchmark::State &state) {
  Game game;
  BuildSmallFont(game.e);
  double best = 1e9;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    BuildSmallFont(game.e);
    const double seconds = Seconds(start);
    state.SetIterationTime(seconds);
    best = std::min(best, seconds);
  }
  state.counters["best_ms"] = best * 1e3;
}

BENCHMARK(BM_BuildFontSet)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CachedStart)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CachedSmallFont)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildSmallFont)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hotaru

BENCHMARK_MAIN();
