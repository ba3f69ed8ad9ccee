// The message window as the composition draws it each frame: the frame, the text, the face,
// the layers over them, the name box and the quick buttons; then the click-wait mark.

#include "text/window_drawing.h"
#include "text/window_pictures.h"

#include <algorithm>

#include "base/engine.h"
#include "graphics/graphics_state.h"
#include "graphics/scene.h"
#include "text/message_page.h"
#include "text/message_window.h"
#include "text/text_config.h"
#include "text/window_state.h"

namespace hotaru {
namespace {

constexpr int kModeWholeScreen = 1;  // the window mode that draws no window picture

void DrawFace(Engine &e, int ox, int oy) {
  const FacePicture &face = e.graphics.face;
  if (face.shown == 0) return;
  const ScreenOffset shake = ShakeOffset(e);
  Renderer &r = e.platform.renderer;
  const int x = ox + shake.x + face.x, y = oy + shake.y + face.y;
  r.Draw(x, y, face.graph, true);
  r.Draw(x + face.secondX, y + face.secondY, face.secondGraph, true);  // offsets from the face
}

void DrawText(Engine &e, int x, int y) {
  Renderer &r = e.platform.renderer;
  MessagePage &m = e.message;
  if (m.drawnAsLayer && e.core.SystemScreen != SS_BACKLOG_WINDOW && m.textLayerChanged) {
    RemakeGraph(e, e.window.textLayer);
    m.textLayerChanged = false;
  }
  if (e.core.SystemScreen == SS_BACKLOG_WINDOW || m.drawnAsLayer) {
    r.Draw(x, y, e.window.textLayer.graph, true);  // a whole stored page in one draw
    return;
  }
  for (int i = 0; i < m.glyphCount; ++i) {
    const GlyphGraph &g = m.glyphs[static_cast<size_t>(i)];
    r.Draw(x + g.x, y + g.y, g.graph, true);
  }
}

// The box does not fade; the name in it does.
void DrawNameBox(Engine &e, int wx, int wy, int boxAlpha, int textAlpha) {
  const WindowState &w = e.window;
  if (w.nameState == kNameHidden) return;
  Renderer &r = e.platform.renderer;
  const int nameX = e.settings.W(config::kNameTextX), nameY = e.settings.W(config::kNameTextX + 2);
  if (e.settings.B(config::kNameInFrame) != 0) {
    r.Draw(wx + nameX, wy + nameY, w.nameText.graph, true);
    return;
  }
  const int boxX = wx + GameState(e, S_NAME_BOX_X), boxY = wy + GameState(e, S_NAME_BOX_Y);
  r.SetBlendAlpha(boxAlpha);
  r.Draw(boxX, boxY, w.nameBox.graph, true);
  r.SetBlendAlpha(textAlpha);
  r.Draw(boxX + nameX, boxY + nameY, w.nameText.graph, true);
}

}  // namespace

void DrawMessageWindow(Engine &e) {
  AdvanceWindowFade(e);
  const WindowState &w = e.window;
  const bool fading = w.fade.framesLeft > 0;
  if (GameState(e, S_WINDOW_SETTING) == 0 && !fading) return;
  const int opacity = std::clamp(e.vars.G[PS_WINDOW_OPACITY], 0, 255);
  const int windowAlpha = fading ? w.fade.value * opacity >> 16 : opacity;
  const int textAlpha = fading ? w.fade.value >> 8 : 255;
  const int ox = e.core.letterboxX, oy = e.core.letterboxY;
  const int wx = ox + GameState(e, S_WINDOW_X), wy = oy + GameState(e, S_WINDOW_Y);
  const bool framed = GameState(e, S_WINDOW_MODE) != kModeWholeScreen;
  Renderer &r = e.platform.renderer;

  if (framed) {
    r.SetBlendAlpha(windowAlpha);
    r.Draw(wx, wy, w.frame.graph, true);
  }
  r.SetBlendAlpha(textAlpha);
  DrawText(e, wx + GameState(e, S_TEXT_X), wy + GameState(e, S_TEXT_Y));
  if (e.graphics.face.shown != 0) {
    DrawFace(e, ox, oy);
    if (framed) r.Draw(wx, wy, w.overFace.graph, true);
  }
  if (framed) r.Draw(wx, wy, w.overText.graph, true);
  DrawNameBox(e, wx, wy, opacity, textAlpha);
  DrawQuickButtons(e);
  r.SetBlendAlpha(255);
}

namespace {

constexpr int kNeverChanges = 1 << 20;

// The mark's picture frames while it shows, else 0.
int ClickMarkFrames(const Engine &e) {
  const CoreState &c = e.core;
  if (c.GameMode != GM_SCRIPT || c.SystemScreen != SS_NONE || c.WaitState == WS_RUN || c.SkipMode)
    return 0;
  return e.window.clickMark.graph == -1 ? 0 : e.settings.B(config::kMarkFrames);
}

void StepClickMark(Engine &e, int frames) {
  WindowState &w = e.window;
  if (++w.markCounter >= e.settings.B(config::kMarkPeriod)) {
    w.markCounter = 0;
    w.markFrame = (w.markFrame + 1) % frames;
  }
}

}  // namespace

void KeepClickMarkFrame(Engine &e) {
  WindowState &w = e.window;
  const int frames = ClickMarkFrames(e);
  w.shownMarkFrame = -1;
  if (frames == 0) return;
  w.markFrame %= frames;
  w.shownMarkFrame = w.markFrame;
  StepClickMark(e, frames);
}

int ClickMarkFrameToDraw(const Engine &e) {
  const int frames = ClickMarkFrames(e);
  return frames == 0 ? -1 : e.window.markFrame % frames;
}

std::array<int, 4> ClickMarkArea(const Engine &e) {
  const CoreState &c = e.core;
  const WindowState &w = e.window;
  const int frames = ClickMarkFrames(e);
  if (frames == 0) return {};
  int x = c.letterboxX + GameState(e, S_WINDOW_X);
  int y = c.letterboxY + GameState(e, S_WINDOW_Y);
  if (GameState(e, S_WINDOW_MODE) == 0) {
    x += e.settings.W(config::kMarkX);
    y += e.settings.W(config::kMarkX + 2);
  } else {
    x += GameState(e, S_CLICK_MARK_X);  // below the last line of text
    y += GameState(e, S_CLICK_MARK_Y);
  }
  return {x, y, w.clickMark.width / frames, w.clickMark.height};
}

bool ClickMarkChanged(const Engine &e) {
  const int frames = ClickMarkFrames(e);
  return frames == 0 ? e.window.shownMarkFrame != -1
                     : e.window.markFrame % frames != e.window.shownMarkFrame;
}

int ClickMarkFramesUnchanged(const Engine &e) {
  const int frames = ClickMarkFrames(e);
  if (frames <= 1) return ClickMarkChanged(e) ? 0 : kNeverChanges;
  if (ClickMarkChanged(e)) return 0;
  // Each frame draws the mark and then counts; the frame that reaches the period moves it on.
  return std::max(1, e.settings.B(config::kMarkPeriod) - e.window.markCounter);
}

void drawClickMark(Engine &e) {
  WindowState &w = e.window;
  const int frames = ClickMarkFrames(e);
  w.shownMarkFrame = -1;
  if (frames == 0) return;
  const auto [x, y, width, height] = ClickMarkArea(e);
  w.markFrame %= frames;
  e.platform.renderer.DrawRect(x, y, w.markFrame * width, 0, width, height, w.clickMark.graph, true,
                               false);
  w.shownMarkFrame = w.markFrame;
  StepClickMark(e, frames);
}

}  // namespace hotaru
