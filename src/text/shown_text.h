#pragma once
// Drawing a text as the screens show it: the game's own text from the glyph set, a
// translation shaped at the message font's size (text/shaped_glyphs.h).

#include <cstdint>

#include "text/translation.h"

namespace hotaru {

struct Engine;

// At (x, y) of a soft image: advance as for drawTextColoured, size for a translation (0:
// the message font's). Answers the width drawn.
int DrawShownText(Engine &e, const ShownText &text, int x, int y, uint32_t colour, int destination,
                  int advance, int size = 0);
// Centred on the image's width, as drawTextCentred; a translation wider than the image starts
// at its left edge.
void DrawShownCentred(Engine &e, const ShownText &text, uint32_t colour, int advance,
                      int destination, int y, int size = 0);
// With the glyph set's glyphs rendered at the size (drawSizedText, advance = size), or the
// translation shaped at it.
int DrawShownSized(Engine &e, const ShownText &text, int x, int y, uint32_t colour, int destination,
                   int size);
// The width it takes.
int ShownTextWidth(Engine &e, const ShownText &text, int advance, int size = 0);

}  // namespace hotaru
