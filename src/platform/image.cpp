#include "platform/image.h"

#include <cstring>

namespace hotaru {

Image Image::Make32(int width, int height, bool hasAlpha) {
  Image image;
  if (!ValidImageSize(width, height)) return image;
  image.width = width;
  image.height = height;
  image.bytesPerPixel = 4;
  image.hasAlpha = hasAlpha;
  image.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
  return image;
}

Image Image::Make8(int width, int height) {
  Image image;
  if (!ValidImageSize(width, height)) return image;
  image.width = width;
  image.height = height;
  image.bytesPerPixel = 1;
  image.hasAlpha = false;
  image.pixels.assign(static_cast<size_t>(width) * height, 0);
  return image;
}

bool Image::WellFormed() const {
  return ValidImageSize(width, height) && (bytesPerPixel == 1 || bytesPerPixel == 4) &&
         pixels.size() == static_cast<size_t>(width) * height * bytesPerPixel;
}

uint32_t Image::Pixel(int x, int y) const {
  if (bytesPerPixel == 1) return palette[Row(y)[x]];
  const uint8_t *p = Row(y) + x * 4;
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void Image::SetPixel(int x, int y, uint32_t argb) {
  uint8_t *p = Row(y) + x * 4;
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(argb >> (8 * i));
}

void Image::Fill(uint32_t argb) {
  if (bytesPerPixel != 4) return;
  const uint8_t bgra[4] = {static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 8),
                           static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 24)};
  for (size_t i = 0; i + 4 <= pixels.size(); i += 4) std::memcpy(&pixels[i], bgra, 4);
}

}  // namespace hotaru
