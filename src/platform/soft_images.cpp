/*
 * Keeps software images in a table and lets callers work on them through integer handles. Make and
 * Adopt hand out a handle, and the other methods look it up first, answering -1, or null for
 * PixelAddress, when it leads to no image. Pixels are either 32-bit ARGB words or single bytes
 * that index the image's palette, and Blit copies them raw, without blending or conversion.
 */
#include "platform/soft_images.h"

#include <algorithm>
#include <cstring>

namespace hotaru {

namespace {

// Out-of-range values saturate instead of wrapping: 300 becomes 255 and -5 becomes 0.
uint8_t Channel(int v) {
  return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

// Argb(255, 128, 0, 255) gives 0xFFFF8000. The casts come before the shifts because a byte would
// be promoted to signed int, which 255 << 24 overflows.
uint32_t Argb(int r, int g, int b, int a) {
  return (static_cast<uint32_t>(Channel(a)) << 24) | (static_cast<uint32_t>(Channel(r)) << 16) |
         (static_cast<uint32_t>(Channel(g)) << 8) | Channel(b);
}

}  // namespace

int SoftImages::Make(int width, int height, SoftImageKind kind) {
  if (!ValidImageSize(width, height)) return -1;
  switch (kind) {
    case SoftImageKind::kAlpha32:
      return table_.Add(Image::Make32(width, height, true));
    case SoftImageKind::kPlain32:
      return table_.Add(Image::Make32(width, height, false));
    case SoftImageKind::kPaletted8:
      return table_.Add(Image::Make8(width, height));
  }
  return -1;
}

int SoftImages::Adopt(Image image) {
  if (!image.WellFormed()) return -1;
  return table_.Add(std::move(image));
}

int SoftImages::Delete(int handle) {
  return table_.Remove(handle) ? 0 : -1;
}

int SoftImages::Size(int handle, int *width, int *height) const {
  const Image *image = table_.Get(handle);
  if (!image) return -1;
  // Either pointer may be null when the caller wants just one dimension.
  if (width) *width = image->width;
  if (height) *height = image->height;
  return 0;
}

int SoftImages::Fill(int handle, int r, int g, int b, int a) {
  Image *image = table_.Get(handle);
  if (!image) return -1;
  // In an 8-bit image r is the palette index to fill with; g, b and a are ignored.
  if (image->bytesPerPixel == 1) {
    std::fill(image->pixels.begin(), image->pixels.end(), Channel(r));
    return 0;
  }
  image->Fill(Argb(r, g, b, a));
  return 0;
}

int SoftImages::SetPaletteEntry(int handle, int index, int r, int g, int b, int a) {
  Image *image = table_.Get(handle);
  if (!image || image->bytesPerPixel != 1 || index < 0 || index > 255) return -1;
  // Pixels hold indices, so this recolours every pixel using the entry without touching the pixel
  // data.
  image->palette[static_cast<size_t>(index)] = Argb(r, g, b, a);
  return 0;
}

uint8_t *SoftImages::PixelAddress(int handle) {
  Image *image = table_.Get(handle);
  // Not a copy: writes through this pointer change the image itself.
  return image ? image->pixels.data() : nullptr;
}

int SoftImages::Blit(int src, int sx, int sy, int width, int height, int dst, int dx, int dy) {
  const Image *from = table_.Get(src);
  Image *to = table_.Get(dst);
  if (!from || !to || from->bytesPerPixel != to->bytesPerPixel) return -1;

  // Offset i along an axis copies source sx + i to destination dx + i; keep the offsets for
  // which both exist.
  auto clip = [](int64_t s, int64_t d, int64_t length, int64_t sizeS, int64_t sizeD, int64_t *first,
                 int64_t *end) {
    *first = std::max<int64_t>({0, -s, -d});
    *end = std::min<int64_t>({length, sizeS - s, sizeD - d});
  };
  // With sx = -2, dx = 3, width 10, a source 8 wide and a target 10 wide, the offsets run from 2
  // up to 7, copying source columns 0-4 to 5-9. The 64-bit sums keep extreme coordinates from
  // overflowing.
  int64_t x0, x1, y0, y1;
  clip(sx, dx, width, from->width, to->width, &x0, &x1);
  clip(sy, dy, height, from->height, to->height, &y0, &y1);
  // Nothing left to copy, also for a zero or negative size, counts as success.
  if (x0 >= x1 || y0 >= y1) return 0;

  const int bpp = from->bytesPerPixel;
  const size_t bytes = static_cast<size_t>(x1 - x0) * bpp;
  auto copyRow = [&](int64_t i) {
    const uint8_t *s = from->Row(static_cast<int>(sy + i)) + (sx + x0) * bpp;
    uint8_t *d = to->Row(static_cast<int>(dy + i)) + (dx + x0) * bpp;
    // Within one image, source and target may overlap in the same row, which memcpy does not
    // allow.
    std::memmove(d, s, bytes);
  };
  // Within one image a copy downwards must start at the bottom, or it would read rows it
  // has already overwritten.
  if (from == to && dy > sy) {
    for (int64_t i = y1 - 1; i >= y0; --i) copyRow(i);
  } else {
    for (int64_t i = y0; i < y1; ++i) copyRow(i);
  }
  return 0;
}

}  // namespace hotaru
