#pragma once
// The records of the open choice menu or click map.

#include <array>
#include <string>

#include "script/script_limits.h"

namespace hotaru {

inline constexpr int kFadeLit = 16;  // a click-map area's fade value while hovered

struct ChoiceItem {
  int left = 0, top = 0, right = 0, bottom = 0;
  // Choice menus: the item's text, normal and hovered, as soft images and graphs.
  int textImage = -1;
  int textGraph = -1;
  int hoverImage = -1;
  int hoverGraph = -1;
  // Click maps: where the area's lit look lies in the hover picture, and its fade.
  int sourceX = 0;
  int sourceY = 0;
  bool sticky = false;
  int fade = 0;         // 0-16
  uint32_t target = 0;  // the script offset the item resumes at
};

struct ChoiceState {
  int count = 0;
  int hovered = 0;  // 0 none, else item number + 1
  std::array<ChoiceItem, kMaxOptions> items;
  int frameGraph = -1;  // "sys_sel", and "sys_sel2" when the game has it
  int frameHoverGraph = -1;
  // The layout of the menus: filled from the configuration the first time a menu opens.
  bool layoutKnown = false;
  int centreY = 0;
  int leftX = 0;
  int gap = 0;
  // Click maps: the base picture and the lit picture.
  int mapImage = -1;
  int mapGraph = -1;
  int mapHoverImage = -1;
  int mapHoverGraph = -1;
  std::string mapBaseName;
  // The sticky flag of each area number, kept from one map to the next as the rule file
  // leaves it.
  std::array<bool, kMaxOptions> stickyByArea{};
};

}  // namespace hotaru
