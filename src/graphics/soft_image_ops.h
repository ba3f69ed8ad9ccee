#pragma once
// Operations on soft images that scenes are built from: copies, blits, the alpha blend of
// composed pictures and snapshots, filled rectangles and outlines. All clip to the
// destination; an invalid handle does nothing.

#include <cstdint>

namespace hotaru {

class SoftImages;

// A new 32-bit soft image with the same size and pixels; -1 when the source is invalid.
int CopySoftImage(SoftImages &images, int source);
// The whole source onto the destination at (x, y), pixels replaced.
void BlitSoftImage(SoftImages &images, int destination, int x, int y, int source);
// Each source pixel of alpha a makes blue, green and red ((255 - a) x destination + a x
// source) >> 8, so opaque white gives 254; the destination's alpha stays. Negative x or y
// clip the source's left or top. false on success, true when a handle is invalid.
bool blendSoftImage(SoftImages &images, int destination, int x, int y, int source);
// The 32-bit value into every pixel of the rectangle (corners in any order).
void FillSoftImageRect(SoftImages &images, int destination, int x1, int y1, int x2, int y2,
                       uint32_t argb);
// The 32-bit value on the four edges of the rectangle.
void OutlineSoftImageRect(SoftImages &images, int destination, int x1, int y1, int x2, int y2,
                          uint32_t argb);

}  // namespace hotaru
