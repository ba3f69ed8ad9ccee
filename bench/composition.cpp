// One typical 1280 x 720 frame composed by composeFrame: an opaque background, three
// layout sprites of two parts each, two translucent objects and a cross-fade of the old
// frame, reported as "vs_memcpy", its CPU time over the CPU time of a memcpy of one
// frame's bytes measured in the same run. The same frame's upload and present through the
// SDL backend (SDL_VIDEODRIVER=dummy when no display is set, its software renderer then
// doing the copy into the window) is reported the same way. CPU time rather than wall
// time: the machines these run on are shared, and presenting sleeps to keep 60 frames a
// second, which is no work.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <memory>

#include "core/engine_records.h"
#include "core/frame_composition.h"
#include "cpu_time.h"
#include "graphics/composition.h"
#include "graphics/scene.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

namespace hotaru {
namespace {

using bench::MeasureAgainstMemcpy;
constexpr int kWidth = bench::kFrameWidth;
constexpr int kHeight = bench::kFrameHeight;

// A picture of varied colours; with `figure`, an opaque ellipse with a soft rim on a
// transparent ground, as a character or a part is drawn.
Image Picture(int width, int height, bool figure) {
  Image image = Image::Make32(width, height, true);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint32_t noise = static_cast<uint32_t>(x * 2654435761u ^ y * 40503u);
      uint32_t alpha = 255;
      if (figure) {
        const double dx = (x - width / 2.0) / (width / 2.0),
                     dy = (y - height / 2.0) / (height / 2.0);
        const double d = dx * dx + dy * dy;
        alpha = d > 1.0 ? 0 : d > 0.9 ? static_cast<uint32_t>((1.0 - d) * 2550) : 255;
      }
      image.SetPixel(x, y, alpha << 24 | (noise & 0xFFFFFF));
    }
  return image;
}

// A headless engine holding the scene of the typical frame, mid-way through a cross-fade.
struct TypicalFrame {
  std::unique_ptr<Platform> platform =
      std::make_unique<Platform>(std::make_unique<HeadlessBackend>(), PlatformOptions{});
  Engine e{*platform};

  TypicalFrame() {
    e.settings.GameWidth = kWidth;
    e.settings.GameHeight = kHeight;
    platform->Start(kWidth, kHeight, WindowSettings{});
    // Every frame is the same; measured is a composition made in full, as after a change
    // everywhere.
    platform->renderer.SetComposeByDifference(false);
    e.core.GameMode = GM_SCRIPT;
    Graphs &graphs = platform->graphs;
    e.graphics.background.graph = graphs.FromSoftImage(Picture(kWidth, kHeight, false));
    const int base = graphs.FromSoftImage(Picture(420, 700, true));
    const int part = graphs.FromSoftImage(Picture(120, 90, true));
    e.graphics.spriteCount = 3;
    for (int i = 0; i < 3; ++i) {
      e.graphics.spritePictures[static_cast<size_t>(i)].graph = base;
      for (int j = 0; j < 2; ++j) {
        AgedPicture &picture = e.graphics.partPictures[static_cast<size_t>(2 * i + j)];
        picture.name = "PART";
        picture.graph = part;
        picture.x = 150;
        picture.y = 120 + 100 * j;
        picture.age = 39;
      }
      SpriteSlot &slot = e.graphics.sprites[static_cast<size_t>(i)];
      slot.layers = 3;
      slot.layerIndex = {i, 2 * i, 2 * i + 1, -1, -1, -1, -1, -1};
      slot.x = 40 + 420 * i;
      slot.y = 20;
      e.vars.S[static_cast<size_t>(S_SPRITE_MOTION_ALPHA + i)] = 255 * 256;
    }
    const int object = graphs.FromSoftImage(Picture(300, 160, true));
    for (int i = 0; i < 2; ++i) {
      int32_t *record = &e.vars.S[static_cast<size_t>(S_OBJECTS + kObjectFields * i)];
      record[kObjectLayer] = 2;
      record[kObjectX] = 100 + 700 * i;
      record[kObjectY] = 500;
      record[kObjectAlpha] = 200;
      e.graphics.objects[static_cast<size_t>(i)].graph = object;
    }
    composeFrame(e);
    startTransition(e, 1);
  }

  // The cross-fade is held half-way, so every frame draws it.
  void Compose() {
    e.graphics.transition.counter = 160;
    composeFrame(e);
  }
};

void Register(double memcpySeconds) {
  bench::RegisterFrameMemcpy(memcpySeconds);
  benchmark::RegisterBenchmark("compose_typical_frame", [=](benchmark::State &state) {
    TypicalFrame frame;
    MeasureAgainstMemcpy(state, memcpySeconds, [&] { frame.Compose(); });
  });
  // Presenting through each path: a frame that differs everywhere from the one shown, one
  // in which one line of text (900 x 40) changed, and one that changed nothing. Frames
  // alternate so that every present sees the change it is named after.
  struct PresentCase {
    const char *name;
    PresentPath path;
    PixelRect change;  // empty: nothing changes
  };
  const PixelRect whole{0, 0, kWidth, kHeight}, line{96, 524, 900, 40};
  for (PresentCase c : {PresentCase{"sdl_present_renderer_whole", PresentPath::kRenderer, whole},
                        PresentCase{"sdl_present_renderer_line", PresentPath::kRenderer, line},
                        PresentCase{"sdl_present_surface_whole", PresentPath::kSurface, whole},
                        PresentCase{"sdl_present_surface_line", PresentPath::kSurface, line},
                        PresentCase{"sdl_present_unchanged", PresentPath::kAuto, {}}}) {
    benchmark::RegisterBenchmark(c.name, [=](benchmark::State &state) {
      if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
      TypicalFrame frame;
      frame.Compose();
      SdlBackend sdl(c.path);
      if (!sdl.Start(kWidth, kHeight, WindowSettings{})) {
        state.SkipWithError("no SDL window");
        return;
      }
      state.SetLabel(SDL_GetCurrentVideoDriver());
      Image frames[2] = {frame.platform->renderer.BackBuffer(),
                         frame.platform->renderer.BackBuffer()};
      for (int y = c.change.y; y < c.change.y + c.change.h; ++y)
        for (int x = c.change.x; x < c.change.x + c.change.w; ++x)
          frames[1].SetPixel(x, y, ~frames[1].Pixel(x, y) | 0xFF000000u);
      int shown = 0;
      sdl.Present(frames[0], whole, frame.platform->menu);
      MeasureAgainstMemcpy(state, memcpySeconds, [&] {
        shown ^= 1;
        sdl.Present(frames[shown], c.change, frame.platform->menu);
      });
    })->Iterations(120);
  }
}

}  // namespace
}  // namespace hotaru

int main(int argc, char **argv) {
  return hotaru::bench::RunAgainstFrameMemcpy(argc, argv, hotaru::Register);
}
