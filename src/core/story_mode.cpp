#include "core/story_mode.h"

#include "base/engine.h"
#include "core/frame_loop.h"
#include "interpreter/interpreter.h"
#include "sound/sound.h"
#include "system/system_commands.h"
#include "text/backlog.h"
#include "text/message_text.h"
#include "text/message_window.h"

namespace hotaru {
namespace {

constexpr int kScriptBudgetMs = 10;

bool PointerInGame(const Engine &e) {
  return e.core.MouseX >= 0 && e.core.MouseY >= 0 && e.core.MouseX < e.settings.GameWidth &&
         e.core.MouseY < e.settings.GameHeight;
}

void RunInterpreter(Engine &e) {
  int records = 0;
  for (;;) {
    int result = ScriptStep(e, 0);
    ++records;
    while (e.core.RepeatStep) {
      e.core.RepeatStep = 0;
      ScriptStep(e, 0);
      ++records;
    }
    if (e.core.EffectState != 0 || result == 1) return;
    if (e.platform.NowMs() > e.core.FrameStartMs + kScriptBudgetMs) return;
    if (e.platform.headless() && records >= kHeadlessRecordsPerFrame) return;
  }
}

void RunScriptOrItsWait(Engine &e) {
  CoreState &c = e.core;
  if (c.SkipMode) {
    if (c.WaitState == WS_CLICK_TEXT) {
      FinishPage(e);
      c.WaitState = WS_RUN;
    } else if (c.WaitState == WS_CLICK) {
      c.WaitState = WS_RUN;
    }
  }
  switch (c.WaitState) {
    case WS_RUN:
      RunInterpreter(e);
      break;
    case WS_CLICK_TEXT:
    case WS_CLICK:
      if (c.AutoMode && c.AutoCountdown > 0) {
        --c.AutoCountdown;
        // Auto-advance waits for the voice to end.
        if (c.AutoCountdown == 0 && IsVoicePlaying(e)) c.AutoCountdown = 1;
        if (c.AutoCountdown == 0) {
          if (c.WaitState == WS_CLICK_TEXT) FinishPage(e);
          c.WaitState = WS_RUN;
        }
      }
      break;
    case WS_VOICE:
      if (!IsVoicePlaying(e)) c.WaitState = WS_RUN;
      break;
    case WS_SE:
      if (!IsSePlaying(e)) c.WaitState = WS_RUN;
      break;
    case WS_VOICE_SE:
      if (!IsVoicePlaying(e) && !IsSePlaying(e)) c.WaitState = WS_RUN;
      break;
    default:
      break;
  }
}

}  // namespace

void RunScriptFrame(Engine &e) {
  RunScriptOrItsWait(e);
  updateMessage(e);
}

bool AdvanceScript(Engine &e, int buttons) {
  if ((buttons & kMouseLeft) == 0) return false;
  CoreState &c = e.core;
  switch (c.WaitState) {
    case WS_RUN:
      FinishText(e);
      break;
    case WS_CLICK_TEXT:
      FinishPage(e);
      c.WaitState = WS_RUN;
      break;
    case WS_CLICK:
      c.WaitState = WS_RUN;
      break;
    default:
      return false;
  }
  return true;
}

bool PressInScript(Engine &e, int buttons) {
  CoreState &c = e.core;
  if (!PointerInGame(e)) return false;
  if (c.SkipMode) {
    c.SkipMode = false;
    updateQuickButtons(e);
    return true;
  }
  if (c.AutoMode) {
    c.AutoMode = false;
    updateQuickButtons(e);
    return true;
  }
  if (clickQuickButton(e)) return true;
  return AdvanceScript(e, buttons);
}

void StopVoiceOnAdvance(Engine &e) {
  if (e.vars.G[PS_CLICK_KEEPS_VOICE] == 0) StopVoice(e);
}

bool WheelOverStory(Engine &e, int delta) {
  if (!PointerInGame(e)) return false;
  CoreState &c = e.core;
  if (delta < 0) {
    StopVoiceOnAdvance(e);
    if (c.WaitState == WS_CLICK_TEXT) {
      FinishPage(e);
      c.WaitState = WS_RUN;
    } else if (c.WaitState == WS_CLICK) {
      c.WaitState = WS_RUN;
    } else if (c.WaitState == WS_RUN && IsTextAppearing(e)) {
      FinishText(e);
    }
    return true;
  }
  if (IsTextAppearing(e)) return true;
  FinishText(e);
  if (e.vars.G[PS_WHEEL_OPENS_BACKLOG] != 0) {
    OpenFullBacklog(e);
  } else {
    OpenWindowBacklog(e);
  }
  return true;
}

}  // namespace hotaru
