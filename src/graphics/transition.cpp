// Starting and ending transitions: the capture of the old frame, the rule pictures of
// MASK and MFADE, and waiting for an effect to end.

#include <string>

#include "base/engine.h"
#include "graphics/graphics_state.h"
#include "graphics/picture_loading.h"
#include "graphics/scene.h"
#include "graphics/transition.h"
#include "resources/archives.h"

namespace hotaru {
namespace {

constexpr int kNoTransition = -1;
constexpr int kFullCounter = 255;

int32_t &S(Engine &e, int index) {
  return GameState(e, index);
}

// The last composed frame (the logical screen part of the back buffer) into the capture
// graph. A graph lost with the drawing device is made again.
void CaptureFrame(Engine &e) {
  int &capture = e.graphics.transition.captureGraph;
  const int w = e.settings.GameWidth, h = e.settings.GameHeight;
  const int ox = e.core.letterboxX, oy = e.core.letterboxY;
  Renderer &r = e.platform.renderer;
  if (capture == -1) capture = e.platform.graphs.MakeEmpty(w, h);
  if (r.CopyScreen(ox, oy, ox + w, oy + h, capture) == 0) return;
  e.platform.graphs.Delete(capture);
  capture = e.platform.graphs.MakeEmpty(w, h);
  r.CopyScreen(ox, oy, ox + w, oy + h, capture);
}

// A forced transition (S3) holds the interpreter as a movie does, so no click cuts it short.
int EffectStateFor(Engine &e) {
  return 2 - S(e, S_FORCE_EFFECTS);
}

// Rule patterns that the effects 14-24 dissolve through, by effect number.
int PatternOfEffect(int effect) {
  switch (effect) {
    case 14:
    case 16:
      return 1;
    case 15:
      return 0;
    case 19:
      return 2;
    case 20:
      return 3;
    case 21:
      return 5;
    case 22:
      return 8;
    case 23:
      return 9;
    case 24:
      return 7;
    default:
      return -1;
  }
}

// Wipes and circles count their frames up from 0; every other effect counts down from 255.
bool CountsUp(int effect) {
  return effect == 11 || effect == 12 || effect == 13 || effect == kEffectGrowingCircle ||
         effect == kEffectShrinkingCircle;
}

}  // namespace

int TransitionSpeed(const Engine &e) {
  const int speed = GameState(e, S_TRANSITION_SPEED);
  return speed >= 0 && speed <= 4 ? speed : 0;
}

void startTransition(Engine &e, int effect) {
  CoreState &c = e.core;
  TransitionState &t = e.graphics.transition;
  if (effect == kEffectInstant) {
    c.RepeatStep = 0;
    return;
  }
  if (effect <= kNoTransition) return;
  const bool quick = c.SkipMode || e.vars.G[PS_QUICK_EFFECTS] != 0;
  if (quick && S(e, S_FORCE_EFFECTS) == 0) return;
  S(e, S_TRANSITION_SKIPPED) = 0;
  if (!c.RepeatStep) CaptureFrame(e);
  if (effect == kEffectCapture) {
    c.RepeatStep = 1;
    return;
  }
  c.RepeatStep = 0;
  if (effect > kEffectTimedFade) {
    // A byte above 127 is a cross-fade of (effect - 127) x 100 ms.
    t.effect = kEffectTimedFade;
    t.counter = effect * 100 - kEffectTimedFade * 100;
    t.duration = t.counter;
  } else {
    t.effect = effect;
    t.counter = CountsUp(effect) ? 0 : kFullCounter;
    const int pattern = PatternOfEffect(effect);
    if (pattern >= 0) {
      BuildRulePattern(e, pattern);
      ReplaceRuleGraph(e);
    }
  }
  c.EffectState = EffectStateFor(e);
}

void EndTransitionNow(Engine &e) {
  TransitionState &t = e.graphics.transition;
  t.effect = 0;
  e.core.EffectState = 0;
  e.platform.graphs.Delete(t.captureGraph);
  t.captureGraph = -1;
  S(e, S_TRANSITION_SPEED) = 0;
}

void SetRulePicture(Engine &e, std::string_view name) {
  TransitionState &t = e.graphics.transition;
  t.ruleName = std::string(name);
  e.platform.softImages.Delete(t.ruleSoftImage);
  t.ruleSoftImage = -1;
  // Without a name the rule graph stays: effects go on using the last rule.
  if (name.empty()) return;
  t.ruleSoftImage = LoadPicture(e, name);
  ReplaceRuleGraph(e);
}

void MakeRulePattern(Engine &e, int pattern) {
  BuildRulePattern(e, pattern);
  ReplaceRuleGraph(e);
}

// MFADE starts from the frame an earlier capture (effect 0) kept; nothing is captured here.
void RuleFade(Engine &e, int timeMs, std::string_view name) {
  if (e.core.SkipMode) return;
  SetRulePicture(e, name);
  TransitionState &t = e.graphics.transition;
  t.effect = kEffectRuleFade;
  t.counter = timeMs;
  t.duration = timeMs;
  e.core.EffectState = EffectStateFor(e);
}

}  // namespace hotaru
