#include "platform/menu_strip.h"

#include <algorithm>

#include "platform/encoding.h"

namespace hotaru {
namespace {

constexpr int kFontSize = 14;
constexpr int kPadding = 10;
constexpr int kItemHeight = 22;
constexpr int kDropDownWidth = 160;
constexpr uint32_t kStripColour = 0xFFF0F0F0;
constexpr uint32_t kHoverColour = 0xFFCCE4F7;
constexpr uint32_t kTextColour = 0xFF000000;
constexpr uint32_t kGreyTextColour = 0xFF8C8C8C;
constexpr uint32_t kEdgeColour = 0xFFA0A0A0;

void FillRect(Image &image, int x, int y, int w, int h, uint32_t argb) {
  for (int row = std::max(0, y); row < std::min(image.height, y + h); ++row)
    for (int col = std::max(0, x); col < std::min(image.width, x + w); ++col)
      image.SetPixel(col, row, argb);
}

}  // namespace

int MenuStrip::TextWidth(const std::string &sjis) {
  if (!fontTried_) {
    fontTried_ = true;
    if (auto file = FindFontFile("IPAGothic")) font_.Open(*file, kFontSize);
  }
  return font_.IsOpen() ? font_.Measure(SjisToUtf32(sjis)) : static_cast<int>(sjis.size()) * 7;
}

std::vector<MenuStrip::Slot> MenuStrip::TopSlots(const WindowMenu &menu) {
  std::vector<Slot> slots;
  int x = 0;
  for (const MenuItem &item : menu.Items()) {
    if (!item.parent.empty()) continue;
    int w = TextWidth(item.name) + 2 * kPadding;
    slots.push_back({&item, x, w});
    x += w;
  }
  return slots;
}

std::vector<const MenuItem *> MenuStrip::Children(const WindowMenu &menu,
                                                  const std::string &parent) const {
  std::vector<const MenuItem *> children;
  for (const MenuItem &item : menu.Items())
    if (item.parent == parent) children.push_back(&item);
  return children;
}

int MenuStrip::DropDownHeight(const WindowMenu &menu) const {
  return Open() ? static_cast<int>(Children(menu, openParent_).size()) * kItemHeight + 2 : 0;
}

Image MenuStrip::Render(const WindowMenu &menu, int width) {
  if (Open() && !menu.Has(openParent_)) Close();
  Image image = Image::Make32(std::max(width, 1), kHeight + DropDownHeight(menu));
  FillRect(image, 0, 0, image.width, kHeight, kStripColour);
  FillRect(image, 0, kHeight - 1, image.width, 1, kEdgeColour);
  for (const Slot &slot : TopSlots(menu)) {
    if (slot.item->name == hovered_ || slot.item->name == openParent_)
      FillRect(image, slot.x, 0, slot.width, kHeight - 1, kHoverColour);
    uint32_t colour = slot.item->enabled ? kTextColour : kGreyTextColour;
    if (font_.IsOpen())
      font_.Draw(image, slot.x + kPadding, (kHeight - kFontSize) / 2, SjisToUtf32(slot.item->name),
                 colour);
  }
  if (Open()) {
    std::vector<const MenuItem *> children = Children(menu, openParent_);
    int height = DropDownHeight(menu);
    FillRect(image, openX_, kHeight, kDropDownWidth, height, kEdgeColour);
    FillRect(image, openX_ + 1, kHeight, kDropDownWidth - 2, height - 1, kStripColour);
    for (size_t i = 0; i < children.size(); ++i) {
      int y = kHeight + 1 + static_cast<int>(i) * kItemHeight;
      if (children[i]->name == hovered_ && children[i]->enabled)
        FillRect(image, openX_ + 1, y, kDropDownWidth - 2, kItemHeight, kHoverColour);
      uint32_t colour = children[i]->enabled ? kTextColour : kGreyTextColour;
      if (font_.IsOpen())
        font_.Draw(image, openX_ + kPadding, y + (kItemHeight - kFontSize) / 2,
                   SjisToUtf32(children[i]->name), colour);
    }
  }
  return image;
}

bool MenuStrip::Press(WindowMenu &menu, int x, int y) {
  if (Open()) {
    std::vector<const MenuItem *> children = Children(menu, openParent_);
    int row = (y - kHeight - 1) / kItemHeight;
    bool inside = x >= openX_ && x < openX_ + kDropDownWidth && y > kHeight && row >= 0 &&
                  row < static_cast<int>(children.size());
    if (inside) {
      menu.Choose(children[static_cast<size_t>(row)]->name);
      Close();
      return true;
    }
    Close();
    if (y >= kHeight) return true;  // a click beside an open drop-down only closes it
  }
  if (y < 0 || y >= kHeight) return false;
  for (const Slot &slot : TopSlots(menu)) {
    if (x < slot.x || x >= slot.x + slot.width) continue;
    if (!slot.item->enabled) return true;
    if (Children(menu, slot.item->name).empty()) {
      menu.Choose(slot.item->name);
    } else {
      openParent_ = slot.item->name;
      openX_ = slot.x;
    }
    return true;
  }
  return true;
}

void MenuStrip::Hover(const WindowMenu &menu, int x, int y) {
  hovered_.clear();
  if (y >= 0 && y < kHeight) {
    for (const Slot &slot : TopSlots(menu))
      if (x >= slot.x && x < slot.x + slot.width) hovered_ = slot.item->name;
    return;
  }
  if (!Open()) return;
  std::vector<const MenuItem *> children = Children(menu, openParent_);
  int row = (y - kHeight - 1) / kItemHeight;
  if (x >= openX_ && x < openX_ + kDropDownWidth && y > kHeight && row >= 0 &&
      row < static_cast<int>(children.size()))
    hovered_ = children[static_cast<size_t>(row)]->name;
}

}  // namespace hotaru
