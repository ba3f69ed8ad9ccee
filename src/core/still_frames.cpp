#include "core/still_frames.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "core/engine_records.h"
#include "core/frame_composition.h"
#include "core/player_overlay.h"
#include "panel/panel.h"
#include "sound/sound.h"
#include "system/system.h"
#include "text/message_text.h"
#include "text/message_window.h"

namespace hotaru {
namespace {

constexpr int kFramesPerSecond = 60;
// A sleeping loop still wakes once a second, so nothing it did not foresee waits longer.
constexpr int kMostFramesAsleep = kFramesPerSecond;

bool InputHeld(const Engine &e) {
  const InputState &input = e.platform.input;
  if (input.buttons != 0) return true;
  if (input.pad.heldDirections != 0 || input.pad.stickDirections != 0)
    return true;  // a held hop repeats
  return std::any_of(input.keys.begin(), input.keys.end(), [](uint8_t k) { return k != 0; });
}

bool WaitingForClick(const CoreState &c) {
  return c.WaitState == WS_CLICK || c.WaitState == WS_CLICK_TEXT;
}

// The mark's area clipped to the back buffer, as x, y, width and height.
std::array<int, 4> MarkAreaOnScreen(const Engine &e) {
  const Image &back = e.platform.renderer.BackBuffer();
  const auto [x, y, width, height] = ClickMarkArea(e);
  // In 64 bits: the place comes from script values and may lie anywhere.
  auto clip = [](int64_t at, int64_t limit) {
    return static_cast<int>(std::clamp<int64_t>(at, 0, limit));
  };
  const int x0 = clip(x, back.width), x1 = clip(int64_t{x} + width, back.width);
  const int y0 = clip(y, back.height), y1 = clip(int64_t{y} + height, back.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Keeps the mark's area of a settled screen as the composition left it for the mark frame
// it drew; `sameScreen`: the screen around the mark is the one the kept areas came from.
void KeepMarkPatch(Engine &e, bool sameScreen) {
  CoreState &c = e.core;
  const int frame = e.window.shownMarkFrame;
  const std::array<int, 4> area = MarkAreaOnScreen(e);
  if (!sameScreen || area != c.markArea) {
    c.markPatches.clear();
    c.markArea = area;
  }
  if (frame < 0 || area[2] == 0 || area[3] == 0) return;
  if (c.markPatches.size() <= static_cast<size_t>(frame))
    c.markPatches.resize(static_cast<size_t>(frame) + 1);
  const Image &back = e.platform.renderer.BackBuffer();
  const size_t rowBytes = static_cast<size_t>(area[2]) * back.bytesPerPixel;
  std::vector<uint8_t> &patch = c.markPatches[static_cast<size_t>(frame)];
  patch.resize(rowBytes * static_cast<size_t>(area[3]));
  for (int row = 0; row < area[3]; ++row)
    std::memcpy(patch.data() + rowBytes * static_cast<size_t>(row),
                back.Row(area[1] + row) + static_cast<size_t>(area[0]) * back.bytesPerPixel,
                rowBytes);
}

// Copies back the mark's area of the mark frame to draw; false when it was not kept.
bool CopyMarkPatch(Engine &e) {
  const CoreState &c = e.core;
  const int frame = ClickMarkFrameToDraw(e);
  if (frame < 0 || static_cast<size_t>(frame) >= c.markPatches.size() ||
      c.markPatches[static_cast<size_t>(frame)].empty() || MarkAreaOnScreen(e) != c.markArea)
    return false;
  const std::array<int, 4> &area = c.markArea;
  Image &back =
      e.platform.renderer.BackBufferForWriting(PixelRect{area[0], area[1], area[2], area[3]});
  const size_t rowBytes = static_cast<size_t>(area[2]) * back.bytesPerPixel;
  const std::vector<uint8_t> &patch = c.markPatches[static_cast<size_t>(frame)];
  for (int row = 0; row < area[3]; ++row)
    std::memcpy(back.Row(area[1] + row) + static_cast<size_t>(area[0]) * back.bytesPerPixel,
                patch.data() + rowBytes * static_cast<size_t>(row), rowBytes);
  return true;
}

}  // namespace

bool ScreenSettled(const Engine &e) {
  const CoreState &c = e.core;
  if (c.GameMode != GM_SCRIPT || c.SystemScreen != SS_NONE || c.previousSystemScreen != SS_NONE)
    return false;
  if (c.EffectState != 0 || c.SkipMode || c.AutoMode || GameState(e, S_CLICK_LOCK) != 0)
    return false;
  if (c.WaitTimerMs <= 0 && !WaitingForClick(c)) return false;
  const GraphicsState &g = e.graphics;
  if (g.movieGraph != -1 || g.transition.effect != 0 || g.shake.type != 0 ||
      g.shake.stepsLeft != 0 || GameState(e, S_ZOOM_FRAMES) > 0)
    return false;
  if (ConfirmPanelOpen(e) || e.system.menu.kind != 0 || PlayerToolsShown(e)) return false;
  return !IsTextAppearing(e) && !IsWindowFading(e) && !QuickButtonsGrowing(e);
}

bool LogicQuiet(const Engine &e) {
  const CoreState &c = e.core;
  if (c.WaitTimerMs > 0) return true;  // the frame only counts the wait down
  return c.GameMode == GM_SCRIPT && c.SystemScreen == SS_NONE && c.EffectState == 0 &&
         WaitingForClick(c) && !c.SkipMode && !c.AutoMode && !IsTextAppearing(e);
}

bool TakeNoInput(Engine &e) {
  const uint32_t events = e.platform.input.events;
  const bool none = events == e.core.inputEventsSeen && !InputHeld(e);
  e.core.inputEventsSeen = events;
  return none;
}

void ComposeOrKeepFrame(Engine &e, bool quietWithoutInput) {
  CoreState &c = e.core;
  const bool settled = c.keepStillFrames && ScreenSettled(e);
  const bool sameScreen = settled && quietWithoutInput && c.lastFrameSettled;
  c.frameKept = sameScreen && !ClickMarkChanged(e);
  if (c.frameKept || (sameScreen && CopyMarkPatch(e))) {
    KeepClickMarkFrame(e);
    c.CatchUpFrames = 0;  // as a composition leaves it
  } else {
    composeFrame(e);
    if (settled) KeepMarkPatch(e, sameScreen);
  }
  c.lastFrameSettled = settled;
}

int FramesToSleep(const Engine &e) {
  const CoreState &c = e.core;
  // Replayed input names presented frames, which a sleep would leave out.
  if (!c.keepStillFrames || !c.lastFrameSettled || c.WaitTimerMs > 0 || !LogicQuiet(e) ||
      InputHeld(e) || e.platform.ReplayPending())
    return 0;
  int frames = std::min(kMostFramesAsleep, ClickMarkFramesUnchanged(e));
  frames = std::min(frames, SoundFramesUntilDue(e) - 1);
  return std::max(0, frames);
}

void SleepThroughStillFrames(Engine &e) {
  const int frames = FramesToSleep(e);
  if (frames == 0) return;
  Platform &p = e.platform;
  const int64_t start = p.NowMs();
  // Rounded up, so that a sleep that is not cut short covers every frame it was meant to.
  p.WaitForInput((frames * 1000 + kFramesPerSecond - 1) / kFramesPerSecond);
  const int64_t slept = (p.NowMs() - start) * kFramesPerSecond / 1000;
  for (int64_t i = 0; i < std::min<int64_t>(slept, frames); ++i) {
    KeepClickMarkFrame(e);
    ++e.core.FrameCounter;
  }
}

}  // namespace hotaru
