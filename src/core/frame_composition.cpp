// The frame composition: every layer of the screen, back to front, into the back buffer.
// The order is described in docs/composition.md.

#include "core/frame_composition.h"
#include "choices/choices.h"
#include "core/engine_records.h"
#include "graphics/composition.h"
#include "graphics/graphics_state.h"
#include "graphics/scene.h"
#include "panel/panel.h"
#include "system/system.h"
#include "system/system_state.h"
#include "text/message_window.h"

namespace hotaru {
namespace {

constexpr int kOverlayAboveSprites = 0;
constexpr int kOverlayAboveWindow = 2;
constexpr int kBarsLeftRight = 1;
constexpr int kBarsTopBottom = 2;
constexpr uint32_t kBarColour = 0xFF000000;

void DrawSystemScreens(Engine &e) {
  ScreenRow(e).draw(e);
  if (e.system.menu.kind != 0) DrawSystemMenu(e);
  if (ConfirmPanelOpen(e)) DrawConfirmPanel(e);
}

// Everything between the cleared screen and the border bars.
void DrawLayers(Engine &e) {
  if (e.graphics.movieGraph != -1) {
    DrawMovie(e);
    return;
  }
  const SystemScreenRow &screen = ScreenRow(e);
  if (screen.beneath == Beneath::kNothing) {
    screen.draw(e);
    return;
  }
  if (!ModeRow(e).draw(e)) return;
  DrawSystemScreens(e);
  DrawTransition(e);
  e.platform.renderer.SetBlendAlpha(255);
}

// Black bars over the letterbox margins of a screen wider or taller than the game. The top
// bar is left off under the confirmation panel, which may reach into it.
void DrawBorderBars(Engine &e) {
  Renderer &r = e.platform.renderer;
  const int width = r.BackBuffer().width, height = r.BackBuffer().height;
  const int ox = e.core.letterboxX, oy = e.core.letterboxY;
  const int flags = e.core.offsetFlags;
  if (flags & kBarsLeftRight) {
    r.DrawBox(0, 0, ox, height, kBarColour, true);
    r.DrawBox(width - ox, 0, width, height, kBarColour, true);
  }
  if (flags & kBarsTopBottom) {
    if (!ConfirmPanelOpen(e)) r.DrawBox(0, 0, width, oy, kBarColour, true);
    r.DrawBox(0, height - oy, width, height, kBarColour, true);
  }
}

}  // namespace

bool DrawStory(Engine &e) {
  AdvanceShake(e);
  DrawBackgroundLayers(e);
  DrawSprites(e);
  const int overlayLayer = GameState(e, S_OVERLAY_LAYER);
  if (overlayLayer == kOverlayAboveSprites) DrawOverlayPicture(e);
  DrawObjectLayer(e, 2);
  const Beneath beneath = ScreenRow(e).beneath;
  if (beneath == Beneath::kSceneOnly) return true;
  DrawMessageWindow(e);
  e.platform.renderer.SetBlendAlpha(255);
  drawClickMark(e);
  DrawObjectLayer(e, 3);
  if (overlayLayer == kOverlayAboveWindow) DrawOverlayPicture(e);
  return beneath != Beneath::kUpToWindow;
}

bool DrawStoryWithChoice(Engine &e) {
  if (!DrawStory(e)) return false;
  if (ScreenRow(e).beneath == Beneath::kEverything) drawChoice(e);
  return true;
}

void composeFrame(Engine &e) {
  Renderer &r = e.platform.renderer;
  ScreenRow(e).beforeDraw(e);
  r.BeginFrame();
  r.Clear();
  r.SetBlendAlpha(255);
  e.graphics.shake.offsetX = 0;
  e.graphics.shake.offsetY = 0;
  DrawLayers(e);
  r.SetBlendAlpha(255);
  DrawBorderBars(e);
  r.EndFrame();
  e.core.CatchUpFrames = 0;
}

}  // namespace hotaru
