#include "platform/renderer.h"

#include <algorithm>
#include <cstring>

#include "platform/blend.h"

namespace hotaru {

namespace {

// Offsets i in [first, end) along one axis; every draw reduces its clipping to these, so
// the row loops never test a bound.
struct Range {
  int64_t first, end;
  bool Empty() const { return first >= end; }
  int Count() const { return static_cast<int>(end - first); }
};

// The offsets i in [0, length) for which pos + i lies in [0, limit).
Range Inside(int64_t pos, int64_t length, int64_t limit) {
  return {std::max<int64_t>(0, -pos), std::min<int64_t>(length, limit - pos)};
}

Range Intersect(Range a, Range b) {
  return {std::max(a.first, b.first), std::min(a.end, b.end)};
}

}  // namespace

void Renderer::SetScreenSize(int width, int height) {
  if (!ValidImageSize(width, height)) return;
  back_ = Image::Make32(width, height, false);
  Clear();
}

void Renderer::SetBlendAlpha(int alpha) {
  blendAlpha_ = std::clamp(alpha, 0, 255);
}

int Renderer::Clear() {
  back_.Fill(0xFF000000u);
  return 0;
}

const Image *Renderer::Picture(int graph) const {
  const Graph *g = graphs_.Get(graph);
  if (!g || g->rule || !g->image.WellFormed() || g->image.bytesPerPixel != 4) return nullptr;
  return &g->image;
}

void Renderer::BlendSpan(uint8_t *dst, const uint8_t *src, int count, bool trans,
                         const uint8_t *coverage) {
  if (!trans && !coverage && blendAlpha_ == 255) {
    CopyRowOpaque(dst, src, count);
    return;
  }
  uint8_t *alpha = Room(rowAlpha_, static_cast<size_t>(count));
  if (trans) {
    SourceAlphas(alpha, src, count, blendAlpha_);
  } else {
    std::memset(alpha, blendAlpha_, static_cast<size_t>(count));
  }
  if (coverage) ScaleAlphas(alpha, coverage, count);
  BlendRow(dst, src, alpha, count);
}

int Renderer::Draw(int x, int y, int graph, bool trans) {
  const Image *picture = Picture(graph);
  if (!picture) return -1;
  return DrawRect(x, y, 0, 0, picture->width, picture->height, graph, trans, false);
}

int Renderer::DrawRect(int x, int y, int srcX, int srcY, int width, int height, int graph,
                       bool trans, bool mirror) {
  const Image *picture = Picture(graph);
  if (!picture) return -1;
  if (blendAlpha_ == 0 || width <= 0 || height <= 0) return 0;

  // Destination column x + i shows source column srcX + i, or srcX + width - 1 - i when
  // mirrored; row y + j shows source row srcY + j.
  const int64_t mirroredFirst = static_cast<int64_t>(srcX) + width - picture->width;
  const Range sourceColumns = mirror ? Range{mirroredFirst, static_cast<int64_t>(srcX) + width}
                                     : Inside(srcX, width, picture->width);
  const Range cols = Intersect(Inside(x, width, back_.width), sourceColumns);
  const Range rows =
      Intersect(Inside(y, height, back_.height), Inside(srcY, height, picture->height));
  if (cols.Empty() || rows.Empty()) return 0;

  const int count = cols.Count();
  uint8_t *reversed = mirror ? Room(rowPixels_, static_cast<size_t>(count) * 4) : nullptr;
  for (int64_t j = rows.first; j < rows.end; ++j) {
    uint8_t *dst = back_.Row(static_cast<int>(y + j)) + (x + cols.first) * 4;
    const uint8_t *sourceRow = picture->Row(static_cast<int>(srcY + j));
    const uint8_t *src;
    if (mirror) {
      ReverseRow(reversed, sourceRow + (srcX + width - cols.end) * 4, count);
      src = reversed;
    } else {
      src = sourceRow + (srcX + cols.first) * 4;
    }
    BlendSpan(dst, src, count, trans, nullptr);
  }
  return 0;
}

int Renderer::DrawStretched(int x1, int y1, int x2, int y2, int graph, bool trans) {
  const Image *picture = Picture(graph);
  if (!picture) return -1;
  if (blendAlpha_ == 0 || x1 == x2 || y1 == y2) return 0;

  StretchArea area;
  area.mirrorX = x2 < x1;
  area.mirrorY = y2 < y1;
  area.left = std::min(x1, x2);
  area.top = std::min(y1, y2);
  area.width = std::abs(static_cast<int64_t>(x2) - x1);
  area.height = std::abs(static_cast<int64_t>(y2) - y1);
  const bool scaled = area.width != picture->width || area.height != picture->height;
  if (!scaled && !area.mirrorX && !area.mirrorY)
    return DrawRect(static_cast<int>(area.left), static_cast<int>(area.top), 0, 0, picture->width,
                    picture->height, graph, trans, false);

  const Range cols = Inside(area.left, area.width, back_.width);
  const Range rows = Inside(area.top, area.height, back_.height);
  if (cols.Empty() || rows.Empty()) return 0;
  area.firstColumn = static_cast<int>(cols.first);
  area.columns = cols.Count();
  area.firstRow = static_cast<int>(rows.first);
  area.rows = rows.Count();
  // Without scaling every sample falls on a pixel centre, where both filters agree.
  if (bilinear_ && scaled) {
    StretchBilinear(*picture, area, trans);
  } else {
    StretchNearest(*picture, area, trans);
  }
  return 0;
}

int Renderer::DrawThroughRule(int x, int y, int graph, bool trans, int ruleGraph, int border,
                              int range) {
  const Image *picture = Picture(graph);
  const Graph *rule = graphs_.Get(ruleGraph);
  if (!picture || !rule || !rule->rule || !rule->image.WellFormed() ||
      rule->image.bytesPerPixel != 1)
    return -1;
  if (blendAlpha_ == 0) return 0;

  border = std::clamp(border, 0, 255);
  range = std::clamp(range, 1, 255);
  // The threshold runs from -range (everything covered) at border 0 to 255 (nothing) at
  // border 255; a rule value that far or farther above it is fully covered.
  const int threshold = border * (255 + range) / 255 - range;
  uint8_t coverageOf[256];
  for (int v = 0; v < 256; ++v)
    coverageOf[v] = static_cast<uint8_t>(std::clamp((v - threshold) * 255 / range, 0, 255));

  const Range cols = Inside(x, picture->width, back_.width);
  const Range rows = Inside(y, picture->height, back_.height);
  if (cols.Empty() || rows.Empty()) return 0;

  // A rule of another size is stretched over the graph, nearest rule pixel.
  const Image &ruleImage = rule->image;
  const int64_t gw = picture->width, gh = picture->height;
  const int count = cols.Count();
  int *ruleColumn = Room(columnSource_, static_cast<size_t>(count));
  for (int k = 0; k < count; ++k)
    ruleColumn[k] = static_cast<int>((2 * (cols.first + k) + 1) * ruleImage.width / (2 * gw));
  uint8_t *coverage = Room(rowCoverage_, static_cast<size_t>(count));
  for (int64_t j = rows.first; j < rows.end; ++j) {
    const uint8_t *ruleRow =
        ruleImage.Row(static_cast<int>((2 * j + 1) * ruleImage.height / (2 * gh)));
    for (int k = 0; k < count; ++k) coverage[k] = coverageOf[ruleRow[ruleColumn[k]]];
    BlendSpan(back_.Row(static_cast<int>(y + j)) + (x + cols.first) * 4,
              picture->Row(static_cast<int>(j)) + cols.first * 4, count, trans, coverage);
  }
  return 0;
}

void Renderer::FillRect(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint32_t argb) {
  const Range cols = Inside(x1, x2 - x1, back_.width);
  const Range rows = Inside(y1, y2 - y1, back_.height);
  if (cols.Empty() || rows.Empty()) return;
  const int count = cols.Count();
  uint8_t *colour = Room(rowPixels_, static_cast<size_t>(count) * 4);
  const uint32_t opaque = argb | 0xFF000000u;
  for (int k = 0; k < count; ++k) std::memcpy(colour + 4 * k, &opaque, 4);
  for (int64_t j = rows.first; j < rows.end; ++j)
    BlendSpan(back_.Row(static_cast<int>(y1 + j)) + (x1 + cols.first) * 4, colour, count, false,
              nullptr);
}

int Renderer::DrawBox(int x1, int y1, int x2, int y2, uint32_t argb, bool fill) {
  if (blendAlpha_ == 0 || x2 <= x1 || y2 <= y1) return 0;
  if (fill) {
    FillRect(x1, y1, x2, y2, argb);
    return 0;
  }
  // The four sides share no pixel, so a translucent outline is even all round.
  const int64_t top = y1, bottom = static_cast<int64_t>(y2) - 1;
  const int64_t left = x1, right = static_cast<int64_t>(x2) - 1;
  FillRect(left, top, right + 1, top + 1, argb);
  if (bottom > top) FillRect(left, bottom, right + 1, bottom + 1, argb);
  FillRect(left, top + 1, left + 1, bottom, argb);
  if (right > left) FillRect(right, top + 1, right + 1, bottom, argb);
  return 0;
}

int Renderer::CopyScreen(int x1, int y1, int x2, int y2, int graph) {
  Graph *target = graphs_.Get(graph);
  if (!target || target->rule || !target->image.WellFormed() || target->image.bytesPerPixel != 4 ||
      x2 <= x1 || y2 <= y1)
    return -1;
  // Graph pixel (i, j) receives back-buffer pixel (x1 + i, y1 + j).
  Image &image = target->image;
  const Range cols =
      Intersect(Inside(x1, static_cast<int64_t>(x2) - x1, back_.width), Range{0, image.width});
  const Range rows =
      Intersect(Inside(y1, static_cast<int64_t>(y2) - y1, back_.height), Range{0, image.height});
  if (cols.Empty() || rows.Empty()) return 0;
  for (int64_t j = rows.first; j < rows.end; ++j)
    CopyRowOpaque(image.Row(static_cast<int>(j)) + cols.first * 4,
                  back_.Row(static_cast<int>(y1 + j)) + (x1 + cols.first) * 4, cols.Count());
  return 0;
}

}  // namespace hotaru
