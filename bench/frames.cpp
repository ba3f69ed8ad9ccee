// What the frame loop costs a player while a game waits or writes: the first page of the
// game "hotaru-tool new" makes (a background, the message window, a speaker and lines of
// text that appear character by character), played headless with still frames kept, as a
// window keeps them.
//   build/rel/bench/bench_frames
// "idle_frame" is a frame of the click wait after the page (nothing moves but the mark);
// "text_appearing_frame" a frame in which characters of the page appear (composed by
// difference, as every frame is); both are reported as "cpu_us" and as "vs_compose", their
// CPU time over that of composing the whole frame in full ("compose_frame") in the same run.
// "warm_start" starts the engine program on the game, glyph set cached, up to its first frame and
// its orderly end: wall time as the benchmark's time, the program's CPU as "cpu_ms".

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "authoring/game_template.h"
#include "core/engine_records.h"
#include "core/frame_composition.h"
#include "core/frame_loop.h"
#include "core/load_settings.h"
#include "core/startup.h"
#include "cpu_time.h"
#include "platform/headless/headless_backend.h"
#include "platform/png_file.h"
#include "text/message_text.h"

namespace hotaru {
namespace {

namespace fs = std::filesystem;
using bench::ThreadCpuSeconds;

constexpr int kMaxFramesToPage = 600;

// The new-game template built into a game, once for the whole run.
struct BenchGame {
  BenchGame() {
    char pattern[] = "/tmp/hotaru-bench-frames-XXXXXX";
    root = mkdtemp(pattern);
    const GameTemplate game = MakeGameTemplate("frames");
    for (const TemplateText &t : game.texts) {
      fs::create_directories((root / "src" / t.path).parent_path());
      std::FILE *f = std::fopen((root / "src" / t.path).c_str(), "wb");
      std::fwrite(t.text.data(), 1, t.text.size(), f);
      std::fclose(f);
    }
    for (const TemplatePicture &p : game.pictures) {
      fs::create_directories((root / "src" / p.path).parent_path());
      WritePng((root / "src" / p.path).string(), p.image);
    }
    const std::string build = std::string(HOTARU_TOOL_BIN) + " build --utf8 " +
                              (root / "src").string() + " " + folder().string() + " >/dev/null";
    built = std::system(build.c_str()) == 0;
    fs::create_directories(config());
  }
  ~BenchGame() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path folder() const { return root / "game"; }
  fs::path config() const { return root / "config"; }

  fs::path root;
  bool built = false;
};

const BenchGame &Game() {
  static const BenchGame game;
  return game;
}

// The engine on the game, started as the program starts it, stepped a frame at a time.
class Run {
 public:
  Run() {
    PlatformOptions options;
    options.headless = true;
    options.configDir = Game().config().string();
    platform_ = std::make_unique<Platform>(std::make_unique<HeadlessBackend>(), std::move(options));
    platform_->files.SetCurrentDir(Game().folder().string());
    engine_ = std::make_unique<Engine>(*platform_);
    engine_->core.keepStillFrames = true;
    LoadSettings(*engine_);
    platform_->SetStartingUp(true);
    started_ = StartUp(*engine_);
    platform_->SetStartingUp(false);
  }
  ~Run() { ShutDown(*engine_); }

  Engine &e() { return *engine_; }
  bool started() const { return started_; }
  // Frames until the page's text starts to appear; false when it never does.
  bool ToAppearingText() {
    for (int frame = 0; frame < kMaxFramesToPage; ++frame) {
      if (IsTextAppearing(e())) return true;
      RunOneFrame(e());
    }
    return false;
  }

 private:
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Engine> engine_;
  bool started_ = false;
};

// CPU seconds of one whole composition of the engine's current frame, the best of a few:
// every draw made in full, as a frame after a transition is.
double ComposeSeconds(Engine &e) {
  double best = 1e9;
  e.platform.renderer.SetComposeByDifference(false);
  for (int i = 0; i < 20; ++i) {
    const double start = ThreadCpuSeconds();
    composeFrame(e);
    best = std::min(best, ThreadCpuSeconds() - start);
  }
  e.platform.renderer.SetComposeByDifference(true);
  return best;
}

void Report(benchmark::State &state, double perFrame, double compose) {
  state.counters["cpu_us"] = perFrame * 1e6;
  state.counters["vs_compose"] = perFrame / compose;
}

void BM_ComposeFrame(benchmark::State &state) {
  Run run;
  if (!Game().built || !run.started() || !run.ToAppearingText())
    return state.SkipWithError("the game did not reach its first page");
  while (IsTextAppearing(run.e())) RunOneFrame(run.e());
  run.e().platform.renderer.SetComposeByDifference(false);
  const double start = ThreadCpuSeconds();
  for (auto _ : state) composeFrame(run.e());
  state.counters["cpu_us"] =
      (ThreadCpuSeconds() - start) / static_cast<double>(state.iterations()) * 1e6;
}

void BM_IdleFrame(benchmark::State &state) {
  Run run;
  if (!Game().built || !run.started() || !run.ToAppearingText())
    return state.SkipWithError("the game did not reach its first page");
  for (int frame = 0;
       frame < kMaxFramesToPage && (IsTextAppearing(run.e()) || run.e().core.WaitState == WS_RUN);
       ++frame)
    RunOneFrame(run.e());
  if (run.e().core.WaitState != WS_CLICK_TEXT && run.e().core.WaitState != WS_CLICK)
    return state.SkipWithError("the page does not wait for a click");
  const double compose = ComposeSeconds(run.e());
  for (int i = 0; i < 10; ++i) RunOneFrame(run.e());  // settles
  const double start = ThreadCpuSeconds();
  for (auto _ : state) RunOneFrame(run.e());
  Report(state, (ThreadCpuSeconds() - start) / static_cast<double>(state.iterations()), compose);
}

void BM_TextAppearingFrame(benchmark::State &state) {
  double cpu = 0, compose = 1e9;
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Run run;
    if (!Game().built || !run.started() || !run.ToAppearingText())
      return state.SkipWithError("the game did not reach its first page");
    state.ResumeTiming();
    while (IsTextAppearing(run.e())) {
      const double start = ThreadCpuSeconds();
      RunOneFrame(run.e());
      cpu += ThreadCpuSeconds() - start;
      ++frames;
    }
    state.PauseTiming();
    compose = std::min(compose, ComposeSeconds(run.e()));
    state.ResumeTiming();
  }
  if (frames > 0) Report(state, cpu / frames, compose);
  state.counters["frames"] = frames / static_cast<double>(state.iterations());
}

double ChildrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  auto seconds = [](const timeval &t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_WarmStart(benchmark::State &state) {
  if (!Game().built) return state.SkipWithError("the game was not built");
  const std::string start = std::string(HOTARU_ENGINE_BIN) + " --headless --frames 1" +
                            " --config-dir " + Game().config().string() + " " +
                            Game().folder().string() + " >/dev/null 2>&1";
  if (std::system(start.c_str()) != 0)  // builds the glyph set's cache
    return state.SkipWithError("the engine did not start");
  const double cpuBefore = ChildrenCpuSeconds();
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    if (std::system(start.c_str()) != 0) return state.SkipWithError("the engine did not start");
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
  }
  state.counters["cpu_ms"] =
      (ChildrenCpuSeconds() - cpuBefore) / static_cast<double>(state.iterations()) * 1e3;
}

BENCHMARK(BM_ComposeFrame)->Name("compose_frame")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleFrame)->Name("idle_frame")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextAppearingFrame)
    ->Name("text_appearing_frame")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WarmStart)
    ->Name("warm_start")
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hotaru

BENCHMARK_MAIN();
