// Single glyphs: rendering one, and turning one into a graph or into pixels of a soft image.

#include <algorithm>
#include <cstring>

#include "base/engine.h"
#include "text/font_set.h"
#include "text/font_state.h"
#include "text/fonts.h"
#include "text/glyph_graphs.h"
#include "text/glyph_index.h"
#include "text/glyph_raster.h"

namespace hotaru {
namespace {

// A record and the cell it fills.
struct GlyphPlanes {
  const uint8_t *record = nullptr;
  int width = 0;
  int height = 0;
};

GlyphPlanes FontSetGlyph(Engine &e, int code) {
  if (code < 32) return {};
  return {FontSetRecord(e, code), e.fonts.cellWidth, e.fonts.cellHeight};
}

GlyphPlanes SizedGlyph(Engine &e, int code, int size) {
  if (code < 32 || GlyphIndex(code) < 0 || !TextBuffersReady(e)) return {};
  renderGlyph(e, code, size);
  return {e.fonts.sizedRecord.data(), e.fonts.sizedCellWidth, e.fonts.sizedCellHeight};
}

void StorePixel(uint8_t *p, uint32_t argb) {
  p[0] = static_cast<uint8_t>(argb);
  p[1] = static_cast<uint8_t>(argb >> 8);
  p[2] = static_cast<uint8_t>(argb >> 16);
  p[3] = static_cast<uint8_t>(argb >> 24);
}

int MakeGraph(Engine &e, const GlyphPlanes &g, uint32_t colour) {
  return NewPlanesGraph(e, g.record, g.width, g.height, colour);
}

std::optional<GlyphGraph> Placed(Engine &e, int code, uint32_t colour, int size, int x, int y) {
  const int graph = GlyphGraphFor(e, code, colour, size);
  if (graph == -1) return std::nullopt;
  return GlyphGraph{graph, x, y, code, colour, size};
}

void OrInto(Engine &e, const GlyphPlanes &g, uint32_t colour, int x, int y, int destination) {
  OrPlanesInto(e, g.record, g.width, g.height, colour, x, y, destination);
}

}  // namespace

int NewPlanesGraph(Engine &e, const uint8_t *planes, int width, int height, uint32_t colour) {
  if (!planes) return -1;
  Image pixels = Image::Make32(width, height);
  const size_t plane = static_cast<size_t>(width) * static_cast<size_t>(height);
  for (size_t i = 0; i < plane; ++i)
    StorePixel(pixels.pixels.data() + i * 4, GlyphPixel(colour, planes[i], planes[plane + i]));
  return e.platform.graphs.FromSoftImage(pixels);
}

void OrPlanesInto(Engine &e, const uint8_t *planes, int width, int height, uint32_t colour, int x,
                  int y, int destination) {
  Image *target = e.platform.softImages.Get(destination);
  if (!planes || !target || target->bytesPerPixel != 4) return;
  const size_t plane = static_cast<size_t>(width) * static_cast<size_t>(height);
  const int firstColumn = std::max(0, -x), endColumn = std::min(width, target->width - x);
  const int firstRow = std::max(0, -y), endRow = std::min(height, target->height - y);
  for (int row = firstRow; row < endRow; ++row) {
    const size_t at = static_cast<size_t>(row) * static_cast<size_t>(width);
    uint8_t *dst = target->Row(y + row);
    for (int col = firstColumn; col < endColumn; ++col) {
      const uint32_t v = GlyphPixel(colour, planes[at + col], planes[plane + at + col]);
      uint8_t *p = dst + static_cast<ptrdiff_t>(x + col) * 4;
      for (int b = 0; b < 4; ++b) p[b] |= static_cast<uint8_t>(v >> (8 * b));
    }
  }
}

void renderGlyph(Engine &e, int code, int size) {
  if (!TextBuffersReady(e)) return;
  EnsureCanvasFont(e);
  FontState &f = e.fonts;
  const int index = GlyphIndex(code);
  const char32_t c = index >= 0 ? f.characters[static_cast<size_t>(index)] : 0;
  if (f.work.face && c != 0 && !f.work.face->HasCharacter(c)) ListFallbackFonts(e);
  if (size <= 0) {
    uint8_t *record = FontSetRecord(e, code);
    if (!record) return;
    if (f.work.face) f.work.face->SetPixelSize(f.size);
    TraceFallback(
        e, c,
        RenderGlyphRecord(f.work, c, f.primitive,
                          {f.cellWidth, f.cellHeight, 0, f.cellWidth, f.cellHeight}, record));
    return;
  }
  size = std::clamp(size, kMinFontSize, kMaxFontSize);
  f.sizedCellWidth = size + 12;
  f.sizedCellHeight = size + 20;
  if (f.work.face) f.work.face->SetPixelSize(size);
  TraceFallback(
      e, c,
      RenderGlyphRecord(f.work, c, f.primitive,
                        {f.sizedCellWidth, f.sizedCellHeight, 2, f.cellWidth, f.cellHeight},
                        f.sizedRecord.data()));
}

int NewGlyphGraph(Engine &e, int code, uint32_t colour, int size) {
  return MakeGraph(e, size > 0 ? SizedGlyph(e, code, size) : FontSetGlyph(e, code), colour);
}

std::optional<GlyphGraph> makeGlyphGraph(Engine &e, int code, uint32_t colour, int x, int y) {
  return Placed(e, code, colour, 0, x, y);
}

std::optional<GlyphGraph> makeSizedGlyphGraph(Engine &e, int code, uint32_t colour, int x, int size,
                                              int y) {
  return Placed(e, code, colour, std::clamp(size, kMinFontSize, kMaxFontSize), x, y);
}

void drawGlyphInto(Engine &e, int code, uint32_t colour, int x, int destination, int y) {
  OrInto(e, FontSetGlyph(e, code), colour, x, y, destination);
}

void drawSizedGlyphInto(Engine &e, int code, uint32_t colour, int x, int y, int size,
                        int destination) {
  OrInto(e, SizedGlyph(e, code, size), colour, x, y, destination);
}

}  // namespace hotaru
