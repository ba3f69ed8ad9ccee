#pragma once
// A frame's draws as the renderer keeps them, so that the next frame is made again only
// where its draws differ from these: every draw is a function of its parameters, its
// graphs' pixels and the back-buffer pixel under it, and every frame begins with a clear,
// so a pixel that no differing draw touches comes out of both frames the same.

#include <cstdint>
#include <vector>

#include "platform/changed_rect.h"

namespace hotaru {

struct DrawOp {
  enum class Kind : uint8_t { kClear, kRect, kStretch, kRule, kBox };
  Kind kind = Kind::kClear;
  bool trans = false;
  bool mirror = false;    // kRect: flipped horizontally within its source rectangle
  bool fill = false;      // kBox: filled, not outlined
  bool bilinear = false;  // kStretch: the filter when it scales
  uint8_t alpha = 255;    // the blend alpha
  // kRect: destination x, y; source x, y, width, height in a..d.
  // kStretch: x1, y1; x2, y2 in a, b.  kRule: x, y; border, range in a, b.
  // kBox: x1, y1; x2, y2 in a, b.
  int x = 0, y = 0, a = 0, b = 0, c = 0, d = 0;
  int graph = -1, rule = -1;
  // Graphs' versions (Graphs::Version): a graph whose pixels changed is a different draw.
  uint64_t graphVersion = 0, ruleVersion = 0;
  uint32_t argb = 0;  // kBox
  PixelRect area;     // the back-buffer pixels the draw may change, inside the screen

  bool operator==(const DrawOp &) const = default;
};

// The part of the screen to make again: a few rectangles, none overlapping another.
class ChangedArea {
 public:
  static constexpr size_t kMostRects = 8;

  void Add(PixelRect rect);
  void Clear() { rects_.clear(); }
  bool Empty() const { return rects_.empty(); }
  const std::vector<PixelRect> &Rects() const { return rects_; }
  PixelRect Bounds() const;

 private:
  std::vector<PixelRect> rects_;
};

PixelRect Union(PixelRect a, PixelRect b);
PixelRect Intersection(PixelRect a, PixelRect b);
// The screen's pixels inside [x1, x2) x [y1, y2), in 64 bits as script values give them.
PixelRect ClipToScreen(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int width, int height);

// Adds to `area` the pixels that `now` may draw otherwise than `before` did: the draws
// between their common beginning and common end (pairwise where both middles are as long).
void AddDifferences(const std::vector<DrawOp> &before, const std::vector<DrawOp> &now,
                    ChangedArea &area);

}  // namespace hotaru
