// Glyphs as graphs and as pixels of soft images, strings written with them, and glyphs
// rendered on demand at other sizes.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "font_test_engine.h"
#include "text/font_set.h"
#include "text/glyph_raster.h"

namespace hotaru {
namespace {

using test::FontTestEngine;
using test::kIpaGothic;

constexpr int kSize = 12;  // cells of 24 x 32
constexpr int kCellWidth = kSize + 12;
constexpr int kCellHeight = kSize + 20;
// "漢", "、"
constexpr int kKan = 0x8ABF;
constexpr int kComma = 0x8141;

class GlyphTest : public ::testing::Test {
 protected:
  GlyphTest() { t.Build(kIpaGothic, kSize); }

  int NewImage(int width, int height) { return soft().Make(width, height); }
  SoftImages &soft() { return t.game.platform().softImages; }
  const Image &Pixels(int image) { return *soft().Get(image); }
  const Image &GraphPixels(int graph) { return t.game.platform().graphs.Get(graph)->image; }
  static bool Empty(const Image &image) {
    const PixelStore &p = image.pixels;
    return std::all_of(p.begin(), p.end(), [](uint8_t b) { return b == 0; });
  }
  // An image of the width with the glyphs drawn one by one where a string would put them.
  int Expected(int width, const std::vector<std::pair<int, int>> &glyphs, uint32_t colour) {
    const int image = NewImage(width, kCellHeight);
    for (auto [code, x] : glyphs) drawGlyphInto(t.e(), code, colour, x, image, 0);
    return image;
  }

  FontTestEngine t;
};

TEST_F(GlyphTest, GraphPixelsComeFromTheRecord) {
  const std::optional<GlyphGraph> g = makeGlyphGraph(t.e(), kKan, 0xFF80C0FF, 5, 7);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->x, 5);
  EXPECT_EQ(g->y, 7);
  ASSERT_NE(t.game.platform().graphs.Get(g->graph), nullptr);
  const Image &image = GraphPixels(g->graph);
  ASSERT_EQ(image.width, kCellWidth);
  ASSERT_EQ(image.height, kCellHeight);
  const uint8_t *record = FontSetRecord(t.e(), kKan);
  const int plane = kCellWidth * kCellHeight;
  for (int i = 0; i < plane; ++i)
    ASSERT_EQ(image.Pixel(i % kCellWidth, i / kCellWidth),
              GlyphPixel(0xFF80C0FF, record[i], record[plane + i]))
        << i;
}

TEST_F(GlyphTest, CodesWithoutAGlyphMakeNothing) {
  const int graphs = t.game.platform().graphs.LiveCount();
  for (int code : std::initializer_list<int>{0, 10, 31, 0xA040, 0xF040}) {
    EXPECT_FALSE(makeGlyphGraph(t.e(), code, 0xFFFFFFFF, 0, 0)) << code;
    EXPECT_FALSE(makeSizedGlyphGraph(t.e(), code, 0xFFFFFFFF, 0, 9, 0)) << code;
  }
  EXPECT_EQ(t.game.platform().graphs.LiveCount(), graphs);
}

TEST_F(GlyphTest, DrawingIntoAnImageClipsAtEveryEdge) {
  const uint8_t *record = FontSetRecord(t.e(), kKan);
  const int plane = kCellWidth * kCellHeight;
  for (auto [x, y] : {std::pair{-5, -3}, std::pair{20, 10}, std::pair{-30, 0}}) {
    const int image = NewImage(30, 20);
    drawGlyphInto(t.e(), kKan, 0xFFFFFFFF, x, image, y);
    for (int py = 0; py < 20; ++py)
      for (int px = 0; px < 30; ++px) {
        const int gx = px - x, gy = py - y;
        const bool inside = gx >= 0 && gy >= 0 && gx < kCellWidth && gy < kCellHeight;
        const int i = gy * kCellWidth + gx;
        ASSERT_EQ(Pixels(image).Pixel(px, py),
                  inside ? GlyphPixel(0xFFFFFFFF, record[i], record[plane + i]) : 0u)
            << x << "," << y << " at " << px << "," << py;
      }
  }
}

TEST_F(GlyphTest, StringsAdvanceHalfForSingleBytesAndStopAtTheEdge) {
  // "A漢B" with an advance of 40: A at 0, 漢 at 20, B at 60 (it ends at 80).
  const std::string text =
      "A\x8A\xBF"
      "B";
  struct Case {
    int width;
    std::vector<std::pair<int, int>> glyphs;
  };
  const Case cases[] = {
      {100, {{'A', 0}, {kKan, 20}, {'B', 60}}},
      {80, {{'A', 0}, {kKan, 20}, {'B', 60}}},
      {79, {{'A', 0}, {kKan, 20}}},  // B would pass the edge
      {59, {{'A', 0}}},
  };
  for (const Case &c : cases) {
    const int image = NewImage(c.width, kCellHeight);
    drawTextColoured(t.e(), text, 0, 0, 0xFFFFFF00, image, 40);
    EXPECT_TRUE(Pixels(image).pixels == Pixels(Expected(c.width, c.glyphs, 0xFFFFFF00)).pixels)
        << c.width;
  }
}

TEST_F(GlyphTest, DrawTextUsesTheFirstTextColour) {
  t.e().vars.S[S_TEXT_COLOUR] = static_cast<int32_t>(0xFF00FF00);
  const int image = NewImage(100, kCellHeight);
  drawText(t.e(), "AB", 0, 0, image, 24);
  EXPECT_TRUE(Pixels(image).pixels ==
              Pixels(Expected(100, {{'A', 0}, {'B', 12}}, 0xFF00FF00)).pixels);
}

TEST_F(GlyphTest, VisibleLengthSkipsBrackets) {
  struct Case {
    std::string text;
    int length;
  };
  const Case cases[] = {
      {"ABC", 3},        {"\x8A\xBF\x8E\x9A", 4},  // "漢字"
      {"A[C F00]B", 2},  {"[x]", 0},
      {"A[unclosed", 1}, {"[\x81\x5D]AB", 2},  // the trail byte of "‐" is not a closing bracket
      {"\x81\x5D]", 3},  {"A\x81", 2},         // a lead byte cut off counts alone
  };
  for (const Case &c : cases) EXPECT_EQ(visibleLength(c.text), c.length) << c.text;
}

TEST_F(GlyphTest, CentredTextTakesColoursFromBracketsAndSkipsThem) {
  // Four visible bytes at 24 each: 96 pixels, from x 102 in an image of 300.
  const int image = NewImage(300, kCellHeight);
  drawTextCentred(t.e(), "AB[C F80]CD[ignored]", 0xFFFFFFFF, 48, image, 0);
  const int expected = NewImage(300, kCellHeight);
  drawGlyphInto(t.e(), 'A', 0xFFFFFFFF, 102, expected, 0);
  drawGlyphInto(t.e(), 'B', 0xFFFFFFFF, 126, expected, 0);
  drawGlyphInto(t.e(), 'C', 0xFFF08000, 150, expected, 0);
  drawGlyphInto(t.e(), 'D', 0xFFF08000, 174, expected, 0);
  EXPECT_TRUE(Pixels(image).pixels == Pixels(expected).pixels);
}

TEST_F(GlyphTest, CentredTextWiderThanTheImageDrawsNothing) {
  const int image = NewImage(95, kCellHeight);
  drawTextCentred(t.e(), "ABCD", 0xFFFFFFFF, 48, image, 0);  // 96 pixels wide
  EXPECT_TRUE(Empty(Pixels(image)));
}

TEST_F(GlyphTest, OnDemandGlyphsSitTwoColumnsRight) {
  // At the set's own size the glyph on demand is the set's glyph moved by two columns.
  renderGlyph(t.e(), kKan, kSize);
  ASSERT_EQ(t.fonts().sizedCellWidth, kCellWidth);
  const uint8_t *set = FontSetRecord(t.e(), kKan);
  const uint8_t *sized = t.fonts().sizedRecord.data();
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 2; x < kCellWidth; ++x)
      ASSERT_EQ(sized[y * kCellWidth + x], set[y * kCellWidth + x - 2]) << x << "," << y;
}

TEST_F(GlyphTest, OnDemandCellsFollowTheSize) {
  const std::optional<GlyphGraph> ruby = makeSizedGlyphGraph(t.e(), kKan, 0xFFFFFFFF, 0, 9, 0);
  ASSERT_TRUE(ruby);
  int width = 0, height = 0;
  t.game.platform().graphs.Size(ruby->graph, &width, &height);
  EXPECT_EQ(width, 9 + 12);
  EXPECT_EQ(height, 9 + 20);
  EXPECT_FALSE(Empty(GraphPixels(ruby->graph)));
}

TEST_F(GlyphTest, ABlankOnDemandDrawsNothingRightAfterAVisibleCharacter) {
  for (int blank : std::initializer_list<int>{' ', 0x8140}) {
    renderGlyph(t.e(), kKan, 9);
    const std::optional<GlyphGraph> g = makeSizedGlyphGraph(t.e(), blank, 0xFFFFFFFF, 0, 9, 0);
    ASSERT_TRUE(g);
    EXPECT_TRUE(Empty(GraphPixels(g->graph))) << blank;
  }
}

TEST_F(GlyphTest, SizedTextUsesGlyphsOfThatSize) {
  const int image = NewImage(100, 40);
  drawSizedText(t.e(), "\x8A\xBF\x81\x41", 0, 0, 0xFFFFFFFF, image, 9, 10);  // "漢、"
  const int expected = NewImage(100, 40);
  drawSizedGlyphInto(t.e(), kKan, 0xFFFFFFFF, 0, 0, 9, expected);
  drawSizedGlyphInto(t.e(), kComma, 0xFFFFFFFF, 10, 0, 9, expected);
  EXPECT_FALSE(Empty(Pixels(image)));
  EXPECT_TRUE(Pixels(image).pixels == Pixels(expected).pixels);
}

TEST_F(GlyphTest, PrimitiveGlyphsHaveNoOffsetFromTheCorner) {
  // The same character drawn as text sits two rows higher than its outline: the outline is
  // placed two rows below the cell's top, text is drawn at the corner.
  std::vector<uint8_t> outline(FontSetRecord(t.e(), kKan),
                               FontSetRecord(t.e(), kKan) + kCellWidth * kCellHeight);
  t.fonts().primitive = true;
  renderGlyph(t.e(), kKan, 0);
  const uint8_t *text = FontSetRecord(t.e(), kKan);
  int full = 0;
  for (int y = 2; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x)
      if (outline[y * kCellWidth + x] == 255) {
        ++full;
        EXPECT_EQ(text[(y - 2) * kCellWidth + x], 255) << x << "," << y;
      }
  EXPECT_GT(full, 10);
}

}  // namespace
}  // namespace hotaru
