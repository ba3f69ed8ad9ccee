// The frame composition: every layer of the screen, back to front, into the back buffer.
// The order is described in docs/composition.md.

#include "core/frame_composition.h"
#include "choices/choices.h"
#include "core/engine_records.h"
#include "graphics/composition.h"
#include "graphics/graphics_state.h"
#include "graphics/scene.h"
#include "roll/roll.h"
#include "save/save.h"
#include "system/system.h"
#include "system/system_state.h"
#include "text/backlog.h"
#include "text/message_window.h"
#include "title/title.h"
#include "viewer/viewer.h"

namespace hotaru {
namespace {

constexpr int kModeWithoutDrawing = 8;
constexpr int kOverlayAboveSprites = 0;
constexpr int kOverlayAboveWindow = 2;
constexpr int kBarsLeftRight = 1;
constexpr int kBarsTopBottom = 2;
constexpr uint32_t kBarColour = 0xFF000000;

// The scene behind the system screens. false when the frame ends with it (the backlog
// paged inside the window shows over a still scene: no transition runs).
bool DrawScene(Engine &e) {
  CoreState &c = e.core;
  AdvanceShake(e);
  DrawBackgroundLayers(e);
  DrawSprites(e);
  const int overlayLayer = GameState(e, S_OVERLAY_LAYER);
  if (overlayLayer == kOverlayAboveSprites) DrawOverlayPicture(e);
  DrawObjectLayer(e, 2);
  if (c.SystemScreen != SS_BACKLOG) {
    DrawMessageWindow(e);
    e.platform.renderer.SetBlendAlpha(255);
    drawClickMark(e);
    DrawObjectLayer(e, 3);
    if (overlayLayer == kOverlayAboveWindow) DrawOverlayPicture(e);
    if (c.SystemScreen == SS_BACKLOG_WINDOW) return false;
    if (c.GameMode == GM_CHOICE) drawChoice(e);
  }
  return true;
}

void DrawSystemScreens(Engine &e) {
  switch (e.core.SystemScreen) {
    case SS_BACKLOG:
      DrawFullBacklog(e);
      break;
    case SS_CONFIG:
      DrawConfigScreen(e);
      break;
    case SS_SAVELOAD:
      DrawSaveLoadScreen(e);
      break;
    case SS_DICTIONARY:
      DrawDictionary(e);
      break;
    default:
      break;
  }
  if (e.system.menu.kind != 0) DrawSystemMenu(e);
  if (ConfirmPanelOpen(e)) DrawConfirmPanel(e);
}

// Everything between the cleared screen and the border bars.
void DrawLayers(Engine &e) {
  CoreState &c = e.core;
  if (e.graphics.movieGraph != -1) {
    DrawMovie(e);
    return;
  }
  if (c.SystemScreen == SS_PANIC) {
    e.platform.renderer.Draw(c.letterboxX, c.letterboxY, e.graphics.panicGraph, false);
    return;
  }
  switch (c.GameMode) {
    case GM_CLICKMAP:
      drawClickMap(e);
      break;
    case GM_TITLE:
      DrawTitle(e);
      break;
    case GM_VIEWER:
      DrawViewer(e);
      break;
    case GM_ROLL:
      DrawRoll(e);
      return;
    case kModeWithoutDrawing:
      return;
    default:
      if (!DrawScene(e)) return;
      break;
  }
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

void composeFrame(Engine &e) {
  Renderer &r = e.platform.renderer;
  if (e.core.SystemScreen == SS_BACKLOG_WINDOW) RefreshWindowBacklogGraph(e);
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
