#include "platform/image.h"

#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace hotaru {
namespace {

// The pictures of a screen's size are the largest blocks the engine fills, and at start they
// are all new memory. In pages of 2 MiB the kernel takes one fault where it would take 512
// (a third of the CPU of a start to its first frame went to those faults), so they are
// asked for before the pixels are first written.
void ZeroFill(std::vector<uint8_t> &pixels, size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr size_t kLargePage = size_t{2} << 20;
  if (size >= kLargePage) {
    pixels.reserve(size);
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t start = reinterpret_cast<uintptr_t>(pixels.data());
    const uintptr_t begin = start & ~(page - 1);
    const uintptr_t end = (start + size + page - 1) & ~(page - 1);
    madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);  // only a hint
  }
#endif
  pixels.assign(size, 0);
}

}  // namespace

Image Image::Make32(int width, int height, bool hasAlpha) {
  Image image;
  if (!ValidImageSize(width, height)) return image;
  image.width = width;
  image.height = height;
  image.bytesPerPixel = 4;
  image.hasAlpha = hasAlpha;
  ZeroFill(image.pixels, static_cast<size_t>(width) * height * 4);
  return image;
}

Image Image::Make8(int width, int height) {
  Image image;
  if (!ValidImageSize(width, height)) return image;
  image.width = width;
  image.height = height;
  image.bytesPerPixel = 1;
  image.hasAlpha = false;
  ZeroFill(image.pixels, static_cast<size_t>(width) * height);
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
