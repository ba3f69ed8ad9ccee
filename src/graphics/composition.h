#pragma once
// The pieces of the frame composition, shared by its files: the scene's layers in drawing
// order, the shake, and the running transition.

#include <algorithm>
#include <cstdint>

#include "graphics/scene_values.h"

namespace hotaru {

struct Engine;

// Positions come from script values and may lie far off the screen; the renderer clips
// them, but their sums must still fit its int arguments.
inline int ScreenCoordinate(int64_t v) {
  constexpr int64_t kLimit = int64_t{1} << 30;
  return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}

// The top-left corner of the logical screen in the back buffer plus this frame's shake.
struct SceneOrigin {
  int x = 0;
  int y = 0;
};
SceneOrigin ShakenOrigin(const Engine &e);

// Works out this frame's shake offset and counts the shake down by one frame.
void AdvanceShake(Engine &e);

// The background (or its zoom, whose motion advances a frame), then with overlay layer 1
// the overlay picture, then the objects of layer 1.
void DrawBackgroundLayers(Engine &e);
// The overlay picture at the shaken origin, drawn with the blend at 255.
void DrawOverlayPicture(Engine &e);
// Layout sprites in the order S50 gives, or the characters in index order.
void DrawSprites(Engine &e);

// Draws the captured old frame over the frame composed so far and advances the running
// transition; it ends in the frame in which its counter runs out.
void DrawTransition(Engine &e);

}  // namespace hotaru
