#pragma once
// The window menu bar drawn by the window itself: a strip of top-level items above the
// logical screen, with a drop-down for items that have children. Clicks on it choose
// menu items and never reach the game.

#include <optional>
#include <string>
#include <vector>

#include "platform/font_renderer.h"
#include "platform/image.h"
#include "platform/window_menu.h"

namespace hotaru {

class MenuStrip {
 public:
  static constexpr int kHeight = 22;

  // The strip and, when open, its drop-down below it, drawn for a window `width` wide.
  Image Render(const WindowMenu &menu, int width);
  // A press at (x, y) in window pixels, y from the strip's top. True when the strip or an
  // open drop-down took it (a choice goes into the menu).
  bool Press(WindowMenu &menu, int x, int y);
  void Hover(const WindowMenu &menu, int x, int y);
  bool Open() const { return !openParent_.empty(); }
  void Close() { openParent_.clear(); }
  // The rectangle the drop-down covers (zero height when closed).
  int DropDownHeight(const WindowMenu &menu) const;

 private:
  struct Slot {
    const MenuItem *item;
    int x, width;
  };
  std::vector<Slot> TopSlots(const WindowMenu &menu);
  std::vector<const MenuItem *> Children(const WindowMenu &menu, const std::string &parent) const;
  int TextWidth(const std::string &sjis);

  FontRenderer font_;
  bool fontTried_ = false;
  std::string openParent_;
  int openX_ = 0;
  std::string hovered_;
};

}  // namespace hotaru
