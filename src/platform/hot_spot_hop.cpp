/*
 * Picks the target of a hop by scoring the other hot spots and keeping the cheapest. NextHotSpot
 * first finds the spot that holds the pointer, then measures from that spot's centre, not from the
 * pointer itself. Offsets settles the sign and axis of each direction, so one search loop serves
 * them all.
 */
#include "platform/hot_spot_hop.h"

#include <cstdlib>
#include <limits>

#include "platform/pad_input.h"

namespace hotaru {
namespace {

// Distance from (x, y) to the spot's centre along the direction (positive: that way) and
// across it. Coordinates are doubled so that centres of odd sizes stay whole.
void Offsets(const HotSpot &s, long x2, long y2, int direction, long *along, long *across) {
  const long dx = static_cast<long>(s.left) + s.right - x2;
  const long dy = static_cast<long>(s.top) + s.bottom - y2;
  switch (direction) {
    case kPadUp:
      *along = -dy;
      *across = std::labs(dx);
      return;
    case kPadDown:
      *along = dy;
      *across = std::labs(dx);
      return;
    case kPadLeft:
      *along = -dx;
      *across = std::labs(dy);
      return;
    default:
      *along = dx;
      *across = std::labs(dy);
      return;
  }
}

}  // namespace

int NextHotSpot(const std::vector<HotSpot> &spots, int x, int y, int direction) {
  int from = -1;
  for (size_t i = 0; i < spots.size() && from < 0; ++i)
    if (spots[i].Holds(x, y)) from = static_cast<int>(i);
  if (from < 0) return spots.empty() ? -1 : 0;
  const HotSpot &s = spots[static_cast<size_t>(from)];
  const long x2 = static_cast<long>(s.left) + s.right;
  const long y2 = static_cast<long>(s.top) + s.bottom;
  int best = -1;
  long bestScore = std::numeric_limits<long>::max();
  for (size_t i = 0; i < spots.size(); ++i) {
    if (static_cast<int>(i) == from) continue;
    long along = 0, across = 0;
    Offsets(spots[i], x2, y2, direction, &along, &across);
    // A centre exactly level is dropped too, so a sideways hop never lands on a spot straight
    // above or below.
    if (along <= 0) continue;
    // From centre (10, 10) going right, a centre at (40, 10) scores 60 and one at (20, 30) scores
    // 20 + 2 * 40 = 100, so the first wins.
    const long score = along + 2 * across;
    if (score < bestScore) {
      bestScore = score;
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace hotaru
