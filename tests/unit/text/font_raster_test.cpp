// Rendering one glyph record: the grey levels, the smoothing filter that makes the alpha
// plane, and the pixels a glyph becomes.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/font_renderer.h"
#include "text/font_set.h"
#include "text/glyph_raster.h"

namespace hotaru {
namespace {

TEST(GlyphRaster, GreyOfOutlineLevel) {
  const int levels[][2] = {{0, 0}, {1, 4}, {16, 64}, {63, 252}, {64, 255}, {65, 255}};
  for (const auto &l : levels) EXPECT_EQ(GreyOfLevel(l[0]), l[1]) << "level " << l[0];
}

TEST(GlyphRaster, GlyphPixelMasksTheColourAndTakesTheAlpha) {
  struct Case {
    uint32_t colour;
    uint8_t grey, alpha;
    uint32_t pixel;
  };
  const Case cases[] = {
      {0xFFC08040, 255, 0x80, 0x80C08040},   // full grey: the colour itself
      {0xFFC08040, 0, 0x80, 0x80000000},     // no grey: the black outline
      {0xFFC08040, 0x40, 0x11, 0x11400040},  // bits of the colour and the grey both set
      {0x00FFFFFF, 0x7F, 0xFF, 0xFF7F7F7F},  // the colour's own alpha plays no part
  };
  for (const Case &c : cases)
    EXPECT_EQ(GlyphPixel(c.colour, c.grey, c.alpha), c.pixel) << std::hex << c.pixel;
}

TEST(GlyphRaster, SmoothingFilterOnAHandComputedPlane) {
  // S = a/2 + b + c/2 + d + 2e + f + g/2 + h + i/2 over each interior pixel:
  // (1,1): 200 + 200 + 50 + 127 = 577; (2,1): 100 + 400 + 25 + 255 = 780;
  // (1,2): 100 + 100 + 100 + 255 = 555; (2,2): 50 + 200 + 50 + 510 = 810.
  const std::vector<uint8_t> src = {0, 0,   0,   0,  //
                                    0, 100, 200, 0,  //
                                    0, 50,  255, 0,  //
                                    0, 0,   0,   0};
  struct Case {
    int k;
    std::vector<uint8_t> interior;  // (k x S) >> 11
  };
  const Case cases[] = {
      {512, {144, 195, 138, 202}}, {384, {108, 146, 104, 151}}, {256, {72, 97, 69, 101}}};
  for (const Case &c : cases) {
    std::vector<uint8_t> dst(16, 7);
    SmoothPlane(src.data(), dst.data(), 4, 4, c.k);
    const std::vector<uint8_t> expected = {7,
                                           7,
                                           7,
                                           7,  //
                                           7,
                                           c.interior[0],
                                           c.interior[1],
                                           7,
                                           7,
                                           c.interior[2],
                                           c.interior[3],
                                           7,
                                           7,
                                           7,
                                           7,
                                           7};
    EXPECT_EQ(dst, expected) << "k " << c.k;
  }
}

TEST(GlyphRaster, SmoothingSaturatesAt255) {
  std::vector<uint8_t> src(9, 255), dst(9, 0);  // S = 4 x 127 + 4 x 255 + 510 = 2038
  SmoothPlane(src.data(), dst.data(), 3, 3, 512);
  EXPECT_EQ(dst[4], 255);
}

TEST(GlyphRaster, AscentIsTheWindowsAscender) {
  // IPAMincho: 2048 units to the em, a Windows ascender of 1802. FreeType's own ascender
  // (rounded up) would put the base line a row lower at 24 pixels.
  struct Case {
    int pixels, ascent;
  };
  for (const Case &c : {Case{24, 21}, Case{16, 14}, Case{9, 8}}) {
    std::unique_ptr<FontFace> face =
        FontFace::Open(FindFontFile("IPAMincho").value_or(""), c.pixels, false);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->Ascent(), c.ascent) << c.pixels;
  }
}

class RecordTest : public ::testing::Test {
 protected:
  RecordTest() : work(NewGlyphWorkspace(kCanvasSide)) {
    work.face = FontFace::Open(FindFontFile("IPAMincho").value_or(""), kSize, false);
  }
  std::vector<uint8_t> Render(char32_t c, bool primitive = false) {
    std::vector<uint8_t> record(kCell.width * kCell.height * 2, 0xEE);
    RenderGlyphRecord(work, c, primitive, kCell, record.data());
    return record;
  }
  uint8_t Grey(const std::vector<uint8_t> &r, int x, int y) { return r[y * kCell.width + x]; }
  uint8_t Alpha(const std::vector<uint8_t> &r, int x, int y) {
    return r[kCell.width * kCell.height + y * kCell.width + x];
  }

  static constexpr int kSize = 20;
  static constexpr GlyphCell kCell{kSize + 12, kSize + 20, 0, kSize + 12, kSize + 20};
  GlyphWorkspace work;
};

TEST_F(RecordTest, BlankCharactersLeaveACleanRecord) {
  ASSERT_TRUE(work.face);
  for (char32_t c :
       {U'\u3000', U' ', char32_t{0}, U'\U0001F600'})  // no outline, none, not in the font
    EXPECT_EQ(Render(c), std::vector<uint8_t>(kCell.width * kCell.height * 2, 0)) << int(c);
}

TEST_F(RecordTest, AlphaCoversTheInkAndAHaloAroundIt) {
  ASSERT_TRUE(work.face);
  for (bool primitive : {false, true}) {
    const std::vector<uint8_t> r = Render(U'\u6F22', primitive);
    int ink = 0, halo = 0;
    for (int y = 0; y < kCell.height; ++y)
      for (int x = 0; x < kCell.width; ++x) {
        const bool border = x == 0 || y == 0 || x == kCell.width - 1 || y == kCell.height - 1;
        if (border) {
          EXPECT_EQ(Alpha(r, x, y), 0) << x << "," << y;
          continue;
        }
        if (Grey(r, x, y) == 255) {
          ++ink;
          EXPECT_GT(Alpha(r, x, y), 0) << x << "," << y;
        }
        if (Grey(r, x, y) == 0 && Alpha(r, x, y) > 0) ++halo;
      }
    EXPECT_GT(ink, 20) << primitive;
    EXPECT_GT(halo, 20) << primitive;
  }
}

}  // namespace
}  // namespace hotaru
