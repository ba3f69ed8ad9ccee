// Full-screen draws of a 1280 x 720 frame, each reported with "vs_memcpy": its CPU time
// over the CPU time of a memcpy of one frame's bytes (1280 * 720 * 4) measured in the same
// run, so that figures from different machines compare. CPU time rather than wall time,
// because the machines these run on are shared.

#include <benchmark/benchmark.h>

#include <string>

#include "cpu_time.h"
#include "platform/graphs.h"
#include "platform/renderer.h"

namespace hotaru {
namespace {

using bench::MeasureAgainstMemcpy;
constexpr int kWidth = bench::kFrameWidth;
constexpr int kHeight = bench::kFrameHeight;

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

void Register(double memcpySeconds) {
  bench::RegisterFrameMemcpy(memcpySeconds);
  benchmark::RegisterBenchmark("draw_opaque", [=](benchmark::State &state) {
    Frame frame;
    const int graph = frame.graphs.FromSoftImage(Picture(kWidth, kHeight, true));
    MeasureAgainstMemcpy(state, memcpySeconds, [&] { frame.renderer.Draw(0, 0, graph, false); });
  });
  benchmark::RegisterBenchmark("draw_alpha", [=](benchmark::State &state) {
    Frame frame;
    const int graph = frame.graphs.FromSoftImage(Picture(kWidth, kHeight, false));
    MeasureAgainstMemcpy(state, memcpySeconds, [&] { frame.renderer.Draw(0, 0, graph, true); });
  });
  benchmark::RegisterBenchmark("draw_crossfade", [=](benchmark::State &state) {
    Frame frame;
    const int graph = frame.graphs.FromSoftImage(Picture(kWidth, kHeight, true));
    frame.renderer.SetBlendAlpha(128);
    MeasureAgainstMemcpy(state, memcpySeconds, [&] { frame.renderer.Draw(0, 0, graph, false); });
  });
  benchmark::RegisterBenchmark("draw_through_rule", [=](benchmark::State &state) {
    Frame frame;
    const int graph = frame.graphs.FromSoftImage(Picture(kWidth, kHeight, true));
    Image ruleImage = Image::Make8(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) ruleImage.Row(y)[x] = static_cast<uint8_t>(x * 255 / kWidth);
    for (int v = 0; v < 256; ++v) ruleImage.palette[v] = 0xFF000000u | v * 0x010101u;
    const int rule = frame.graphs.RuleFromSoftImage(ruleImage);
    MeasureAgainstMemcpy(state, memcpySeconds, [&] {
      frame.renderer.DrawThroughRule(0, 0, graph, false, rule, 128, 64);
    });
  });
  for (bool bilinear : {false, true})
    for (bool trans : {false, true}) {
      const char *name = bilinear ? (trans ? "stretch_2x_bilinear_alpha" : "stretch_2x_bilinear")
                                  : (trans ? "stretch_2x_nearest_alpha" : "stretch_2x_nearest");
      benchmark::RegisterBenchmark(name, [=](benchmark::State &state) {
        Frame frame;
        frame.renderer.SetBilinear(bilinear);
        const int graph = frame.graphs.FromSoftImage(Picture(kWidth / 2, kHeight / 2, !trans));
        MeasureAgainstMemcpy(state, memcpySeconds, [&] {
          frame.renderer.DrawStretched(0, 0, kWidth, kHeight, graph, trans);
        });
      });
    }
}

}  // namespace
}  // namespace hotaru

int main(int argc, char **argv) {
  return hotaru::bench::RunAgainstFrameMemcpy(argc, argv, hotaru::Register);
}
