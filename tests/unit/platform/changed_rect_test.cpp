// The window redraws only the rectangle that ChangedRect finds, so a pixel it misses stays
// stale on screen.
#include "platform/changed_rect.h"

#include <gtest/gtest.h>

#include <vector>

namespace hotaru {
namespace {

// Checks ChangedRect by changing known pixels in a copy of an image and comparing the rectangle
// found with the one expected. CopyRect then brings the old image up to date through that
// rectangle, and the two must match byte for byte.
struct Pixel {
  int x, y;
};

struct Case {
  const char *what;
  std::vector<Pixel> changed;
  // Bounds include both end pixels: columns 5 to 30 give a width of 26, rows 3 to 9 a height of 7.
  PixelRect expected;
};

TEST(ChangedRect, BoundsEveryChangedPixel) {
  const Case cases[] = {
      {"nothing", {}, {}},
      {"one pixel in the middle", {{20, 7}}, {20, 7, 1, 1}},
      {"the four corners", {{0, 0}, {39, 0}, {0, 29}, {39, 29}}, {0, 0, 40, 30}},
      {"a later row further left", {{30, 3}, {5, 9}}, {5, 3, 26, 7}},
      {"a later row further right", {{5, 3}, {30, 9}}, {5, 3, 26, 7}},
      {"the first column of the last row", {{0, 29}}, {0, 29, 1, 1}},
  };
  for (const Case &c : cases) {
    Image shown = Image::Make32(40, 30);
    shown.Fill(0xFF102030);
    Image next = shown;
    // Differs from the fill by the lowest bit of blue alone, the smallest change a pixel can have.
    for (Pixel p : c.changed) next.SetPixel(p.x, p.y, 0xFF102031);
    PixelRect r = ChangedRect(shown, next);
    EXPECT_EQ(r.x, c.expected.x) << c.what;
    EXPECT_EQ(r.y, c.expected.y) << c.what;
    EXPECT_EQ(r.w, c.expected.w) << c.what;
    EXPECT_EQ(r.h, c.expected.h) << c.what;

    CopyRect(next, shown, r);
    EXPECT_EQ(shown.pixels, next.pixels) << c.what << ": the copy leaves the window stale";
  }
}

TEST(ChangedRect, AlphaByteCountsAndAResizeIsWhole) {
  Image shown = Image::Make32(8, 4);
  Image next = shown;
  // Four bytes a pixel with alpha last, so this is the alpha of pixel 5.
  next.Row(2)[4 * 5 + 3] = 1;
  PixelRect r = ChangedRect(shown, next);
  EXPECT_EQ(r.x, 5);
  EXPECT_EQ(r.y, 2);

  Image larger = Image::Make32(9, 4);
  r = ChangedRect(shown, larger);
  EXPECT_EQ(r.w, 9);
  EXPECT_EQ(r.h, 4);
}

}  // namespace
}  // namespace hotaru
