/*
 * Pixel operations that look up their images through one check, which accepts only 4 bytes a
 * pixel, so a missing image and one of another depth are treated alike. The blend walks the rows
 * itself, the blit leaves the copying to SoftImages, and an outline is four thin fills that each
 * clamp to the destination.
 */
#include "graphics/soft_image_ops.h"

#include <algorithm>
#include <cstring>

#include "platform/soft_images.h"

namespace hotaru {
namespace {

Image *Image32(SoftImages &images, int handle) {
  Image *image = images.Get(handle);
  return image && image->bytesPerPixel == 4 ? image : nullptr;
}

}  // namespace

int CopySoftImage(SoftImages &images, int source) {
  Image *src = Image32(images, source);
  return src ? images.Adopt(*src) : -1;
}

void BlitSoftImage(SoftImages &images, int destination, int x, int y, int source) {
  Image *src = Image32(images, source);
  if (!src || !Image32(images, destination)) return;
  images.Blit(source, 0, 0, src->width, src->height, destination, x, y);
}

bool blendSoftImage(SoftImages &images, int destination, int x, int y, int source) {
  Image *dst = Image32(images, destination);
  Image *src = Image32(images, source);
  if (!dst || !src) return true;
  // In 64 bits: positions come from scripts and saved games, and -x of the smallest int
  // does not fit an int.
  const int64_t sx0 = x < 0 ? -int64_t{x} : 0, sy0 = y < 0 ? -int64_t{y} : 0;
  const int64_t dx0 = std::max(x, 0), dy0 = std::max(y, 0);
  // With x = -10 and a source 50 wide, sx0 is 10 and 40 columns remain. A source wholly outside
  // gives zero or less, and the loops do not run.
  const int64_t width = std::min(src->width - sx0, dst->width - dx0);
  const int64_t height = std::min(src->height - sy0, dst->height - dy0);
  for (int64_t row = 0; row < height; ++row) {
    const uint8_t *s = src->Row(static_cast<int>(sy0 + row)) + sx0 * 4;
    uint8_t *d = dst->Row(static_cast<int>(dy0 + row)) + dx0 * 4;
    for (int64_t col = 0; col < width; ++col, s += 4, d += 4) {
      const int a = s[3];
      // The shift divides by 256, not 255, so even alpha 0 darkens slightly: 200 becomes 255 * 200
      // >> 8 = 199.
      for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(((255 - a) * d[c] + a * s[c]) >> 8);
    }
  }
  return false;
}

void FillSoftImageRect(SoftImages &images, int destination, int x1, int y1, int x2, int y2,
                       uint32_t argb) {
  Image *dst = Image32(images, destination);
  if (!dst) return;
  // Right and bottom are exclusive, so clamping to the full width and height still keeps SetPixel
  // inside the image.
  const int left = std::clamp(std::min(x1, x2), 0, dst->width);
  const int right = std::clamp(std::max(x1, x2), 0, dst->width);
  const int top = std::clamp(std::min(y1, y2), 0, dst->height);
  const int bottom = std::clamp(std::max(y1, y2), 0, dst->height);
  for (int row = top; row < bottom; ++row)
    for (int col = left; col < right; ++col) dst->SetPixel(col, row, argb);
}

void OutlineSoftImageRect(SoftImages &images, int destination, int x1, int y1, int x2, int y2,
                          uint32_t argb) {
  // Sorted here because the far edges lie one pixel inside the larger corner: x from 10 to 20
  // draws columns 10 and 19.
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  FillSoftImageRect(images, destination, left, top, right, top + 1, argb);
  FillSoftImageRect(images, destination, left, bottom - 1, right, bottom, argb);
  FillSoftImageRect(images, destination, left, top, left + 1, bottom, argb);
  FillSoftImageRect(images, destination, right - 1, top, right, bottom, argb);
}

}  // namespace hotaru
