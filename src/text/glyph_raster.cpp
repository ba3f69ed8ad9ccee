#include "text/glyph_raster.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace hotaru {
namespace {

// A rectangle of a plane, [left, right) x [top, bottom); empty when left >= right or
// top >= bottom.
struct Area {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return left >= right || top >= bottom; }
};

// The pixels off the border that a filter pass can make nonzero when only `ink` is nonzero
// in its source, `passes` passes after the grey plane.
Area Spread(const Area &ink, int passes, int width, int height) {
  return {std::max(1, ink.left - passes), std::max(1, ink.top - passes),
          std::min(width - 1, ink.right + passes), std::min(height - 1, ink.bottom + passes)};
}

// One filter pass over an area off the border. Scale is a compile-time constant for the
// passes of every glyph, so that the multiplication becomes shifts.
template <typename Scale>
void SmoothArea(const uint8_t *src, uint8_t *dst, int width, const Area &area, Scale k) {
  for (int y = area.top; y < area.bottom; ++y) {
    const uint8_t *up = src + static_cast<ptrdiff_t>(y - 1) * width;
    const uint8_t *mid = up + width;
    const uint8_t *down = mid + width;
    uint8_t *out = dst + static_cast<ptrdiff_t>(y) * width;
    for (int x = area.left; x < area.right; ++x) {
      const int s = (up[x - 1] >> 1) + up[x] + (up[x + 1] >> 1) + mid[x - 1] + 2 * mid[x] +
                    mid[x + 1] + (down[x - 1] >> 1) + down[x] + (down[x + 1] >> 1);
      const int v = (k * s) >> 11;
      out[x] = static_cast<uint8_t>(v > 255 ? 255 : v);
    }
  }
}

using FirstPass = std::integral_constant<int, 512>;
using LaterPass = std::integral_constant<int, 384>;

// The alpha plane from the grey plane in four passes; scratch is clear.
void MakeAlphaPlane(const uint8_t *grey, uint8_t *scratch, uint8_t *alpha, int width, int height,
                    const Area &ink) {
  SmoothArea(grey, scratch, width, Spread(ink, 1, width, height), FirstPass{});
  SmoothArea(scratch, alpha, width, Spread(ink, 2, width, height), LaterPass{});
  SmoothArea(alpha, scratch, width, Spread(ink, 3, width, height), LaterPass{});
  SmoothArea(scratch, alpha, width, Spread(ink, 4, width, height), LaterPass{});
}

// The outline's grey levels placed in the cell, the base line `ascent + 2` rows down.
// Answers the part of the cell it covers.
Area PlaceOutline(GlyphWorkspace &work, char32_t c, const GlyphCell &cell, uint8_t *grey) {
  const std::optional<GreyOutline> g = work.face->Outline(c, work.outline);
  if (!g) return {};
  const int top = work.face->Ascent() - g->originY + 2;
  const int left = g->originX + cell.columnShift;
  Area ink{std::max(0, left), std::max(0, top), std::min(cell.width, left + g->blackWidth),
           std::min(cell.height, top + g->blackHeight)};
  if (ink.Empty()) return {};
  for (int row = ink.top; row < ink.bottom; ++row) {
    const uint8_t *src = work.outline.data() + static_cast<size_t>(row - top) * g->pitch;
    uint8_t *dst = grey + static_cast<ptrdiff_t>(row) * cell.width;
    for (int col = ink.left; col < ink.right; ++col) dst[col] = GreyOfLevel(src[col - left]);
  }
  return ink;
}

// The character drawn as text in white on black at the canvas's corner, read back from the
// blue bytes without any offset.
Area DrawAsText(GlyphWorkspace &work, char32_t c, const GlyphCell &cell, uint8_t *grey) {
  Image &canvas = work.canvas;
  const Area read{0, 0, std::min({cell.readWidth, cell.width, canvas.width}),
                  std::min({cell.readHeight, cell.height, canvas.height})};
  if (read.Empty()) return {};
  // Only the part read back needs to start black.
  for (int row = 0; row < read.bottom; ++row)
    std::memset(canvas.Row(row), 0, static_cast<size_t>(read.right) * 4);
  work.face->DrawCharacter(canvas, 0, 0, c);
  for (int row = 0; row < read.bottom; ++row) {
    const uint8_t *src = canvas.Row(row);
    uint8_t *dst = grey + static_cast<ptrdiff_t>(row) * cell.width;
    for (int col = 0; col < read.right; ++col) dst[col] = GreyOfLevel(src[col * 4]);
  }
  return read;
}

}  // namespace

void SmoothPlane(const uint8_t *src, uint8_t *dst, int width, int height, int k) {
  SmoothArea(src, dst, width, Area{1, 1, width - 1, height - 1}, k);
}

void RenderGlyphRecord(GlyphWorkspace &work, char32_t c, bool primitive, const GlyphCell &cell,
                       uint8_t *record) {
  const size_t plane = static_cast<size_t>(cell.width) * static_cast<size_t>(cell.height);
  std::memset(record, 0, plane * 2);
  if (!work.face || c == 0 || plane > work.scratch.size()) return;
  uint8_t *grey = record;
  const Area ink = primitive ? DrawAsText(work, c, cell, grey) : PlaceOutline(work, c, cell, grey);
  if (ink.Empty()) return;
  std::memset(work.scratch.data(), 0, plane);
  MakeAlphaPlane(grey, work.scratch.data(), record + plane, cell.width, cell.height, ink);
}

}  // namespace hotaru
