// The layers behind the sprites: the background with its overlays or the zoomed
// background, the overlay picture when it lies just above the background, and the objects
// of layer 1.

#include <algorithm>
#include <cstdint>

#include "base/engine.h"
#include "graphics/composition.h"
#include "graphics/graphics_state.h"
#include "graphics/scene.h"
#include "graphics/zoom.h"

namespace hotaru {
namespace {

constexpr int kOverlayAboveBackground = 1;

int32_t &S(Engine &e, int index) {
  return GameState(e, index);
}

// The centre and the zoom move by their steps while frames are left; the last frame puts
// the centre exactly on its target (the zoom stays where its steps brought it).
void AdvanceZoomMotion(Engine &e) {
  if (S(e, S_ZOOM_FRAMES) <= 0) return;
  S(e, S_ZOOM_CENTRE_X) += S(e, S_ZOOM_STEP_X);
  S(e, S_ZOOM_CENTRE_Y) += S(e, S_ZOOM_STEP_Y);
  S(e, S_ZOOM) += S(e, S_ZOOM_STEP);
  if (--S(e, S_ZOOM_FRAMES) == 0) {
    S(e, S_ZOOM_CENTRE_X) = S(e, S_ZOOM_TARGET_X);
    S(e, S_ZOOM_CENTRE_Y) = S(e, S_ZOOM_TARGET_Y);
  }
}

// The flattened background stretched about its centre: a point p of the source lands at
// (p - centre) x zoom / 1000 from the middle of the screen.
void DrawZoom(Engine &e, SceneOrigin origin) {
  AdvanceZoomMotion(e);
  const int64_t zoom = S(e, S_ZOOM) / 256;
  const int64_t cx = S(e, S_ZOOM_CENTRE_X) / 256, cy = S(e, S_ZOOM_CENTRE_Y) / 256;
  const int64_t sw = S(e, S_ZOOM_SOURCE_WIDTH), sh = S(e, S_ZOOM_SOURCE_HEIGHT);
  const int64_t midX = origin.x + e.settings.GameWidth / 2;
  const int64_t midY = origin.y + e.settings.GameHeight / 2;
  e.platform.renderer.DrawStretched(
      ScreenCoordinate(midX + (-cx * zoom) / 1000), ScreenCoordinate(midY + (-cy * zoom) / 1000),
      ScreenCoordinate(midX + ((sw - cx) * zoom) / 1000),
      ScreenCoordinate(midY + ((sh - cy) * zoom) / 1000), e.graphics.zoom.graph, false);
}

void DrawPlainBackground(Engine &e, SceneOrigin origin) {
  Renderer &r = e.platform.renderer;
  const BackgroundLayer &bg = e.graphics.background;
  if (bg.graph != -1) r.Draw(origin.x, origin.y, bg.graph, false);
  for (int i = 0; i < kMaxBgOverlays; ++i)
    if (const AgedPicture *overlay = bg.OverlayInUse(i))
      r.Draw(origin.x + overlay->x, origin.y + overlay->y, overlay->graph, true);
}

}  // namespace

void DrawBackgroundLayers(Engine &e) {
  const SceneOrigin origin = ShakenOrigin(e);
  const int zoomState = S(e, S_ZOOM_STATE);
  if (zoomState == kZoomActive || zoomState == kZoomEnding) {
    DrawZoom(e, origin);
  } else {
    DrawPlainBackground(e, origin);
  }
  if (S(e, S_OVERLAY_LAYER) == kOverlayAboveBackground) DrawOverlayPicture(e);
  DrawObjectLayer(e, 1);
}

void DrawOverlayPicture(Engine &e) {
  const SceneOrigin origin = ShakenOrigin(e);
  e.platform.renderer.SetBlendAlpha(255);
  e.platform.renderer.Draw(origin.x, origin.y, e.graphics.overlay.graph, true);
}

void DrawObjectLayer(Engine &e, int layer) {
  const SceneOrigin origin = ShakenOrigin(e);
  Renderer &r = e.platform.renderer;
  for (int i = 0; i < kSceneObjects; ++i) {
    const int32_t *record = &GameState(e, S_OBJECTS + kObjectFields * i);
    if (record[kObjectLayer] != layer) continue;
    r.SetBlendAlpha(record[kObjectAlpha]);
    r.Draw(ScreenCoordinate(int64_t{origin.x} + record[kObjectX]),
           ScreenCoordinate(int64_t{origin.y} + record[kObjectY]),
           e.graphics.objects[static_cast<size_t>(i)].graph, true);
  }
  r.SetBlendAlpha(255);
}

}  // namespace hotaru
