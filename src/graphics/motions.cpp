// The blocking motions of layout sprites (IN_SPR, OUT_SPR, MOV_SPR) and of objects
// (OBJ_IN, OBJ_OUT, OBJ_MOV): they run whole frames until the motion is done. A frame that
// lost frames moves the motion on by as many steps, and the last step lands exactly on the
// target, also when the window is closed before the motion is done.

#include "base/engine.h"
#include "graphics/graphics_state.h"
#include "graphics/scene.h"
#include "graphics/scene_values.h"

namespace hotaru {
namespace {

enum MotionKind : int { kIn = 0, kOut = 1, kMove = 2 };

constexpr int kFixedOne = 256;
constexpr int kFrameMs = 16;
constexpr int kHurriedFrameMs = 64;  // skipping makes a motion four times as fast

// Alpha 0-255 at step l of n.
int StepAlpha(int kind, int l, int n) {
  switch (kind) {
    case kIn:
      return (l + 1) * 255 / n;
    case kOut:
      return (n - l) * 255 / n;
    default:
      return 255;
  }
}

// Runs the n steps of a motion from start towards end in whole pixels; place(x, y, alpha)
// shows step l before its frame. Every step lies between start and end.
template <typename Place>
void RunSteps(Engine &e, int kind, int n, int startX, int startY, int endX, int endY, Place place) {
  const int64_t dx = (int64_t{endX} - startX) / n, dy = (int64_t{endY} - startY) / n;
  e.core.CatchUpFrames = 0;
  for (int l = 0; l < n && !e.platform.input.closeRequested;) {
    place(static_cast<int>(startX + dx * l), static_cast<int>(startY + dy * l),
          StepAlpha(kind, l, n));
    l += 1 + RunModalFrame(e);
  }
}

}  // namespace

void MoveSprite(Engine &e, int kind, int slot, int timeMs, int x, int y) {
  if (slot < 0 || slot >= kLayoutSprites || kind < kIn || kind > kMove) return;
  int32_t &alpha = GameState(e, S_SPRITE_MOTION_ALPHA + slot);
  int32_t &offsetX = GameState(e, S_SPRITE_MOTION_X + slot);
  int32_t &offsetY = GameState(e, S_SPRITE_MOTION_Y + slot);
  int startX = x, startY = y, endX = 0, endY = 0;
  if (kind == kIn) {
    offsetX = x * kFixedOne;
    offsetY = y * kFixedOne;
  } else {
    startX = offsetX >> 8;
    startY = offsetY >> 8;
    endX = x;
    endY = y;
  }
  const int n = timeMs / (e.core.SkipMode ? kHurriedFrameMs : kFrameMs);
  if (n > 0)
    RunSteps(e, kind, n, startX, startY, endX, endY, [&](int px, int py, int a) {
      offsetX = px * kFixedOne;
      offsetY = py * kFixedOne;
      alpha = a * kFixedOne;
    });
  offsetX = endX * kFixedOne;
  offsetY = endY * kFixedOne;
  alpha = kind == kOut ? 0 : 255 * kFixedOne;
}

void MoveObject(Engine &e, int kind, int object, int timeMs, int x, int y, int) {
  if (object < 0 || object >= kSceneObjects || kind < kIn || kind > kMove) return;
  int32_t &objectX = ObjectField(e, object, kObjectX);
  int32_t &objectY = ObjectField(e, object, kObjectY);
  int32_t &alpha = ObjectField(e, object, kObjectAlpha);
  int startX = objectX, startY = objectY, endX = x, endY = y;
  if (kind == kIn) {
    startX = x;
    startY = y;
    endX = objectX;
    endY = objectY;
  }
  const bool hurried = e.core.SkipMode || e.vars.G[PS_QUICK_EFFECTS] != 0;
  const int n = timeMs / (hurried ? kHurriedFrameMs : kFrameMs);
  if (n > 0)
    RunSteps(e, kind, n, startX, startY, endX, endY, [&](int px, int py, int a) {
      objectX = px;
      objectY = py;
      alpha = a;
    });
  objectX = endX;
  objectY = endY;
  alpha = kind == kOut ? 0 : 255;
}

}  // namespace hotaru
