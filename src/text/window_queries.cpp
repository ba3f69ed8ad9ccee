// What other subsystems ask of the message window: its graphs made again after the device
// was lost, its picture height for the face, the text width a face leaves, and its pictures
// for the scene snapshot.

#include <algorithm>

#include "base/engine.h"
#include "text/backlog_state.h"
#include "text/fonts.h"
#include "text/glyph_graphs.h"
#include "text/message_page.h"
#include "text/message_text.h"
#include "text/message_window.h"
#include "text/text_config.h"
#include "text/window_state.h"

namespace hotaru {
namespace {

void Remake(Engine &e, WindowPicture &p) {
  if (p.softImage < 0) return;
  if (const Image *image = e.platform.softImages.Get(p.softImage))
    p.graph = e.platform.graphs.FromSoftImage(*image);
}

}  // namespace

void RestoreWindowGraphs(Engine &e) {
  WindowState &w = e.window;
  ForgetGlyphGraphs(e);
  for (WindowPicture *p :
       {&w.frame, &w.overText, &w.overFace, &w.nameBox, &w.nameText, &w.clickMark, &w.textLayer})
    Remake(e, *p);
  for (QuickButton &button : w.buttons)
    for (WindowPicture &p : button.pictures) Remake(e, p);
  for (WindowPicture &p : e.backlog.parts) Remake(e, p);
  MessagePage &m = e.message;
  for (int i = 0; i < m.glyphCount; ++i) {
    GlyphGraph &g = m.glyphs[static_cast<size_t>(i)];
    g.graph = GlyphGraphFor(e, g.code, g.colour, g.size);
  }
}

int WindowPictureHeight(const Engine &e) {
  return GameState(e, S_WINDOW_MODE) == 1 ? 0 : e.window.frame.height;
}

// A face that narrows the text leaves (text width - face width) / font size - 1 characters.
void SetFaceTextWidth(Engine &e, int faceWidth) {
  const int fontSize = GameState(e, S_FONT_SIZE);
  if (fontSize <= 0) return;
  const int width = GameState(e, S_TEXT_WIDTH) - faceWidth;
  GameState(e, S_CHARS_PER_LINE) = std::max(1, width / fontSize - 1);
}

WindowSnapshotPictures WindowPicturesForSnapshot(const Engine &e) {
  const WindowState &w = e.window;
  const int wx = GameState(e, S_WINDOW_X), wy = GameState(e, S_WINDOW_Y);
  WindowSnapshotPictures s;
  if (GameState(e, S_WINDOW_MODE) != 1) s.frame = {w.frame.softImage, wx, wy};
  s.textLayer = {w.textLayer.softImage, wx + GameState(e, S_TEXT_X), wy + GameState(e, S_TEXT_Y)};
  if (w.nameState == kNameHidden) return s;
  const int nameX = e.settings.W(config::kNameTextX), nameY = e.settings.W(config::kNameTextX + 2);
  if (e.settings.B(config::kNameInFrame) != 0) {
    s.nameText = {w.nameText.softImage, wx + nameX, wy + nameY};
    return s;
  }
  const int boxX = wx + GameState(e, S_NAME_BOX_X), boxY = wy + GameState(e, S_NAME_BOX_Y);
  s.nameBox = {w.nameBox.softImage, boxX, boxY};
  s.nameText = {w.nameText.softImage, boxX + nameX, boxY + nameY};
  return s;
}

}  // namespace hotaru
