/*
 * Compares two 32-bit images inside a clipped rectangle, and copies such a rectangle from one
 * image to the other. The comparison goes row by row: equal rows are skipped whole, and a
 * differing row can only widen the range of columns found so far. Copying the returned rectangle
 * from the next image into the shown one makes the two equal within the area compared.
 */
#include "platform/changed_rect.h"

#include <algorithm>
#include <cstring>

namespace hotaru {

PixelRect ChangedRect(const Image &shown, const Image &next, PixelRect within) {
  if (shown.width != next.width || shown.height != next.height || shown.bytesPerPixel != 4 ||
      next.bytesPerPixel != 4 || shown.pixels.size() != next.pixels.size())
    return {0, 0, next.width, next.height};
  const int x0 = std::max(0, within.x), x1 = std::min(next.width, within.x + within.w);
  const int y0 = std::max(0, within.y), y1 = std::min(next.height, within.y + within.h);
  if (x0 >= x1 || y0 >= y1) return {};
  const size_t rowBytes = 4 * static_cast<size_t>(x1 - x0);
  // left and right start crossed over, so the first differing row is scanned across the full width
  // from both ends.
  int top = -1, bottom = -1, left = x1, right = x0 - 1;
  for (int y = y0; y < y1; ++y) {
    const uint8_t *a = shown.Row(y);
    const uint8_t *b = next.Row(y);
    if (std::memcmp(a + 4 * x0, b + 4 * x0, rowBytes) == 0) continue;
    if (top < 0) top = y;
    bottom = y;
    // Only columns outside the rectangle found so far need looking at.
    int l = x0;
    while (l < left && std::memcmp(a + 4 * l, b + 4 * l, 4) == 0) ++l;
    left = std::min(left, l);
    int r = x1 - 1;
    while (r > right && std::memcmp(a + 4 * r, b + 4 * r, 4) == 0) --r;
    right = std::max(right, r);
  }
  if (top < 0) return {};
  // Both edges are inclusive, hence the + 1: columns 3 to 5 give a width of 3.
  return {left, top, right - left + 1, bottom - top + 1};
}

PixelRect ChangedRect(const Image &shown, const Image &next) {
  return ChangedRect(shown, next, {0, 0, next.width, next.height});
}

void CopyRect(const Image &from, Image &to, PixelRect rect) {
  if (rect.Empty() || from.width != to.width || from.height != to.height ||
      from.bytesPerPixel != 4 || to.bytesPerPixel != 4)
    return;
  const int x0 = std::max(0, rect.x), x1 = std::min(from.width, rect.x + rect.w);
  const int y0 = std::max(0, rect.y), y1 = std::min(from.height, rect.y + rect.h);
  if (x0 >= x1) return;
  for (int y = y0; y < y1; ++y)
    std::memcpy(to.Row(y) + 4 * x0, from.Row(y) + 4 * x0, 4 * static_cast<size_t>(x1 - x0));
}

}  // namespace hotaru
