#include "text/glyph_raster.h"

#include <algorithm>
#include <array>
#include <cstring>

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

// The neighbourhood sum S of the filter at mid[1]: at most 2038, so it fits 16 bits.
inline uint16_t NeighbourhoodSum(const uint8_t *up, const uint8_t *mid, const uint8_t *down) {
  return static_cast<uint16_t>((up[0] >> 1) + up[1] + (up[2] >> 1) + mid[0] + 2 * mid[1] + mid[2] +
                               (down[0] >> 1) + down[1] + (down[2] >> 1));
}

// One filter pass over rows [top, bottom), off the border. K is a multiple of 128, so that
// (K x S) >> 11 = ((K / 128) x S) >> 4 stays within 16 bits. The rows are run through as one
// span, border pixels included, which the compiler turns into a loop over sixteen pixels at
// a time; the border pixels it writes are put back afterwards. Rows of a glyph are too short
// for a loop per row to reach that speed.
template <int K>
void SmoothRows(const uint8_t *src, uint8_t *dst, int width, int top, int bottom) {
  static_assert(K % 128 == 0 && K > 0 && K <= 1024);
  constexpr int kBand = 64;
  std::array<uint8_t, kBand> left, right;
  for (int first = top; first < bottom; first += kBand) {
    const int last = std::min(bottom, first + kBand);
    for (int y = first; y < last; ++y) {
      left[static_cast<size_t>(y - first)] = dst[static_cast<ptrdiff_t>(y) * width];
      right[static_cast<size_t>(y - first)] = dst[static_cast<ptrdiff_t>(y) * width + width - 1];
    }
    const ptrdiff_t begin = static_cast<ptrdiff_t>(first) * width + 1;
    const ptrdiff_t count = static_cast<ptrdiff_t>(last - first) * width - 2;
    const uint8_t *up = src + begin - width - 1;
    const uint8_t *mid = up + width;
    const uint8_t *down = mid + width;
    uint8_t *out = dst + begin;
    for (ptrdiff_t x = 0; x < count; ++x) {
      const uint16_t s = NeighbourhoodSum(up + x, mid + x, down + x);
      const auto v = static_cast<uint16_t>(static_cast<uint16_t>((K / 128) * s) >> 4);
      out[x] = static_cast<uint8_t>(v > 255 ? 255 : v);
    }
    for (int y = first; y < last; ++y) {
      dst[static_cast<ptrdiff_t>(y) * width] = left[static_cast<size_t>(y - first)];
      dst[static_cast<ptrdiff_t>(y) * width + width - 1] = right[static_cast<size_t>(y - first)];
    }
  }
}

// The same for any k.
void SmoothAreaScaled(const uint8_t *src, uint8_t *dst, int width, const Area &area, int k) {
  for (int y = area.top; y < area.bottom; ++y) {
    const uint8_t *up = src + static_cast<ptrdiff_t>(y - 1) * width;
    const uint8_t *mid = up + width;
    const uint8_t *down = mid + width;
    uint8_t *out = dst + static_cast<ptrdiff_t>(y) * width;
    for (int x = area.left; x < area.right; ++x) {
      const int64_t v =
          (static_cast<int64_t>(k) * NeighbourhoodSum(up + x - 1, mid + x - 1, down + x - 1)) >> 11;
      out[x] = static_cast<uint8_t>(std::clamp<int64_t>(v, 0, 255));
    }
  }
}

// The alpha plane from the grey plane in four passes; scratch is clear.
void MakeAlphaPlane(const uint8_t *grey, uint8_t *scratch, uint8_t *alpha, int width, int height,
                    const Area &ink) {
  Area area = Spread(ink, 1, width, height);
  SmoothRows<512>(grey, scratch, width, area.top, area.bottom);
  area = Spread(ink, 2, width, height);
  SmoothRows<384>(scratch, alpha, width, area.top, area.bottom);
  area = Spread(ink, 3, width, height);
  SmoothRows<384>(alpha, scratch, width, area.top, area.bottom);
  area = Spread(ink, 4, width, height);
  SmoothRows<384>(scratch, alpha, width, area.top, area.bottom);
}

// The outline's grey levels placed in the cell, the base line `ascent + 2` rows down (the
// ascent of the workspace's face, also for a fallback font's outline). Answers the part of
// the cell it covers.
Area PlaceOutline(GlyphWorkspace &work, FontFace &face, char32_t c, const GlyphCell &cell,
                  uint8_t *grey) {
  const std::optional<GreyOutline> g = face.Outline(c, work.outline);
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
// blue bytes without any offset; a fallback font's base line on the face's.
Area DrawAsText(GlyphWorkspace &work, FontFace &face, char32_t c, const GlyphCell &cell,
                uint8_t *grey) {
  Image &canvas = work.canvas;
  const Area read{0, 0, std::min({cell.readWidth, cell.width, canvas.width}),
                  std::min({cell.readHeight, cell.height, canvas.height})};
  if (read.Empty()) return {};
  // Only the part read back needs to start black.
  for (int row = 0; row < read.bottom; ++row)
    std::memset(canvas.Row(row), 0, static_cast<size_t>(read.right) * 4);
  face.DrawCharacter(canvas, 0, work.face->Ascent() - face.Ascent(), c);
  for (int row = 0; row < read.bottom; ++row) {
    const uint8_t *src = canvas.Row(row);
    uint8_t *dst = grey + static_cast<ptrdiff_t>(row) * cell.width;
    for (int col = 0; col < read.right; ++col) dst[col] = GreyOfLevel(src[col * 4]);
  }
  return read;
}

}  // namespace

void SmoothPlane(const uint8_t *src, uint8_t *dst, int width, int height, int k) {
  const Area interior{1, 1, width - 1, height - 1};
  if (interior.Empty()) return;
  if (k == 512) {
    SmoothRows<512>(src, dst, width, interior.top, interior.bottom);
  } else if (k == 384) {
    SmoothRows<384>(src, dst, width, interior.top, interior.bottom);
  } else {
    SmoothAreaScaled(src, dst, width, interior, k);
  }
}

void MakeRecordAlpha(uint8_t *record, uint8_t *scratch, int width, int height) {
  const size_t plane = static_cast<size_t>(width) * static_cast<size_t>(height);
  MakeAlphaPlane(record, scratch, record + plane, width, height, {1, 1, width - 1, height - 1});
}

void SetFallbackFonts(GlyphWorkspace &work, const std::vector<FontFile> &fonts) {
  work.fallbacks.clear();
  for (const FontFile &font : fonts) work.fallbacks.push_back({font, nullptr, false});
}

GlyphSource FaceFor(GlyphWorkspace &work, char32_t c) {
  if (!work.face) return {};
  if (work.face->HasCharacter(c)) return {work.face.get(), kOwnFace};
  for (size_t i = 0; i < work.fallbacks.size(); ++i) {
    FallbackFace &f = work.fallbacks[i];
    if (!f.tried) {
      f.tried = true;
      f.face = FontFace::Open(f.font.path, work.face->PixelSize(), work.face->Bold(), f.font.index);
    }
    if (!f.face || !f.face->HasCharacter(c)) continue;
    f.face->SetPixelSize(work.face->PixelSize());
    return {f.face.get(), static_cast<int>(i)};
  }
  return {};
}

int RenderGlyphRecord(GlyphWorkspace &work, char32_t c, bool primitive, const GlyphCell &cell,
                      uint8_t *record) {
  const size_t plane = static_cast<size_t>(cell.width) * static_cast<size_t>(cell.height);
  std::memset(record, 0, plane * 2);
  if (!work.face || c == 0 || plane > work.scratch.size()) return kOwnFace;
  const GlyphSource source = FaceFor(work, c);
  if (!source.face) return kOwnFace;
  uint8_t *grey = record;
  const Area ink = primitive ? DrawAsText(work, *source.face, c, cell, grey)
                             : PlaceOutline(work, *source.face, c, cell, grey);
  if (ink.Empty()) return source.fallback;
  std::memset(work.scratch.data(), 0, plane);
  MakeAlphaPlane(grey, work.scratch.data(), record + plane, cell.width, cell.height, ink);
  return source.fallback;
}

}  // namespace hotaru
