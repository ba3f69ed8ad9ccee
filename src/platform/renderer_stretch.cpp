// Stretched drawing: nearest and bilinear sampling into a row of source pixels, which then
// goes through the same blend as every other draw.

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/blend.h"
#include "platform/renderer.h"

namespace hotaru {

// The 16-bit lanes of an expanded pixel are read back as blue, green, red, alpha in memory
// order, which holds on a little-endian machine.
static_assert(std::endian::native == std::endian::little);

namespace {

constexpr uint64_t kLaneMask = 0x00FF00FF00FF00FFull;
constexpr uint64_t kLaneHalf = 0x0080008000800080ull;

// Source pixel for destination offset d of a run of size pixels over sourceSize pixels:
// the one under the centre of d, floor((d + 0.5) * sourceSize / size).
int NearestSource(int64_t d, int64_t size, bool mirror, int sourceSize) {
  if (mirror) d = size - 1 - d;
  return static_cast<int>((2 * d + 1) * sourceSize / (2 * size));
}

struct Tap {
  int left, right;  // neighbouring source pixels, clamped to the picture
  int weight;       // share of right in 256ths
};

int64_t FloorDiv(int64_t a, int64_t b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Bilinear taps for destination offset d: the sample lies at (d + 0.5) * sourceSize / size
// - 0.5, rounded down to 1/256 of a source pixel.
Tap BilinearTap(int64_t d, int64_t size, bool mirror, int sourceSize) {
  if (mirror) d = size - 1 - d;
  const int64_t u = FloorDiv(((2 * d + 1) * sourceSize - size) * 256, 2 * size);
  const int64_t left = u >> 8;
  const int64_t last = sourceSize - 1;
  return {static_cast<int>(std::clamp<int64_t>(left, 0, last)),
          static_cast<int>(std::clamp<int64_t>(left + 1, 0, last)), static_cast<int>(u & 255)};
}

// One 16-bit lane per channel, so that a weight of up to 256 times a channel fits its lane.
// Premultiplied: each colour channel is first multiplied by the pixel's alpha, so that a
// transparent neighbour adds nothing to the colour of a sample.
void ExpandRow(uint64_t *out, const uint8_t *src, int count, bool premultiply) {
  for (int i = 0; i < count; ++i) {
    uint32_t p;
    std::memcpy(&p, src + 4 * i, 4);
    uint64_t x = p;
    x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
    x = (x | (x << 8)) & kLaneMask;
    if (premultiply) {
      const uint64_t a = p >> 24;
      uint64_t colour = (x & 0x0000FFFFFFFFFFFFull) * a + kLaneHalf;  // Div255 per lane
      colour = ((colour + ((colour >> 8) & kLaneMask)) >> 8) & kLaneMask;
      x = colour | (a << 48);
    }
    out[i] = x;
  }
}

// Each lane of out = round((left * (256 - w) + right * w) / 256).
void FilterRow(uint16_t *out, const uint64_t *expanded, const int *left, const int *right,
               const int *weight, int count) {
  for (int k = 0; k < count; ++k) {
    const uint64_t w = static_cast<uint64_t>(weight[k]);
    const uint64_t v =
        ((expanded[left[k]] * (256 - w) + expanded[right[k]] * w + kLaneHalf) >> 8) & kLaneMask;
    std::memcpy(out + 4 * k, &v, 8);
  }
}

// out = round((upper * (256 - w) + lower * w) / 256) per channel, in 16-bit arithmetic so
// that the loop vectorises.
void MixRows(uint8_t *__restrict out, const uint16_t *__restrict upper,
             const uint16_t *__restrict lower, int weight, int count) {
  const uint16_t w1 = static_cast<uint16_t>(weight);
  const uint16_t w0 = static_cast<uint16_t>(256 - weight);
  for (int j = 0; j < 4 * count; ++j)
    out[j] = static_cast<uint8_t>(static_cast<uint16_t>(upper[j] * w0 + lower[j] * w1 + 128) >> 8);
}

}  // namespace

void Renderer::StretchNearest(const Image &picture, const StretchArea &area, bool trans) {
  const int count = area.columns;
  int *column = Room(columnSource_, static_cast<size_t>(count));
  for (int k = 0; k < count; ++k)
    column[k] = NearestSource(area.firstColumn + k, area.width, area.mirrorX, picture.width);
  uint8_t *pixels = Room(rowPixels_, static_cast<size_t>(count) * 4);
  int gathered = -1;  // an enlarged picture repeats source rows: gather each once
  for (int r = 0; r < area.rows; ++r) {
    const int64_t j = area.firstRow + r;
    const int sourceRow = NearestSource(j, area.height, area.mirrorY, picture.height);
    if (sourceRow != gathered) {
      const uint8_t *src = picture.Row(sourceRow);
      for (int k = 0; k < count; ++k) std::memcpy(pixels + 4 * k, src + 4 * column[k], 4);
      gathered = sourceRow;
    }
    BlendSpan(back_.Row(static_cast<int>(area.top + j)) + (area.left + area.firstColumn) * 4,
              pixels, count, trans, nullptr);
  }
}

// Separable: each source row in use is filtered horizontally once, then each destination
// row mixes the two source rows around it. Both steps round to 8 bits.
void Renderer::StretchBilinear(const Image &picture, const StretchArea &area, bool trans) {
  const int count = area.columns;
  int *left = Room(tapLeft_, static_cast<size_t>(count));
  int *right = Room(tapRight_, static_cast<size_t>(count));
  int *weight = Room(tapWeight_, static_cast<size_t>(count));
  int first = picture.width, last = 0;
  for (int k = 0; k < count; ++k) {
    const Tap tap = BilinearTap(area.firstColumn + k, area.width, area.mirrorX, picture.width);
    left[k] = tap.left;
    right[k] = tap.right;
    weight[k] = tap.weight;
    first = std::min(first, tap.left);
    last = std::max(last, tap.right);
  }
  // Only the source columns that some tap reads are expanded.
  for (int k = 0; k < count; ++k) {
    left[k] -= first;
    right[k] -= first;
  }
  uint64_t *expanded = Room(expandedRow_, static_cast<size_t>(last - first + 1));
  uint16_t *filtered[2] = {Room(filteredRows_[0], static_cast<size_t>(count) * 4),
                           Room(filteredRows_[1], static_cast<size_t>(count) * 4)};
  int held[2] = {-1, -1};  // source row in each filtered slot

  // The filtered source row sy, made in the slot that does not hold row keep.
  auto filteredRow = [&](int sy, int keep) -> const uint16_t * {
    for (int s = 0; s < 2; ++s)
      if (held[s] == sy) return filtered[s];
    const int s = held[0] == keep ? 1 : 0;
    ExpandRow(expanded, picture.Row(sy) + first * 4, last - first + 1, trans);
    FilterRow(filtered[s], expanded, left, right, weight, count);
    held[s] = sy;
    return filtered[s];
  };

  uint8_t *pixels = Room(rowPixels_, static_cast<size_t>(count) * 4);
  for (int r = 0; r < area.rows; ++r) {
    const int64_t j = area.firstRow + r;
    const Tap tap = BilinearTap(j, area.height, area.mirrorY, picture.height);
    const uint16_t *upper = filteredRow(tap.left, tap.right);
    const uint16_t *lower = tap.weight ? filteredRow(tap.right, tap.left) : upper;
    MixRows(pixels, upper, lower, tap.weight, count);
    if (trans) UnpremultiplyRow(pixels, count);
    BlendSpan(back_.Row(static_cast<int>(area.top + j)) + (area.left + area.firstColumn) * 4,
              pixels, count, trans, nullptr);
  }
}

}  // namespace hotaru
