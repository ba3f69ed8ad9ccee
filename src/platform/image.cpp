/*
 * Supplies the memory behind pixel stores and builds, checks and edits images on top of it. The
 * byte count alone decides between mapped pages and the heap, on allocating and on freeing alike,
 * so a block must be freed with the size it was requested with. Make32 and Make8 set the
 * dimensions and the store together. Pixel and SetPixel check no bounds, so coordinates must
 * already lie inside the image.
 */
#include "platform/image.h"

#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// Under AddressSanitizer every block comes from the heap, where it is watched.
#if defined(__SANITIZE_ADDRESS__)
#define HOTARU_PIXELS_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOTARU_PIXELS_ON_HEAP 1
#endif
#endif
#if defined(__linux__) && defined(MADV_HUGEPAGE) && !defined(HOTARU_PIXELS_ON_HEAP)
#define HOTARU_LARGE_PAGE_PIXELS 1
#endif

namespace hotaru {
namespace {

#if defined(HOTARU_LARGE_PAGE_PIXELS)
constexpr size_t kLargePage = size_t{2} << 20;

// Rounds up to whole 2 MiB pages: a 1920x1080 32-bit image needs 8294400 bytes and gets 4 pages,
// 8388608 bytes.
size_t LargePages(size_t bytes) {
  return (bytes + kLargePage - 1) & ~(kLargePage - 1);
}
#endif

}  // namespace

void *AllocatePixelBlock(size_t bytes) {
#if defined(HOTARU_LARGE_PAGE_PIXELS)
  if (bytes >= kLargePage) {
    // Mapped one large page longer than needed, so that an aligned start lies within it; what
    // lies before and after that start is given back at once.
    const size_t length = LargePages(bytes);
    void *mapped = mmap(nullptr, length + kLargePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // A standard container expects its allocator to throw, not to return null.
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const uintptr_t at = reinterpret_cast<uintptr_t>(mapped);
    // With 4 MiB wanted and a mapping at 5 MiB, the aligned start is 6 MiB; 5 to 6 and 10 to 11
    // MiB are unmapped.
    const uintptr_t aligned = (at + kLargePage - 1) & ~(kLargePage - 1);
    if (aligned > at) munmap(mapped, aligned - at);
    const uintptr_t tail = aligned + length;
    const uintptr_t end = at + length + kLargePage;
    if (end > tail) munmap(reinterpret_cast<void *>(tail), end - tail);
    madvise(reinterpret_cast<void *>(aligned), length, MADV_HUGEPAGE);  // only a hint
    return reinterpret_cast<void *>(aligned);
  }
#endif
  return ::operator new(bytes);
}

void FreePixelBlock(void *block, size_t bytes) {
#if defined(HOTARU_LARGE_PAGE_PIXELS)
  if (bytes >= kLargePage) {
    // The length is rounded as it was on allocating, or the end of the last large page would stay
    // mapped.
    munmap(block, LargePages(bytes));
    return;
  }
#endif
  ::operator delete(block);
}

Image Image::Make32(int width, int height, bool hasAlpha) {
  Image image;
  // A refused size gives back an image that is Empty(), with no pixels.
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
  // The size and depth tests come first, so the product is formed only from values in range.
  return ValidImageSize(width, height) && (bytesPerPixel == 1 || bytesPerPixel == 4) &&
         pixels.size() == static_cast<size_t>(width) * height * bytesPerPixel;
}

uint32_t Image::Pixel(int x, int y) const {
  if (bytesPerPixel == 1) return palette[Row(y)[x]];
  const uint8_t *p = Row(y) + x * 4;
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// For 32-bit images only, since it writes four bytes: 0xFF102030 is stored as 30 20 10 FF.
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
