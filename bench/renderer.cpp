// Full-screen draws of a 1280 x 720 frame, each reported with "vs_memcpy": its CPU time
// over the CPU time of a memcpy of one frame's bytes (1280 * 720 * 4) measured in the same
// run, so that figures from different machines compare. CPU time rather than wall time,
// because the machines these run on are shared.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/graphs.h"
#include "platform/renderer.h"

namespace hotaru {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr size_t kFrameBytes = static_cast<size_t>(kWidth) * kHeight * 4;

double ThreadCpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU seconds per memcpy of one frame, the best of a few timed batches (the least
// disturbed).
double MemcpySeconds() {
  std::vector<uint8_t> from(kFrameBytes, 1), to(kFrameBytes);
  double best = 1e9;
  for (int batch = 0; batch < 20; ++batch) {
    const double start = ThreadCpuSeconds();
    for (int i = 0; i < 20; ++i) {
      std::memcpy(to.data(), from.data(), kFrameBytes);
      benchmark::ClobberMemory();
    }
    best = std::min(best, (ThreadCpuSeconds() - start) / 20);
  }
  return best;
}

// A picture whose pixels and alpha vary, so that no run of pixels takes a fast path.
Image Picture(int width, int height, bool opaque) {
  Image image = Image::Make32(width, height, true);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint32_t noise = static_cast<uint32_t>(x * 2654435761u ^ y * 40503u);
      const uint32_t alpha = opaque ? 255 : (x + y + (noise >> 28)) & 255;
      image.SetPixel(x, y, alpha << 24 | (noise & 0xFFFFFF));
    }
  return image;
}

struct Frame {
  Graphs graphs;
  Renderer renderer{graphs};
  Frame() { renderer.SetScreenSize(kWidth, kHeight); }
};

// Runs draw once per iteration and reports its CPU time over the memcpy time.
void Measure(benchmark::State &state, double memcpySeconds, const std::function<void()> &draw) {
  const double start = ThreadCpuSeconds();
  for (auto _ : state) {
    draw();
    benchmark::ClobberMemory();
  }
  const double perDraw = (ThreadCpuSeconds() - start) / static_cast<double>(state.iterations());
  state.counters["vs_memcpy"] = perDraw / memcpySeconds;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFrameBytes);
}

void Register(double memcpySeconds) {
  benchmark::RegisterBenchmark("memcpy_frame", [=](benchmark::State &state) {
    std::vector<uint8_t> from(kFrameBytes, 1), to(kFrameBytes);
    Measure(state, memcpySeconds, [&] { std::memcpy(to.data(), from.data(), kFrameBytes); });
  });
  benchmark::RegisterBenchmark("draw_opaque", [=](benchmark::State &state) {
    Frame frame;
    const int graph = frame.graphs.FromSoftImage(Picture(kWidth, kHeight, true));
    Measure(state, memcpySeconds, [&] { frame.renderer.Draw(0, 0, graph, false); });
  });
  benchmark::RegisterBenchmark("draw_alpha", [=](benchmark::State &state) {
    Frame frame;
    const int graph = frame.graphs.FromSoftImage(Picture(kWidth, kHeight, false));
    Measure(state, memcpySeconds, [&] { frame.renderer.Draw(0, 0, graph, true); });
  });
  benchmark::RegisterBenchmark("draw_crossfade", [=](benchmark::State &state) {
    Frame frame;
    const int graph = frame.graphs.FromSoftImage(Picture(kWidth, kHeight, true));
    frame.renderer.SetBlendAlpha(128);
    Measure(state, memcpySeconds, [&] { frame.renderer.Draw(0, 0, graph, false); });
  });
  benchmark::RegisterBenchmark("draw_through_rule", [=](benchmark::State &state) {
    Frame frame;
    const int graph = frame.graphs.FromSoftImage(Picture(kWidth, kHeight, true));
    Image ruleImage = Image::Make8(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) ruleImage.Row(y)[x] = static_cast<uint8_t>(x * 255 / kWidth);
    for (int v = 0; v < 256; ++v) ruleImage.palette[v] = 0xFF000000u | v * 0x010101u;
    const int rule = frame.graphs.RuleFromSoftImage(ruleImage);
    Measure(state, memcpySeconds,
            [&] { frame.renderer.DrawThroughRule(0, 0, graph, false, rule, 128, 64); });
  });
  for (bool bilinear : {false, true})
    for (bool trans : {false, true}) {
      const char *name = bilinear ? (trans ? "stretch_2x_bilinear_alpha" : "stretch_2x_bilinear")
                                  : (trans ? "stretch_2x_nearest_alpha" : "stretch_2x_nearest");
      benchmark::RegisterBenchmark(name, [=](benchmark::State &state) {
        Frame frame;
        frame.renderer.SetBilinear(bilinear);
        const int graph = frame.graphs.FromSoftImage(Picture(kWidth / 2, kHeight / 2, !trans));
        Measure(state, memcpySeconds,
                [&] { frame.renderer.DrawStretched(0, 0, kWidth, kHeight, graph, trans); });
      });
    }
}

}  // namespace
}  // namespace hotaru

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  hotaru::Register(hotaru::MemcpySeconds());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
