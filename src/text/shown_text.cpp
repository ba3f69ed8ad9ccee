#include "text/shown_text.h"

#include <climits>

#include "base/engine.h"
#include "text/font_state.h"
#include "text/fonts.h"
#include "text/shaped_glyphs.h"

namespace hotaru {
namespace {

int SizeOf(const Engine &e, int size) {
  return size > 0 ? size : e.fonts.size;
}

int ImageWidth(Engine &e, int softImage) {
  int width = 0;
  return e.platform.softImages.Size(softImage, &width, nullptr) == 0 ? width : 0;
}

}  // namespace

int DrawShownText(Engine &e, const ShownText &text, int x, int y, uint32_t colour, int destination,
                  int advance, int size) {
  if (text.utf8)
    return DrawShapedText(e, text.text, x, y, colour, destination, SizeOf(e, size),
                          ImageWidth(e, destination) - x);
  drawTextColoured(e, text.text, x, y, colour, destination, advance);
  return visibleLength(text.text) * advance / 2;
}

int DrawShownSized(Engine &e, const ShownText &text, int x, int y, uint32_t colour, int destination,
                   int size) {
  if (text.utf8)
    return DrawShapedText(e, text.text, x, y, colour, destination, size,
                          ImageWidth(e, destination) - x);
  drawSizedText(e, text.text, x, y, colour, destination, size, size);
  return visibleLength(text.text) * size / 2;
}

void DrawShownCentred(Engine &e, const ShownText &text, uint32_t colour, int advance,
                      int destination, int y, int size) {
  if (!text.utf8) {
    drawTextCentred(e, text.text, colour, advance, destination, y);
    return;
  }
  const int width = ImageWidth(e, destination);
  const int textWidth = ShapedTextWidth(e, text.text, SizeOf(e, size));
  const int x = textWidth < width ? (width - textWidth) / 2 : 0;
  DrawShapedText(e, text.text, x, y, colour, destination, SizeOf(e, size), width - x);
}

int ShownTextWidth(Engine &e, const ShownText &text, int advance, int size) {
  return text.utf8 ? ShapedTextWidth(e, text.text, SizeOf(e, size))
                   : visibleLength(text.text) * advance / 2;
}

}  // namespace hotaru
