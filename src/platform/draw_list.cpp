/*
 * Turns the difference between two frames' draw lists into a small set of screen rectangles.
 * AddDifferences finds the draws that differ and hands their areas to ChangedArea::Add, which
 * merges rectangles until none overlap and at most kMostRects remain. Rectangles are half-open: x
 * + w and y + h lie just outside.
 */
#include "platform/draw_list.h"

#include <algorithm>

namespace hotaru {
namespace {

int64_t AreaOf(PixelRect r) {
  return r.Empty() ? 0 : int64_t{r.w} * r.h;
}

}  // namespace

PixelRect Union(PixelRect a, PixelRect b) {
  // An empty rectangle adds nothing, whatever its x and y, which lets Bounds start from a default
  // one.
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect Intersection(PixelRect a, PixelRect b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect ClipToScreen(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int width, int height) {
  const int64_t left = std::clamp<int64_t>(x1, 0, width);
  const int64_t right = std::clamp<int64_t>(x2, 0, width);
  const int64_t top = std::clamp<int64_t>(y1, 0, height);
  const int64_t bottom = std::clamp<int64_t>(y2, 0, height);
  if (right <= left || bottom <= top) return {};
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
          static_cast<int>(bottom - top)};
}

void ChangedArea::Add(PixelRect rect) {
  if (rect.Empty()) return;
  // Each turn ends the loop or removes one stored rectangle, so it finishes. The search starts
  // again because the merged rectangle may overlap others that the smaller one did not.
  for (;;) {
    // Overlapping rectangles become one, so that no pixel is made twice.
    auto overlapping = std::find_if(rects_.begin(), rects_.end(),
                                    [&](PixelRect r) { return !Intersection(r, rect).Empty(); });
    if (overlapping == rects_.end() && rects_.size() < kMostRects) break;
    if (overlapping == rects_.end()) {
      // Too many: the one that grows least by taking this one in takes it.
      overlapping = std::min_element(rects_.begin(), rects_.end(), [&](PixelRect a, PixelRect b) {
        return AreaOf(Union(a, rect)) - AreaOf(a) < AreaOf(Union(b, rect)) - AreaOf(b);
      });
    }
    rect = Union(rect, *overlapping);
    rects_.erase(overlapping);
  }
  rects_.push_back(rect);
}

PixelRect ChangedArea::Bounds() const {
  PixelRect bounds;
  for (PixelRect r : rects_) bounds = Union(bounds, r);
  return bounds;
}

void AddDifferences(const std::vector<DrawOp> &before, const std::vector<DrawOp> &now,
                    ChangedArea &area) {
  // Before A B C D and now A X C D give head 1 and tail 2, so only B and X are compared.
  size_t head = 0;
  const size_t shorter = std::min(before.size(), now.size());
  while (head < shorter && before[head] == now[head]) ++head;
  size_t tail = 0;
  // Stopping at shorter - head keeps a draw from counting in both the beginning and the end.
  while (tail < shorter - head && before[before.size() - 1 - tail] == now[now.size() - 1 - tail])
    ++tail;
  const size_t beforeEnd = before.size() - tail, nowEnd = now.size() - tail;
  if (beforeEnd - head == nowEnd - head) {
    for (size_t i = head; i < nowEnd; ++i) {
      if (before[i] == now[i]) continue;
      // Both areas count: a draw that moved also uncovers the pixels where it was.
      area.Add(before[i].area);
      area.Add(now[i].area);
    }
    return;
  }
  for (size_t i = head; i < beforeEnd; ++i) area.Add(before[i].area);
  for (size_t i = head; i < nowEnd; ++i) area.Add(now[i].area);
}

}  // namespace hotaru
