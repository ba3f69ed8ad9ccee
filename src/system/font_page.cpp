// The font page over the configuration screen: the installed Japanese fonts in columns and
// pages, bold and the three sizes, and "適用", which makes the glyph set again.

#include <algorithm>
#include <string>

#include "base/config_table.h"
#include "base/engine.h"
#include "graphics/soft_image_ops.h"
#include "system/config_screen.h"
#include "system/system.h"
#include "text/fonts.h"

namespace hotaru {
namespace {

constexpr int kColumnWidth = 200;
constexpr int kRowHeight = 20;
constexpr int kHeaderHeight = 32;
constexpr int kRowsPerColumn = 16;
constexpr int kMaxColumns = 3;
constexpr int kNamesPerPage = kRowsPerColumn * kMaxColumns;
constexpr int kNameWidth = 180;
constexpr int kFirstName = 100;  // hovered values from here are names on the page

// The values are used in arithmetic. The three sizes must stay consecutive, because item -
// kItemNormal is the value of PS_FONT_ADJUST, and the arrows must stay last, because items from
// kItemPrevious on are left out with a single page. 0 stands for no item, and all of them must
// stay below kFirstName.
enum FontItem : int {
  kItemBold = 1,
  kItemNormal,
  kItemLarge,
  kItemSmall,
  kItemApply,
  kItemPrevious,
  kItemNext,
};

// An item's hover area begins where the previous one ends, so the table must run from left to
// right with rising `right` values.
struct HeaderItem {
  int item;
  int x;             // where its word is written
  int right;         // where its hover area ends
  const char *word;  // Shift-JIS
};
constexpr HeaderItem kHeader[] = {
    {kItemBold, 4, 54, "\x91\xBE\x8E\x9A"},      // "太字"
    {kItemNormal, 54, 84, "\x95\x81"},           // "普"
    {kItemLarge, 84, 114, "\x91\xE5"},           // "大"
    {kItemSmall, 114, 154, "\x8F\xAC"},          // "小"
    {kItemApply, 154, 200, "\x93\x4B\x97\x70"},  // "適用"
    {kItemPrevious, 204, 244, "\x81\xA9"},       // "←"
    {kItemNext, 244, 284, "\x81\xA8"},           // "→"
};

constexpr uint32_t kYellow = 0xFFFFFF00;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kLightGrey = 0xFFD0D0D0;

int Pages(const FontPage &page) {
  return FontPageLayout(static_cast<int>(page.names.size())).pages;
}

// Yellow for the item under the pointer comes before green for a setting that is on, so a chosen
// item loses its green while hovered.
uint32_t HeaderColour(const Engine &e, int item) {
  const FontPage &page = e.system.config.fontPage;
  if (page.hovered == item) return kYellow;
  if (item == kItemBold && e.vars.G[PS_FONT_BOLD] != 0) return kGreen;
  if (item >= kItemNormal && item <= kItemSmall && e.vars.G[PS_FONT_ADJUST] == item - kItemNormal)
    return kGreen;
  return kLightGrey;
}

// Paints the whole page again, since the fill wipes out the old words and colours. The result is
// not on the screen until the graph is made from it, which Redraw does.
void DrawPicture(Engine &e) {
  FontPage &page = e.system.config.fontPage;
  SoftImages &soft = e.platform.softImages;
  const Image *image = soft.Get(page.picture.softImage);
  if (!image) return;
  soft.Fill(page.picture.softImage, 64, 64, 64, 244);
  OutlineSoftImageRect(soft, page.picture.softImage, 0, 0, image->width, image->height, 0xFFFFFFFF);
  const bool arrows = Pages(page) > 1;
  for (const HeaderItem &item : kHeader) {
    if (!arrows && item.item >= kItemPrevious) continue;
    DrawSmallText(e, item.word, item.x, 4, page.picture.softImage, HeaderColour(e, item.item),
                  kNameWidth);
  }
  const int first = page.page * kNamesPerPage;
  // The last page may be partly filled: with 100 names, page 2 starts at name 96 and shows 4.
  const int count = std::min(kNamesPerPage, static_cast<int>(page.names.size()) - first);
  for (int i = 0; i < count; ++i) {
    const int index = first + i;
    const uint32_t colour = page.hovered == kFirstName + index ? kYellow
                            : page.selected == index           ? kGreen
                                                               : kLightGrey;
    // Names run down a column before the next begins: i = 17 is the second row of the second
    // column, at x 208 and y 52.
    DrawSmallText(e, page.names[static_cast<size_t>(index)],
                  kColumnWidth * (i / kRowsPerColumn) + 8,
                  kRowHeight * (i % kRowsPerColumn) + kHeaderHeight, page.picture.softImage, colour,
                  kNameWidth);
  }
}

void Redraw(Engine &e) {
  DrawPicture(e);
  MakeFontPageGraph(e);
}

// Turns a position relative to the page into a header item, kFirstName plus an index into all
// names, or 0. It must match the layout in DrawPicture and FontPageSpots.
int ItemAt(const Engine &e, int px, int py) {
  const FontPage &page = e.system.config.fontPage;
  const ScreenPicture &p = page.picture;
  if (px < 0 || py < 0 || px >= p.width || py >= p.height) return 0;
  if (py < kHeaderHeight) {
    for (const HeaderItem &item : kHeader)
      if (px < item.right) {
        if (item.item >= kItemPrevious && Pages(page) < 2) return 0;
        return item.item;
      }
    return 0;
  }
  // The reverse of the drawing order: at (250, 75) the row is 43 / 20 = 2 and the column 1, so
  // onPage is 18. On page 1 that is name 48 + 18 = 66, returned as 166.
  const int onPage = (py - kHeaderHeight) / kRowHeight + kRowsPerColumn * (px / kColumnWidth);
  if ((py - kHeaderHeight) / kRowHeight >= kRowsPerColumn) return 0;
  const int index = page.page * kNamesPerPage + onPage;
  // A cell after the last name counts as nothing, so a click there closes the page like a click
  // outside it.
  if (onPage >= kNamesPerPage || index >= static_cast<int>(page.names.size())) return 0;
  return kFirstName + index;
}

// adjust must be 0, 1 or 2, in the order of the header items normal, large and small. The change
// is added to the configured size and not to the present one, so repeated clicks don't add up:
// from 24, large gives 26 and then small gives 22.
void SetSize(Engine &e, int adjust) {
  static constexpr int kSizeChange[] = {0, 2, -2};
  e.vars.G[PS_FONT_ADJUST] = adjust;
  e.settings.messageFontSize = e.settings.B(ConfigOffset("font", "size")) + kSizeChange[adjust];
}

void Apply(Engine &e) {
  FontPage &page = e.system.config.fontPage;
  EngineSettings &s = e.settings;
  FontState &f = e.fonts;
  // Nothing is selected when the present font is not in the list. The font name then stays as it
  // is, while bold and size are still applied.
  if (page.selected >= 0 && page.selected < static_cast<int>(page.names.size())) {
    f.name = page.names[static_cast<size_t>(page.selected)];
    s.fontName = f.name;
  }
  f.bold = e.vars.G[PS_FONT_BOLD] != 0;
  s.fontAdjust = e.vars.G[PS_FONT_ADJUST];
  // Comes after the name and the adjustment are stored, as the size is worked out from both.
  f.size = FontSizeFor(s, f.name);
  // The choice outlives this run: the next start reads the font and its size back.
  e.platform.registry.WriteText(s.GameRegistryKey(), s.registrySectionName, "FONT_NAME",
                                s.fontName);
  e.platform.registry.WriteInt(s.GameRegistryKey(), s.registrySectionName, "FONT_ADJ",
                               s.fontAdjust);
  // Closing with true keeps the new bold and size values. The sample line is written in the
  // message font, so the glyph set has to be built before it.
  CloseFontPage(e, true);
  buildFontSet(e);
  MakeSampleText(e);
}

}  // namespace

// 20 names give 2 columns of 16 rows on one page, 100 names give 3 columns and 100 / 48 + 1 = 3
// pages. There is at least one page even without names, so turning pages never divides by zero.
FontPageShape FontPageLayout(int names) {
  FontPageShape shape;
  if (names < kRowsPerColumn + 1) {
    shape.columns = 1;
    shape.rows = std::max(0, names);
  } else {
    shape.columns = std::min(kMaxColumns, names / kRowsPerColumn + 1);
    shape.rows = kRowsPerColumn;
  }
  shape.pages = std::max(0, names) / kNamesPerPage + 1;
  return shape;
}

void OpenFontPage(Engine &e) {
  FontPage &page = e.system.config.fontPage;
  // Clicks on bold and the sizes change the settings at once, so their values are kept here for a
  // cancel to put back.
  page.keptBold = e.vars.G[PS_FONT_BOLD] != 0;
  page.keptSize = e.vars.G[PS_FONT_ADJUST];
  page.keptFontSize = e.settings.messageFontSize;
  page.names = InstalledFontNames(e);
  const auto current = std::find(page.names.begin(), page.names.end(), e.fonts.name);
  page.selected = current == page.names.end() ? -1 : static_cast<int>(current - page.names.begin());
  // Opens at the page that holds the present font: name 66 is on page 66 / 48 = 1. A font that is
  // not listed opens the first page.
  page.page = page.selected < 0 ? 0 : page.selected / kNamesPerPage;
  page.hovered = 0;
  const FontPageShape shape = FontPageLayout(static_cast<int>(page.names.size()));
  const int w = shape.columns * kColumnWidth;
  const int h = shape.rows * kRowHeight + kHeaderHeight;
  page.x = (e.settings.GameWidth - w - 16) / 2;
  page.y = (e.settings.GameHeight - h) / 2;
  page.picture.softImage = e.platform.softImages.Make(w, h);
  page.open = true;
  Redraw(e);
}

void CloseFontPage(Engine &e, bool apply) {
  FontPage &page = e.system.config.fontPage;
  // The font name needs no restoring, because a click on a name marks it in the page and Apply is
  // what stores it.
  if (!apply) {
    e.vars.G[PS_FONT_BOLD] = page.keptBold ? 1 : 0;
    e.vars.G[PS_FONT_ADJUST] = page.keptSize;
    e.settings.messageFontSize = page.keptFontSize;
  }
  e.platform.graphs.Delete(page.picture.graph);
  e.platform.softImages.Delete(page.picture.softImage);
  page.picture = ScreenPicture{};
  page.open = false;
  page.hovered = 0;
}

void MakeFontPageGraph(Engine &e) {
  MakeScreenGraph(e, e.system.config.fontPage.picture);
}

// Gives the same areas that ItemAt answers to, moved to the page's place on the screen and cut at
// its right edge.
void FontPageSpots(const Engine &e, std::vector<HotSpot> &spots) {
  const FontPage &page = e.system.config.fontPage;
  const int width = page.picture.width;
  int left = 0;
  for (const HeaderItem &item : kHeader) {
    const int right = std::min(item.right, width);
    if (item.item < kItemPrevious || Pages(page) >= 2)
      spots.push_back({page.x + left, page.y, page.x + right, page.y + kHeaderHeight});
    // Moves on even when an arrow was left out, as the areas are fixed by the table.
    left = item.right;
  }
  const int first = page.page * kNamesPerPage;
  const int count = std::min(kNamesPerPage, static_cast<int>(page.names.size()) - first);
  for (int onPage = 0; onPage < count; ++onPage) {
    const int x = kColumnWidth * (onPage / kRowsPerColumn);
    const int y = page.y + kHeaderHeight + kRowHeight * (onPage % kRowsPerColumn);
    const int right = std::min(x + kColumnWidth, width);
    spots.push_back({page.x + x, y, page.x + right, y + kRowHeight});
  }
}

void UpdateFontHover(Engine &e) {
  FontPage &page = e.system.config.fontPage;
  const int item = ItemAt(e, e.core.MouseX - page.x, e.core.MouseY - page.y);
  // A repaint covers the whole page and makes its graph again, so it is done when the item changes
  // and not at each mouse move.
  if (item == page.hovered) return;
  page.hovered = item;
  Redraw(e);
}

void ClickFontPage(Engine &e, int buttons) {
  FontPage &page = e.system.config.fontPage;
  if (buttons & kMouseRight) {
    CloseFontPage(e, false);
    return;
  }
  if (!(buttons & kMouseLeft)) return;
  const int item = ItemAt(e, e.core.MouseX - page.x, e.core.MouseY - page.y);
  const int pages = Pages(page);
  switch (item) {
    // Empty places in the page and everything outside it cancel, as the right button does.
    case 0:
      CloseFontPage(e, false);
      return;
    case kItemBold:
      e.vars.G[PS_FONT_BOLD] ^= 1;
      break;
    case kItemNormal:
    case kItemLarge:
    case kItemSmall:
      SetSize(e, item - kItemNormal);
      break;
    case kItemApply:
      Apply(e);
      return;
    case kItemPrevious:
      // Adding pages - 1 steps back without going below zero: from page 0 of 3 it gives 2 % 3 = 2,
      // the last page.
      page.page = (page.page + pages - 1) % pages;
      break;
    case kItemNext:
      page.page = (page.page + 1) % pages;
      break;
    default:
      page.selected = item - kFirstName;
      break;
  }
  // After a page turn another name, or none, may lie under a pointer that has not moved, so the
  // hover is found again before the repaint.
  page.hovered = ItemAt(e, e.core.MouseX - page.x, e.core.MouseY - page.y);
  Redraw(e);
}

void DrawFontPage(Engine &e) {
  const FontPage &page = e.system.config.fontPage;
  if (page.picture.graph >= 0)
    e.platform.renderer.Draw(e.core.letterboxX + page.x, e.core.letterboxY + page.y,
                             page.picture.graph, true);
}

}  // namespace hotaru
