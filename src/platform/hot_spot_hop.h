#pragma once
// Where a hop of the gamepad's d-pad or stick takes the pointer: from the hot spot it is on
// (or from the pointer itself) to the nearest hot spot in that direction. Nothing wraps
// around: at the last item of a column the pointer stays, so a player always knows where a
// press of the other direction goes back to.

#include <vector>

namespace hotaru {

// A place on the screen that a click does something at, in logical game pixels.
struct HotSpot {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom are outside
  bool Holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  int CentreX() const { return left + (right - left) / 2; }
  int CentreY() const { return top + (bottom - top) / 2; }
};

// The index of the hot spot that a hop in `direction` (one PadDirection bit) from the pointer
// at (x, y) reaches, -1 for none. From a spot the pointer is on, the candidates are the spots
// whose centres lie that way of its centre, the nearest by distance along the direction plus
// twice the distance across it, the earlier in screen order on a tie. A pointer on no spot
// (where the mouse left it, or where the screen put nothing) goes to the first spot in screen
// order whatever the direction: a choice's first item, a panel's first button.
int NextHotSpot(const std::vector<HotSpot> &spots, int x, int y, int direction);

}  // namespace hotaru
