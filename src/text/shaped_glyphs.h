#pragma once
// Glyphs of text that the glyph set does not hold — a translation's Latin, Cyrillic, Greek,
// Chinese or Hangul — shaped through the platform's shaper and rendered once each into a
// record like the glyph set's (a grey plane, then the alpha plane whose smoothing gives light
// text its soft dark edge), kept for as long as the font stays. The glyph set stays the way
// Japanese is drawn.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text_shaper.h"

namespace hotaru {

struct Engine;

struct ShapedGlyphRecord {
  int width = 0;
  int height = 0;
  int left = 0;                 // the cell's left edge, right of the pen
  int top = 0;                  // the cell's top edge, below the top of the line
  std::vector<uint8_t> planes;  // width x height grey levels, then as many alpha values
};

// Records past this many bytes are let go when the font changes or a page is cleared.
inline constexpr size_t kShapedGlyphBudget = 8u << 20;

struct ShapedFonts {
  // What the shapers were opened for: the message font's name, weight and the language.
  std::string fontName;
  bool bold = false;
  std::string language;
  std::optional<FontFile> fontFile;  // the proportional face of the message font
  bool fontFileFound = false;
  std::map<int, std::unique_ptr<TextShaper>> shapers;  // by pixel size
  std::unordered_map<uint64_t, ShapedGlyphRecord> records;
  size_t bytes = 0;
};

// A text shaped at a size: its characters, and its glyphs with their places in pixels from
// the start of the text (x) and from the top of the line (the cell's corner, as the glyph
// set's cells stand).
struct ShapedText {
  std::u32string characters;
  std::vector<ShapedGlyph> glyphs;  // positions in 64ths of a pixel
  int width = 0;                    // pixels
};

// The shaper for the message font at the size; nullptr when no font can be opened.
TextShaper *ShaperFor(Engine &e, int size);
ShapedText ShapeCharacters(Engine &e, std::u32string_view characters, int size);

// The record of a shaped glyph; nullptr for one with nothing to draw.
const ShapedGlyphRecord *ShapedRecord(Engine &e, int size, int font, uint32_t glyph);
// ORs the glyph's pixels into a soft image, the cell's corner at (x, y).
void DrawShapedGlyphInto(Engine &e, int size, int font, uint32_t glyph, uint32_t colour, int x,
                         int y, int destination);

// A glyph's cell corner for a pen at penX (pixels) on a line whose top is at lineTop.
struct CellPlace {
  int x = 0;
  int y = 0;
};
CellPlace ShapedCellPlace(Engine &e, int size, const ShapedGlyph &g, int penX, int lineTop);

// Text (UTF-8) into a soft image at (x, y), y the top of the line as for the glyph set's
// cells: inline codes are left out, "[C rgb]" changes the colour; glyphs that would pass
// maxWidth are not drawn. Answers the width of what was drawn.
int DrawShapedText(Engine &e, std::string_view utf8, int x, int y, uint32_t colour, int destination,
                   int size, int maxWidth);
// The width that text would take.
int ShapedTextWidth(Engine &e, std::string_view utf8, int size);

// Let go of the records past the budget (a page was cleared).
void TrimShapedGlyphs(Engine &e);

}  // namespace hotaru
