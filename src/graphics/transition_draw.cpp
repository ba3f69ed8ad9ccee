// A transition's frame: the captured old frame drawn over the new scene as a fade, through
// a rule image, or in shrinking columns or rows, and the counter moved on. Effects 17 and
// 18 are in transition_circles.cpp.

#include <algorithm>

#include "base/engine.h"
#include "graphics/composition.h"
#include "graphics/graphics_state.h"
#include "graphics/scene.h"
#include "graphics/transition.h"

namespace hotaru {
namespace {

constexpr int kSoftEdge = 64;
constexpr int kHardEdge = 1;
constexpr int kColumnWidth = 32;
constexpr int kRowHeight = 24;
constexpr int kRuleFadeStep = 17;  // per frame of effects 126 and 127, lost frames not counted

enum class Wipe { kColumns, kRows, kColumnsFromRight };

// Effects that count down from 255 by a step per frame.
struct CountDown {
  int step;   // 0: the pattern step of the speed S11
  int range;  // of the rule drawing; 0 draws a cross-fade
};

// The step of the rule-pattern effects at speeds 0-4.
constexpr int kPatternSteps[] = {8, 16, 4, 2, 1};

// By effect number: effects 1-10, 14-16 and 19-24 count down; {0, 0} for the others.
constexpr CountDown kCountDowns[kEffectLastAnimated + 1] = {
    {},               // 0
    {32, 0},          // 1
    {16, 0},          // 2
    {4, 0},           // 3
    {},               // 4
    {16, kSoftEdge},  // 5
    {8, kSoftEdge},   // 6
    {4, kSoftEdge},   // 7
    {16, kHardEdge},  // 8
    {8, kHardEdge},   // 9
    {4, kHardEdge},   // 10 plus 8 per lost frame
    {},               // 11
    {},               // 12
    {},               // 13
    {0, kSoftEdge},   // 14
    {0, kSoftEdge},   // 15
    {0, kSoftEdge},   // 16
    {},               // 17
    {},               // 18
    {0, kSoftEdge},   // 19
    {0, kSoftEdge},   // 20
    {0, kSoftEdge},   // 21
    {0, kSoftEdge},   // 22
    {0, kSoftEdge},   // 23
    {0, kSoftEdge},   // 24
};

struct Frame {
  Renderer &r;
  int capture;
  int ox, oy;  // the screen origin: the old frame is not shaken
  int width, height;
};

// true when the counter ran out: that frame is drawn with 0 and the transition ends.
bool DrawCountDown(Engine &e, const Frame &f, int effect, CountDown kind) {
  TransitionState &t = e.graphics.transition;
  const int lost = e.core.CatchUpFrames;
  if (effect == 10) {
    t.counter -= 4 * (lost + 1) + 4 * lost;  // lost frames count double
  } else {
    const int step = kind.step != 0 ? kind.step : kPatternSteps[TransitionSpeed(e)];
    t.counter -= step * (lost + 1);
  }
  const bool ended = t.counter < 0;
  if (ended) t.counter = 0;
  if (kind.range == 0) {
    f.r.SetBlendAlpha(t.counter);
    f.r.Draw(f.ox, f.oy, f.capture, false);
  } else {
    f.r.DrawThroughRule(f.ox, f.oy, f.capture, false, t.ruleGraph, 255 - t.counter, kind.range);
  }
  return ended;
}

// v counts frames, scaled by the speed S11.
int WipePosition(Engine &e, int counter) {
  switch (TransitionSpeed(e)) {
    case 1:
      return counter * 3;
    case 2:
      return counter / 2;
    case 3:
      return counter / 3;
    case 4:
      return counter / 4;
    default:
      return counter;
  }
}

// Each column (or row) of the old frame narrows from its far side once v has passed its
// index; the first one starts at once, each next one a frame later.
bool DrawWipe(Engine &e, const Frame &f, Wipe wipe) {
  TransitionState &t = e.graphics.transition;
  t.counter += e.core.CatchUpFrames + 1;
  int v = WipePosition(e, t.counter);
  const int band = wipe == Wipe::kRows ? kRowHeight : kColumnWidth;
  // Rows end by the screen's width too, as columns do.
  const int last = f.width / band + band;
  const bool ended = v > last;
  if (ended) v = last - 1;
  const int bands = wipe == Wipe::kRows ? f.height / band : f.width / band;
  for (int j = 0; j < bands; ++j) {
    const int size = std::min(band, band - v + j);
    if (size <= 0) continue;
    switch (wipe) {
      case Wipe::kColumns:
        f.r.DrawRect(f.ox + j * band, f.oy, j * band, 0, size, f.height, f.capture, false, false);
        break;
      case Wipe::kRows:
        f.r.DrawRect(f.ox, f.oy + j * band, 0, j * band, f.width, size, f.capture, false, false);
        break;
      case Wipe::kColumnsFromRight: {
        const int x = f.width - size - j * band;
        f.r.DrawRect(f.ox + x, f.oy, x, 0, size, f.height, f.capture, false, false);
        break;
      }
    }
  }
  return ended;
}

// Effects 126 and 127 run for a duration in milliseconds: 17 less each frame.
bool DrawTimed(Engine &e, const Frame &f) {
  TransitionState &t = e.graphics.transition;
  if (t.counter != 0) t.counter -= kRuleFadeStep;
  const bool ended = t.counter <= 0;
  if (ended) t.counter = 0;
  const int left = t.duration > 0 ? static_cast<int>(int64_t{t.counter} * 255 / t.duration) : 0;
  if (t.effect == kEffectRuleFade) {
    f.r.DrawThroughRule(f.ox, f.oy, f.capture, false, t.ruleGraph, 255 - left, kSoftEdge);
  } else {
    f.r.SetBlendAlpha(left);
    f.r.Draw(f.ox, f.oy, f.capture, false);
  }
  return ended;
}

bool DrawEffect(Engine &e, const Frame &f, int effect) {
  switch (effect) {
    case 11:
      return DrawWipe(e, f, Wipe::kColumns);
    case 12:
      return DrawWipe(e, f, Wipe::kRows);
    case 13:
      return DrawWipe(e, f, Wipe::kColumnsFromRight);
    case kEffectGrowingCircle:
    case kEffectShrinkingCircle: {
      TransitionState &t = e.graphics.transition;
      t.counter += e.core.CatchUpFrames + 1;
      return DrawCircle(e, effect, t.counter);
    }
    case kEffectRuleFade:
    case kEffectTimedFade:
      return DrawTimed(e, f);
    default:
      break;
  }
  if (effect <= kEffectLastAnimated) {
    const CountDown kind = kCountDowns[effect];
    if (kind.range != 0 || kind.step != 0) return DrawCountDown(e, f, effect, kind);
  }
  // Effects 25-125 draw nothing and wait for the player to cut them short; one the player
  // cannot cut short (forced by S3) ends at once.
  return effect > kEffectLastAnimated && e.core.EffectState != 2;
}

}  // namespace

void DrawTransition(Engine &e) {
  const int effect = e.graphics.transition.effect;
  if (effect == 0) return;
  const Frame f{e.platform.renderer,  e.graphics.transition.captureGraph,
                e.core.letterboxX,    e.core.letterboxY,
                e.settings.GameWidth, e.settings.GameHeight};
  if (DrawEffect(e, f, effect)) EndTransitionNow(e);
}

}  // namespace hotaru
