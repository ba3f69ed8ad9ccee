// The screen shake: an offset that alternates (or jumps at random) and fades out over its
// steps, three frames to a step.

#include "base/engine.h"
#include "base/random.h"
#include "graphics/composition.h"
#include "graphics/graphics_state.h"
#include "graphics/scene.h"

namespace hotaru {
namespace {

constexpr int kFramesPerStep = 3;

// amplitude x stepsLeft / total: the shake dies down as its steps run out.
int Faded(const ShakeState &s, int amplitude) {
  return s.totalSteps > 0 ? amplitude * s.stepsLeft / s.totalSteps : 0;
}

int RandomAmplitude(Engine &e, int amplitude) {
  if (amplitude <= 0) return 0;
  return NextRandom(e) % (2 * amplitude) - amplitude;
}

}  // namespace

void StartShake(Engine &e, int type, int amplitude, int steps) {
  ShakeState &s = e.graphics.shake;
  s.type = type;
  s.amplitude = amplitude;
  s.stepsLeft = steps;
  s.totalSteps = steps;
  s.subCounter = 0;
  e.core.EffectState = 1;
}

void AdvanceShake(Engine &e) {
  ShakeState &s = e.graphics.shake;
  const int sign = s.stepsLeft % 2 != 0 ? -1 : 1;
  switch (s.type) {
    case 1:
      s.offsetX = sign * Faded(s, s.amplitude);
      break;
    case 2:
      s.offsetY = sign * Faded(s, s.amplitude);
      break;
    case 3:
      s.offsetX = Faded(s, RandomAmplitude(e, s.amplitude));
      s.offsetY = Faded(s, RandomAmplitude(e, s.amplitude));
      break;
    default:
      break;
  }
  if (s.stepsLeft <= 0) return;
  if (s.subCounter + 1 < kFramesPerStep) {
    ++s.subCounter;
    return;
  }
  s.subCounter = 0;
  if (--s.stepsLeft == 0) {
    s.type = 0;
    e.core.EffectState = 0;
  }
}

SceneOrigin ShakenOrigin(const Engine &e) {
  return {e.core.letterboxX + e.graphics.shake.offsetX,
          e.core.letterboxY + e.graphics.shake.offsetY};
}

ScreenOffset ShakeOffset(const Engine &e) {
  return {e.graphics.shake.offsetX, e.graphics.shake.offsetY};
}

}  // namespace hotaru
