// The message window fading in (WIN_OPEN) and out (WIN_CLOSE). The window-shown flag is
// S14, which TW_SET also writes and a saved game keeps.

#include "base/engine.h"
#include "text/message_window.h"
#include "text/window_drawing.h"
#include "text/window_state.h"

namespace hotaru {
namespace {

// Fades last the time divided by the display's refresh rate, in frames.
int FadeFrames(const Engine &e, int timeMs) {
  return timeMs / RefreshDivisor(e);
}

int32_t &Shown(Engine &e) {
  return GameState(e, S_WINDOW_SETTING);
}

}  // namespace

void WindowFadeIn(Engine &e, int timeMs) {
  if (Shown(e) != 0) return;
  WindowFade &f = e.window.fade;
  if (f.framesLeft == 0) f.value = 0;  // a window that is not fading is wholly hidden
  const int frames = FadeFrames(e, timeMs);
  if (frames < 2 || e.core.SkipMode) {
    f.value = kFadeFull;
    f.framesLeft = 0;
    Shown(e) = 1;
    return;
  }
  f.step = (kFadeFull - f.value) / frames;
  f.target = kFadeFull;
  f.framesLeft = frames;
}

void WindowFadeOut(Engine &e, int timeMs) {
  WindowFade &f = e.window.fade;
  if (Shown(e) == 0 && f.framesLeft == 0) return;
  if (f.framesLeft == 0) f.value = kFadeFull;  // shown, whatever TW_SET left behind
  Shown(e) = 0;
  const int frames = FadeFrames(e, timeMs);
  if (frames < 2 || e.core.SkipMode) {
    f.value = 0;
    f.framesLeft = 0;
    return;
  }
  f.step = -f.value / frames;
  f.target = 0;
  f.framesLeft = frames;
}

bool IsWindowFading(const Engine &e) {
  return e.window.fade.framesLeft > 0;
}

void AdvanceWindowFade(Engine &e) {
  WindowFade &f = e.window.fade;
  if (f.framesLeft <= 0) return;
  f.value += f.step;
  if (--f.framesLeft > 0) return;
  f.value = f.target;
  if (f.target == kFadeFull) Shown(e) = 1;
}

}  // namespace hotaru
