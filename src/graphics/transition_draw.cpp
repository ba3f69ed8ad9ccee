// A transition's frame: the captured old frame drawn over the new scene as a fade, through
// a rule image, or in shrinking columns or rows, and the counter moved on. Effects 17 and
// 18 are in transition_circles.cpp.

#include <algorithm>

#include "core/engine.h"
#include "graphics/composition.h"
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

// Effects 1-10, 14-16, 19-24; {0, 0} for the others.
CountDown CountDownOf(int effect) {
  switch (effect) {
    case 1: return {32, 0};
    case 2: return {16, 0};
    case 3: return {4, 0};
    case 5: return {16, kSoftEdge};
    case 6: return {8, kSoftEdge};
    case 7: return {4, kSoftEdge};
    case 8: return {16, kHardEdge};
    case 9: return {8, kHardEdge};
    case 10: return {4, kHardEdge};
    case 14:
    case 15:
    case 16:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24: return {0, kSoftEdge};
    default: return {0, 0};
  }
}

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
    case 1: return counter * 3;
    case 2: return counter / 2;
    case 3: return counter / 3;
    case 4: return counter / 4;
    default: return counter;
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
    case 11: return DrawWipe(e, f, Wipe::kColumns);
    case 12: return DrawWipe(e, f, Wipe::kRows);
    case 13: return DrawWipe(e, f, Wipe::kColumnsFromRight);
    case kEffectGrowingCircle:
    case kEffectShrinkingCircle: {
      TransitionState &t = e.graphics.transition;
      t.counter += e.core.CatchUpFrames + 1;
      return DrawCircle(e, effect, t.counter);
    }
    case kEffectRuleFade:
    case kEffectTimedFade: return DrawTimed(e, f);
    default: break;
  }
  const CountDown kind = CountDownOf(effect);
  if (kind.range != 0 || kind.step != 0) return DrawCountDown(e, f, effect, kind);
  // Effects 25-125 draw nothing and wait for the player to cut them short; one the player
  // cannot cut short (forced by S3) ends at once.
  return effect > kEffectLastAnimated && e.core.EffectState != 2;
}

}  // namespace

void DrawTransition(Engine &e) {
  const int effect = e.graphics.transition.effect;
  if (effect == 0) return;
  const Frame f{e.platform.renderer,    e.graphics.transition.captureGraph,
                e.core.letterboxX,      e.core.letterboxY,
                e.settings.GameWidth,   e.settings.GameHeight};
  if (DrawEffect(e, f, effect)) EndTransitionNow(e);
}

}  // namespace hotaru
