// Effects 17 and 18: the old frame outside a growing circle, or inside a shrinking one,
// about the middle of the screen. The circle is walked one eighth at a time (midpoint
// steps) and drawn as one-pixel rows of the captured frame.

#include <algorithm>

#include "base/engine.h"
#include "graphics/graphics_state.h"
#include "graphics/transition.h"

namespace hotaru {
namespace {

// Radius growth per frame at the speeds S11 = 0-4.
constexpr int kRadiusSteps[] = {20, 40, 10, 5, 3};

struct CircleFrame {
  Renderer &r;
  int capture;
  int ox, oy;
  int width, cx, cy;
  bool inside;  // effect 18: the old frame inside the circle
};

void DrawRow(const CircleFrame &f, int row, int x, int width) {
  if (width > 0) f.r.DrawRect(f.ox + x, f.oy + row, x, row, width, 1, f.capture, false, false);
}

// Row `row` of the circle, whose half width there is `half`.
void DrawCircleRow(const CircleFrame &f, int row, int half) {
  const int s = std::min(half, f.cx);
  if (f.inside) {
    DrawRow(f, row, f.cx - s, 2 * s);
  } else {
    DrawRow(f, row, 0, f.cx - s);
    DrawRow(f, row, f.width - (f.cx - s), f.cx - s);
  }
}

// The midpoint walk over one eighth of the circle; each step gives the half widths of
// four rows by symmetry.
void WalkCircle(const CircleFrame &f, int radius) {
  int x = radius, y = 0, d = radius;
  while (y <= x) {
    if (y <= f.cy) {
      DrawCircleRow(f, f.cy - y, x);
      DrawCircleRow(f, f.cy + y, x);
    }
    if (x <= f.cy) {
      DrawCircleRow(f, f.cy - x, y);
      DrawCircleRow(f, f.cy + x, y);
    }
    d -= 2 * y - 1;
    ++y;
    if (d < 0) {
      d += 2 * (x - 1);
      --x;
    }
  }
}

}  // namespace

bool DrawCircle(Engine &e, int effect, int counter) {
  const int w = e.settings.GameWidth, h = e.settings.GameHeight;
  const CircleFrame f{e.platform.renderer,
                      e.graphics.transition.captureGraph,
                      e.core.letterboxX,
                      e.core.letterboxY,
                      w,
                      w / 2,
                      h / 2,
                      effect == kEffectShrinkingCircle};
  const int largest = w * 3 / 5;
  const int grown = kRadiusSteps[TransitionSpeed(e)] * counter;
  if (grown > largest) return true;
  if (f.inside) {
    WalkCircle(f, largest - grown);
    return false;
  }
  if (f.cy - grown > 0) {
    f.r.DrawRect(f.ox, f.oy, 0, 0, w, f.cy - grown, f.capture, false, false);
    const int below = f.cy + grown + 1;
    f.r.DrawRect(f.ox, f.oy + below, 0, below, w, h - below, f.capture, false, false);
  }
  WalkCircle(f, grown);
  return false;
}

}  // namespace hotaru
