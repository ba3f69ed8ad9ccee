// The script compiler over a generated game of 100 000 source lines in 50 scripts (text,
// speakers, commands, assignments, conditions, choice blocks, labels and local
// definitions), reported as source lines per second and "vs_split": its CPU time over the
// CPU time of splitting the same sources into lines, measured in the same run, so that
// figures from different machines compare.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cpu_time.h"
#include "script/compiler/script_compiler.h"
#include "script/compiler/source_lines.h"

namespace hotaru {
namespace {

constexpr int kScripts = 50;
constexpr int kLinesPerScript = 2000;

// One scene: a mix of lines in the proportions of a typical script, Japanese text in
// Shift-JIS ("「…」" speech and narration).
std::string Scene(int number) {
  static const char *const kSpeech =
      "\x81\x75\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD\x81\x41"
      "\x8D\xA1\x93\xFA\x82\xE0\x82\xA2\x82\xA2\x93\x56\x8B\x43"
      "\x82\xBE\x82\xCB\x81\x42\x81\x76";
  static const char *const kNarration =
      "\x95\x97\x82\xAA\x90\x81\x82\xA2\x82\xC4\x81\x41\x8D"
      "\xF7\x82\xCC\x89\xD4\x82\xD1\x82\xE7\x82\xAA\x95\x91"
      "\x82\xA2\x97\x8E\x82\xBF\x82\xE9\x81\x42";
  std::string s = "#HERO Kenji\n#PLACE \x8D\x5A\x8E\xC9\n";
  int lines = 2;
  int block = 0;
  while (lines < kLinesPerScript) {
    int k = (lines * 7 + number) % 40;
    if (k == 0 && lines + 12 < kLinesPerScript) {
      s += ":choice" + std::to_string(block) + "\n" + "Which way?\n@SELECT V" +
           std::to_string(block % 50) + "\n{\n<Left\n@GO left" + std::to_string(block) + "\n<(F" +
           std::to_string(block % 100) + "=1)Right\n@GO right" + std::to_string(block) +
           "\n}\n:left" + std::to_string(block) + "\n:right" + std::to_string(block) + "\n";
      lines += 12;
      ++block;
      continue;
    }
    switch (k % 10) {
      case 0:
        s += ">#HERO\n";
        break;
      case 1:
        s += std::string(kSpeech) + "\n";
        break;
      case 2:
        s += "@BG bg" + std::to_string(k) + ",300\n";
        break;
      case 3:
        s += std::string(kNarration) + "#PLACE\\\n";
        break;
      case 4:
        s += "@SPR girl_a,girl_b,2\n";
        break;
      case 5:
        s += "!V" + std::to_string(k) + "=V" + std::to_string(k) + "+1\n";
        break;
      case 6:
        s += "@CV v" + std::to_string(number * 1000 + lines) + "\n";
        break;
      case 7:
        s += "@IF F" + std::to_string(k) + "=1 @SE door\n";
        break;
      case 8:
        s += "\n";
        break;
      default:
        s += std::string(kSpeech) + "\n";
        break;
    }
    ++lines;
  }
  return s;
}

struct Game {
  std::vector<std::string> scripts;
  std::vector<Definition> globals = ReadGlobalDefinitions("\n#TITLE hotaru\n#ENDING $10\n");
  int64_t lines = 0;

  Game() {
    for (int i = 0; i < kScripts; ++i) scripts.push_back(Scene(i));
    for (const std::string &s : scripts) lines += static_cast<int64_t>(SplitSourceLines(s).size());
  }
};

const Game &TheGame() {
  static const Game game;
  return game;
}

// CPU seconds of one pass of line splitting over the game, the best of a few.
double SplitSeconds(const Game &game) {
  double best = 1e9;
  for (int batch = 0; batch < 10; ++batch) {
    const double start = bench::ThreadCpuSeconds();
    size_t total = 0;
    for (const std::string &s : game.scripts) total += SplitSourceLines(s).size();
    benchmark::DoNotOptimize(total);
    best = std::min(best, bench::ThreadCpuSeconds() - start);
  }
  return best;
}

void BM_CompileGame(benchmark::State &state) {
  const Game &game = TheGame();
  const double split = SplitSeconds(game);
  const double start = bench::ThreadCpuSeconds();
  for (auto _ : state) {
    for (const std::string &s : game.scripts) {
      CompileOutput out = CompileSource(s, game.globals, CompileModes{});
      benchmark::DoNotOptimize(out.script.code.data());
    }
  }
  const double perGame =
      (bench::ThreadCpuSeconds() - start) / static_cast<double>(state.iterations());
  state.counters["lines_per_s"] = static_cast<double>(game.lines) / perGame;
  state.counters["vs_split"] = perGame / split;
}
BENCHMARK(BM_CompileGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hotaru

BENCHMARK_MAIN();
