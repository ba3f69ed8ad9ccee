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
  static constexpr int kHandleBase = 0x100000;
  static constexpr int kCapacity = 32768;

  SoftImages() : table_(kHandleBase, kCapacity) {}

  int Make(int width, int height, SoftImageKind kind = SoftImageKind::kAlpha32);
  int Adopt(Image image);  // takes a decoded picture; -1 when it is empty or too large
  int Delete(int handle);
  void DeleteAll() { table_.Clear(); }
  int Size(int handle, int *width, int *height) const;
  int Fill(int handle, int r, int g, int b, int a);
  int SetPaletteEntry(int handle, int index, int r, int g, int b, int a = 255);
  uint8_t *PixelAddress(int handle);
  // Copies a rectangle of src into dst at (dx, dy), replacing pixels; clipped to both images.
  int Blit(int src, int sx, int sy, int width, int height, int dst, int dx, int dy);

  Image *Get(int handle) { return table_.Get(handle); }
  const Image *Get(int handle) const { return table_.Get(handle); }
  int LiveCount() const { return table_.LiveCount(); }

 private:
  HandleTable<Image> table_;
};

}  // namespace hotaru
