// Shaped glyphs: the shapers of the message font, the glyphs' records and graphs, and text
// drawn from them into soft images.

#include "text/shaped_glyphs.h"

#include <algorithm>

#include "base/diagnostics.h"
#include "base/engine.h"
#include "platform/encoding.h"
#include "platform/font_renderer.h"
#include "text/font_state.h"
#include "text/fonts.h"
#include "text/glyph_graphs.h"
#include "text/glyph_raster.h"
#include "text/translation.h"

namespace hotaru {
namespace {

// The smoothing passes spread a glyph's edge four pixels out; the cell's border stays clear.
constexpr int kCellMargin = 5;
constexpr int kBaseLineBelowAscent = 2;  // as the glyph set's cells stand

uint64_t RecordKey(int size, int font, uint32_t glyph) {
  return static_cast<uint64_t>(size & 0x7F) << 40 | static_cast<uint64_t>(font & 0xFF) << 32 |
         glyph;
}

// The shapers and records belong to one font, weight and language; another starts afresh.
ShapedFonts &Current(Engine &e) {
  ShapedFonts &s = e.fonts.shaped;
  const std::string &language = CurrentLanguage(e);
  if (s.fontName != e.fonts.name || s.bold != e.fonts.bold || s.language != language) {
    if (!s.shapers.empty() || !s.records.empty()) RetireGlyphGraphs(e);
    s = ShapedFonts{};
    s.fontName = e.fonts.name;
    s.bold = e.fonts.bold;
    s.language = language;
  }
  return s;
}

std::u32string CharactersOf(std::string_view utf8) {
  return Utf8ToUtf32(utf8).value_or(std::u32string());
}

// The characters of a text without its codes, and the colour each is drawn in.
struct ColouredText {
  std::u32string characters;
  std::vector<uint32_t> colours;
};

ColouredText WithoutCodes(std::string_view utf8, uint32_t colour) {
  ColouredText out;
  for (size_t i = 0; i < utf8.size();) {
    if (utf8[i] == '[') {
      const size_t close = utf8.find(']', i + 1);
      if (close == std::string_view::npos) break;
      colour = ColourOfCode(utf8.substr(i + 1, close - i - 1), colour).value_or(colour);
      i = close + 1;
      continue;
    }
    size_t end = i + 1;
    while (end < utf8.size() && (static_cast<uint8_t>(utf8[end]) & 0xC0) == 0x80) ++end;
    for (char32_t c : CharactersOf(utf8.substr(i, end - i))) {
      out.characters.push_back(c);
      out.colours.push_back(colour);
    }
    i = end;
  }
  return out;
}

}  // namespace

TextShaper *ShaperFor(Engine &e, int size) {
  size = std::clamp(size, kMinFontSize, kMaxFontSize);
  ShapedFonts &s = Current(e);
  if (!s.fontFileFound) {
    s.fontFileFound = true;
    if (std::optional<std::string> file = FindFontFile(SjisToUtf8(s.fontName)))
      s.fontFile = ProportionalFace(FontFile{*file, 0, {}});
    if (!s.fontFile) TraceSjis(e, "no font can draw translated text in " + s.fontName);
  }
  if (!s.fontFile) return nullptr;
  std::unique_ptr<TextShaper> &shaper = s.shapers[size];
  if (!shaper) shaper = TextShaper::Open(*s.fontFile, size, s.bold, s.language);
  return shaper.get();
}

ShapedText ShapeCharacters(Engine &e, std::u32string_view characters, int size) {
  ShapedText out;
  out.characters = std::u32string(characters);
  TextShaper *shaper = ShaperFor(e, size);
  if (!shaper) return out;
  out.glyphs = shaper->Shape(characters);
  int pen = 0;
  for (const ShapedGlyph &g : out.glyphs) pen = std::max(pen, g.x + g.advance);
  out.width = (pen + 32) >> 6;
  return out;
}

const ShapedGlyphRecord *ShapedRecord(Engine &e, int size, int font, uint32_t glyph) {
  size = std::clamp(size, kMinFontSize, kMaxFontSize);
  ShapedFonts &s = Current(e);
  const uint64_t key = RecordKey(size, font, glyph);
  if (auto found = s.records.find(key); found != s.records.end())
    return found->second.planes.empty() ? nullptr : &found->second;
  ShapedGlyphRecord &r = s.records[key];
  TextShaper *shaper = ShaperFor(e, size);
  std::optional<GlyphCoverage> g = shaper ? shaper->Render(font, glyph) : std::nullopt;
  if (!g) return nullptr;
  r.width = g->width + 2 * kCellMargin;
  r.height = g->height + 2 * kCellMargin;
  r.left = g->left - kCellMargin;
  r.top = shaper->Ascent() + kBaseLineBelowAscent - g->top - kCellMargin;
  const size_t plane = static_cast<size_t>(r.width) * static_cast<size_t>(r.height);
  r.planes.assign(plane * 2, 0);
  for (int row = 0; row < g->height; ++row)
    for (int col = 0; col < g->width; ++col)
      r.planes[static_cast<size_t>((row + kCellMargin) * r.width + col + kCellMargin)] =
          GreyOfCoverage(g->coverage[static_cast<size_t>(row * g->width + col)]);
  std::vector<uint8_t> scratch(plane, 0);
  MakeRecordAlpha(r.planes.data(), scratch.data(), r.width, r.height);
  s.bytes += r.planes.size();
  return &r;
}

void DrawShapedGlyphInto(Engine &e, int size, int font, uint32_t glyph, uint32_t colour, int x,
                         int y, int destination) {
  if (const ShapedGlyphRecord *r = ShapedRecord(e, size, font, glyph))
    OrPlanesInto(e, r->planes.data(), r->width, r->height, colour, x, y, destination);
}

CellPlace ShapedCellPlace(Engine &e, int size, const ShapedGlyph &g, int penX, int lineTop) {
  const ShapedGlyphRecord *r = ShapedRecord(e, size, g.font, g.glyph);
  if (!r) return {penX, lineTop};
  return {penX + ((g.xOffset + 32) >> 6) + r->left, lineTop + r->top - ((g.yOffset + 32) >> 6)};
}

int DrawShapedText(Engine &e, std::string_view utf8, int x, int y, uint32_t colour, int destination,
                   int size, int maxWidth) {
  const ColouredText text = WithoutCodes(utf8, colour);
  const ShapedText shaped = ShapeCharacters(e, text.characters, size);
  int drawn = 0;
  for (const ShapedGlyph &g : shaped.glyphs) {
    const int right = (g.x + g.advance + 32) >> 6;
    if (right > maxWidth) break;
    const int pen = x + ((g.x + 32) >> 6);
    const CellPlace at = ShapedCellPlace(e, size, g, pen, y);
    const uint32_t c =
        text.colours[std::min(static_cast<size_t>(g.cluster), text.colours.size() - 1)];
    DrawShapedGlyphInto(e, size, g.font, g.glyph, c, at.x, at.y, destination);
    drawn = right;
  }
  return drawn;
}

int ShapedTextWidth(Engine &e, std::string_view utf8, int size) {
  return ShapeCharacters(e, WithoutCodes(utf8, 0).characters, size).width;
}

void TrimShapedGlyphs(Engine &e) {
  ShapedFonts &s = e.fonts.shaped;
  if (s.bytes <= kShapedGlyphBudget) return;
  s.records.clear();
  s.bytes = 0;
}

}  // namespace hotaru
