// The glyph set of a first start against FreeType rendering the same characters alone (the
// same font file and pixel size, FT_Load_Char with FT_LOAD_RENDER and nothing else), and a
// start that reads the set from "_FONTSET.KTD" instead. Also the small font, which every
// start builds.
//   build/release/bench/bench_glyph_set
// Each figure is the best of its runs in wall time: the helper threads of a build make CPU
// time of one thread meaningless, and the best run is the least disturbed on a shared
// machine. "vs_freetype" is a build's time over FreeType's for the same characters.

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "core/engine.h"
#include "platform/encoding.h"
#include "platform/font_renderer.h"
#include "platform/headless/headless_backend.h"
#include "text/font_set.h"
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
double FreeTypeSeconds(const Engine &e) {
  const std::string file = FindFontFile(SjisToUtf8(kFontName)).value_or("");
  FT_Library library;
  FT_Face face;
  if (FT_Init_FreeType(&library) != 0) return 0;
  if (FT_New_Face(library, file.c_str(), 0, &face) != 0) return 0;
  FT_Set_Pixel_Sizes(face, 0, kFontSize);
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kGlyphRecordsUsed; ++i) {
      const char32_t c = e.fonts.characters[static_cast<size_t>(i)];
      if (FontSetDrawsRecord(i) && c != 0) FT_Load_Char(face, c, FT_LOAD_RENDER);
    }
    best = std::min(best, Seconds(start));
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return best;
}

void BM_BuildFontSet(benchmark::State &state) {
  Game game;
  game.e.fonts.buildThreads = static_cast<int>(state.range(0));
  const double freetype = FreeTypeSeconds(game.e);
  double best = 1e9;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    buildFontSet(game.e);
    const double seconds = Seconds(start);
    state.SetIterationTime(seconds);
    best = std::min(best, seconds);
  }
  state.counters["freetype_ms"] = freetype * 1e3;
  state.counters["best_ms"] = best * 1e3;
  state.counters["vs_freetype"] = best / freetype;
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
BENCHMARK(BM_BuildSmallFont)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hotaru

BENCHMARK_MAIN();
