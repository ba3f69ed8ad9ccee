#pragma once
// CPU-side images: the pixel store behind soft images, graphs and the back buffer.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hotaru {

// Where pixels live. Blocks of a screen's size and more are whole transparent huge pages of
// their own: at start every picture is new memory, and in pages of 2 MiB the kernel takes one
// fault where it would take 512 (on a virtual machine most of a start's CPU went to those
// faults). Smaller blocks come from the heap as usual.
template <typename T>
struct PixelAllocator {
  using value_type = T;
  PixelAllocator() = default;
  template <typename U>
  PixelAllocator(const PixelAllocator<U> &) {}  // NOLINT(google-explicit-constructor)
  T *allocate(size_t n);
  void deallocate(T *p, size_t n);
  bool operator==(const PixelAllocator &) const { return true; }
};

void *AllocatePixelBlock(size_t bytes);
void FreePixelBlock(void *block, size_t bytes);

template <typename T>
T *PixelAllocator<T>::allocate(size_t n) {
  return static_cast<T *>(AllocatePixelBlock(n * sizeof(T)));
}

template <typename T>
void PixelAllocator<T>::deallocate(T *p, size_t n) {
  FreePixelBlock(p, n * sizeof(T));
}

using PixelStore = std::vector<uint8_t, PixelAllocator<uint8_t>>;

// 32-bit pixels are stored blue, green, red, alpha (the byte order of a little-endian
// 0xAARRGGBB word); 8-bit images index a palette of 0xAARRGGBB colours.
struct Image {
  int width = 0;
  int height = 0;
  int bytesPerPixel = 4;  // 4 or 1
  bool hasAlpha = true;   // false: a plain 32-bit image whose alpha byte is not meaningful
  PixelStore pixels;
  std::array<uint32_t, 256> palette{};

  static Image Make32(int width, int height, bool hasAlpha = true);
  static Image Make8(int width, int height);

  int Pitch() const { return width * bytesPerPixel; }
  bool Empty() const { return width <= 0 || height <= 0; }
  // A valid size, a supported depth and a pixel store of exactly that size: an image handed
  // in from outside is checked with this before anything addresses its rows.
  bool WellFormed() const;
  uint8_t *Row(int y) { return pixels.data() + static_cast<size_t>(y) * Pitch(); }
  const uint8_t *Row(int y) const { return pixels.data() + static_cast<size_t>(y) * Pitch(); }
  uint32_t Pixel(int x,
                 int y) const;  // 0xAARRGGBB of a 32-bit image; palette colour of an 8-bit one
  void SetPixel(int x, int y, uint32_t argb);
  void Fill(uint32_t argb);
};

// Largest side accepted for any image: a size read from a damaged file must not
// turn into a gigabyte allocation.
inline constexpr int kMaxImageSide = 16384;

inline bool ValidImageSize(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
}

}  // namespace hotaru
