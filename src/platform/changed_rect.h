#pragma once
// What changed between the frame a window shows and the next one: the window then redraws
// only that rectangle, and a frame that changed nothing is not shown again at all.

#include "platform/image.h"

namespace hotaru {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  bool operator==(const PixelRect &) const = default;
};

// The smallest rectangle holding every pixel inside `within` in which two 32-bit images
// differ; the whole of `next` when their sizes differ; empty when they are the same there.
PixelRect ChangedRect(const Image &shown, const Image &next, PixelRect within);
PixelRect ChangedRect(const Image &shown, const Image &next);

// Copies the rectangle of `from` into `to` (both 32-bit and of one size), so that `to`
// becomes what the window shows.
void CopyRect(const Image &from, Image &to, PixelRect rect);

}  // namespace hotaru
