#include "core/frame_loop.h"

#include "base/engine.h"
#include "core/engine_records.h"
#include "core/frame_composition.h"
#include "core/input_dispatch.h"
#include "core/player_overlay.h"
#include "core/script_watch.h"
#include "core/still_frames.h"
#include "panel/panel.h"
#include "sound/sound.h"
#include "system/system.h"
#include "text/message_window.h"
#include "text/page_text.h"

namespace hotaru {
namespace {

constexpr int kFrameMs = 16;

// Measures the frame begun at FrameStartMs and presents it.
void EndFrame(Engine &e) {
  const int64_t workMs = e.platform.NowMs() - e.core.FrameStartMs;
  e.core.CatchUpFrames = CatchUpFramesFor(workMs);
  e.tools.frameMs = workMs;
  PresentFrame(e, e.core.frameKept);
}

// A frame composed outside the loop's own: the next may not keep its picture.
void ComposeWholeFrame(Engine &e) {
  composeFrame(e);
  e.core.lastFrameSettled = false;
  e.core.frameKept = false;
}

void RunScreenOrMode(Engine &e) {
  CoreState &c = e.core;
  if (c.SystemScreen == SS_NONE && c.previousSystemScreen != SS_NONE) updateQuickButtons(e);
  c.previousSystemScreen = c.SystemScreen;
  ScreenRow(e).frame(e);
}

}  // namespace

int CatchUpFramesFor(int64_t elapsedMs) {
  if (elapsedMs <= 15) return 0;
  int64_t periods = elapsedMs / kFrameMs;
  return periods > 8 ? 0 : static_cast<int>(periods);
}

void RunFrameLogic(Engine &e) {
  CoreState &c = e.core;
  const bool quietWithoutInput = c.keepStillFrames && TakeNoInput(e) && LogicQuiet(e);
  if (DispatchInput(e) == 0) {
    SoundFrame(e);
    if (c.WaitTimerMs > 0) {
      c.WaitTimerMs -= kFrameMs + kFrameMs * c.CatchUpFrames;
      if (c.WaitTimerMs < 0) c.WaitTimerMs = 0;
    } else if (c.EffectState == 0 && !ConfirmPanelOpen(e)) {
      RunScreenOrMode(e);
    }
  }
  SendShownPage(e);
  ComposeOrKeepFrame(e, quietWithoutInput);
}

bool RunOneFrame(Engine &e) {
  // Between frames no command is half done, so a reloaded script can take over here.
  LookAtWatchedSources(e);
  e.core.FrameStartMs = e.platform.NowMs();
  RunFrameLogic(e);
  if (e.platform.ProcessMessages() == -1) return false;
  EndFrame(e);
  ++e.core.FrameCounter;
  return !e.platform.FrameLimitReached();
}

void RunFrameLoop(Engine &e) {
  while (e.core.QuitRequested == 0 && RunOneFrame(e)) SleepThroughStillFrames(e);
}

int RunModalFrameNow(Engine &e) {
  e.core.FrameStartMs = e.platform.NowMs();
  DispatchInput(e);
  SoundFrame(e);
  ComposeWholeFrame(e);
  EndFrame(e);
  return e.core.CatchUpFrames;
}

void RunEffectFrames(Engine &e) {
  while (e.core.EffectState != 0) {
    SoundFrame(e);
    ComposeWholeFrame(e);
    if (e.platform.ProcessMessages() == -1) {
      e.core.QuitRequested = 1;
      return;
    }
    PresentFrame(e, false);
    ++e.core.FrameCounter;
  }
}

}  // namespace hotaru
