#pragma once
// The glyph set inside the text subsystem: the canvas font of the choice, the cache file and
// the records the glyph operations read.

#include <cstdint>

#include "text/font_state.h"

namespace hotaru {

struct Engine;

// A workspace with its buffers made and no face yet.
GlyphWorkspace NewGlyphWorkspace(int canvasSide);

// Whether CreateTextBuffers has run.
bool TextBuffersReady(const Engine &e);
// Resolves the chosen name to an installed font and opens it at the chosen size and weight
// as the canvas font; without any usable font the canvas font is none and glyphs are blank.
void SelectCanvasFont(Engine &e);
// SelectCanvasFont, unless it ran for the font chosen now.
void EnsureCanvasFont(Engine &e);
// Lists the fonts that draw what the canvas font lacks, once for the font chosen, and gives
// them to the engine's own workspace.
void ListFallbackFonts(Engine &e);
// Names on the trace, once for each character, that a fallback font drew the character.
void TraceFallback(Engine &e, char32_t c, int fallback);
// Takes the glyph set from its cache file when the file fits the choice.
bool ReadFontSetFile(Engine &e);
// The record of a code in the glyph set; null for a code without one or before a set exists.
uint8_t *FontSetRecord(Engine &e, int code);

}  // namespace hotaru
