#pragma once
// Soft images: CPU-side images addressed by handles, which the engine reads and writes
// pixel by pixel. Every operation on an invalid handle answers -1 and does nothing.

#include <cstdint>

#include "platform/handle_table.h"
#include "platform/image.h"

namespace hotaru {

enum class SoftImageKind { kAlpha32, kPlain32, kPaletted8 };

class SoftImages {
 public:
  static constexpr int kHandleBase = 0x20000000;
  static constexpr int kCapacity = 32768;
  static_assert(kHandleBase % (1 << HandleTable<Image>::kHandleBits) == 0,
                "the base lies above a handle's generation and index bits");

  SoftImages() : table_(kHandleBase, kCapacity) {}

  // Zero-filled pixels; a paletted image starts with every palette entry 0 (transparent
  // black). -1 for a size outside 1-kMaxImageSide.
  int Make(int width, int height, SoftImageKind kind = SoftImageKind::kAlpha32);
  // Takes a decoded picture; -1 when it is empty, too large or not well formed.
  int Adopt(Image image);
  int Delete(int handle);
  void DeleteAll() { table_.Clear(); }
  int Size(int handle, int *width, int *height) const;  // either pointer may be null
  // Channels are clamped to 0-255. A paletted image is filled with palette index r (g, b
  // and a are not used): with the grey palette of a rule image, grey level v fills with v.
  int Fill(int handle, int r, int g, int b, int a);
  // -1 for a 32-bit image or an index outside 0-255.
  int SetPaletteEntry(int handle, int index, int r, int g, int b, int a = 255);
  uint8_t *PixelAddress(int handle);  // null for an invalid handle
  // Copies a rectangle of src into dst at (dx, dy), replacing pixels; clipped to both images.
  // Both must have the same bytes per pixel (else -1); src and dst may be the same image.
  int Blit(int src, int sx, int sy, int width, int height, int dst, int dx, int dy);

  Image *Get(int handle) { return table_.Get(handle); }
  const Image *Get(int handle) const { return table_.Get(handle); }
  int LiveCount() const { return table_.LiveCount(); }

 private:
  HandleTable<Image> table_;
};

}  // namespace hotaru
