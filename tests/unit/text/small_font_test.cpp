// The small system font: its cells, the colour mask and the width limit of a text, and its
// cache file beside the glyph set's.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "font_test_engine.h"
#include "text/font_set_file.h"
#include "text/glyph_index.h"

namespace hotaru {
namespace {

using test::FontTestEngine;

// The font is built in the constructor, so every test here starts with its cells in memory. Images
// are named by the number that the engine's soft image store gives out, and the helpers look them
// up there each time.
class SmallFontTest : public ::testing::Test {
 protected:
  SmallFontTest() { BuildSmallFont(t.e()); }

  const uint8_t *Cell(int code) {
    // Cells lie one after another at 256 bytes each, 16 rows of 16 coverage bytes. Index 192, for
    // example, starts at byte 49152. The pointer leads into the font's own vector, so it must not
    // be kept across another build.
    return t.fonts().smallGlyphs.data() + 256 * static_cast<size_t>(GlyphIndex(code));
  }
  bool Blank(int code) {
    return std::all_of(Cell(code), Cell(code) + 256, [](uint8_t b) { return b == 0; });
  }
  int NewImage(int width, int height, uint32_t fill = 0) {
    const int image = t.game.platform().softImages.Make(width, height);
    t.game.platform().softImages.Get(image)->Fill(fill);
    return image;
  }
  const Image &Pixels(int image) { return *t.game.platform().softImages.Get(image); }

  FontTestEngine t;
};

TEST_F(SmallFontTest, CellsOfTheCharacters) {
  ASSERT_EQ(t.fonts().smallGlyphs.size(), 9264u * 256u);
  EXPECT_EQ(GlyphIndex(0x8140), 192);
  // Half-width katakana have cells here, unlike in the message font's set.
  for (int code :
       std::initializer_list<int>{'A', '0', 0xA1, 0xB1, 0xDF, 0x8141, 0x82A0, 0x8ABF, 0xE040})
    EXPECT_FALSE(Blank(code)) << std::hex << code;
  // These codes have a place in the set but no ink. 0x817F is no valid trail byte, and still the
  // index leaves a cell for it.
  for (int code : std::initializer_list<int>{' ', 127, 160, 0x8140, 0x817F, 0x8540})
    EXPECT_TRUE(Blank(code)) << std::hex << code;
}

// The expected pixels come from the cell itself, so the test holds for whatever shape the system
// font gives the letter. Drawing at (2, 3) puts the cell over x 2 to 17 and y 3 to 18, with a
// border around it that must stay as it was.
TEST_F(SmallFontTest, CoverageMasksTheColourInAllFourBytes) {
  constexpr uint32_t kUnder = 0x12345678;  // left wherever the cell has no coverage
  struct Case {
    uint32_t colour;
    uint32_t perCoverage;  // the pixel is coverage x this
  };
  // White gives the coverage in every channel, alpha included; yellow leaves blue 0.
  for (const Case &c : {Case{0xFFFFFFFF, 0x01010101}, Case{0xFFFFFF00, 0x01010100}}) {
    const int image = NewImage(20, 20, kUnder);
    DrawSmallGlyph(t.e(), 'A', c.colour, 2, 3, image);
    const uint8_t *cell = Cell('A');
    int covered = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        const bool inCell = x >= 2 && y >= 3 && x < 18 && y < 19;
        const uint32_t f = inCell ? cell[(y - 3) * 16 + (x - 2)] : 0;
        covered += f > 0;
        // Coverage is at most 255, so the product never carries from one byte into the next.
        // Coverage 0x80 gives 0x80808080 in white and 0x80808000 in yellow. Zero coverage keeps
        // the old pixel instead of writing 0.
        ASSERT_EQ(Pixels(image).Pixel(x, y), f ? f * c.perCoverage : kUnder)
            << std::hex << c.colour << " " << std::dec << x << "," << y;
      }
    // Without this a blank cell would pass the loop above, as every pixel would just be expected
    // unchanged.
    EXPECT_GT(covered, 10);
  }
}

// The codes lie just outside the ranges that have cells: control codes, single bytes past the
// half-width katakana, trail bytes below 0x40 or above 0xFC, and lead bytes outside the two
// blocks. The image starts at zero, so one written byte would show.
TEST_F(SmallFontTest, CodesWithoutACellDrawNothing) {
  const int image = NewImage(16, 16);
  for (int code :
       std::initializer_list<int>{0, 31, 224, 255, 0x8100, 0x813F, 0x81FD, 0xA040, 0xE03F, 0xF040})
    DrawSmallGlyph(t.e(), code, 0xFFFFFFFF, 0, 0, image);
  const PixelStore &p = Pixels(image).pixels;
  EXPECT_TRUE(std::all_of(p.begin(), p.end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(SmallFontTest, TextsAreCutByTheWidthLimit) {
  struct Case {
    std::string text;
    int widthLimit;
    std::vector<std::pair<int, int>> glyphs;  // code, x
  };
  // The expected cuts fit limit / 8 - 2 bytes: 80 leaves 8, 40 leaves 3 and 16 leaves none. The
  // limit counts bytes, not characters, so a two-byte character takes two of them and moves the
  // next one on by 16 instead of 8.
  const Case cases[] = {
      // A limit of 80 draws at most 8 bytes.
      {"ABCDEFGHIJ",
       80,
       {{'A', 0}, {'B', 8}, {'C', 16}, {'D', 24}, {'E', 32}, {'F', 40}, {'G', 48}, {'H', 56}}},
      {"\x8A\xBF\x8E\x9A\x8A\xBF\x8E\x9A\x8A\xBF",
       80,  // "漢字漢字漢"
       {{0x8ABF, 0}, {0x8E9A, 16}, {0x8ABF, 32}, {0x8E9A, 48}}},
      {"A\tB", 80, {{'A', 0}, {'B', 16}}},       // a control character keeps its place
      {"AB\x8A\xBF", 40, {{'A', 0}, {'B', 8}}},  // 3 bytes: the lead byte is cut off
      {"ABC", 16, {}},
  };
  for (const Case &c : cases) {
    const int image = NewImage(100, 16);
    DrawSmallText(t.e(), c.text, 0, 0, image, 0xFFFFFFFF, c.widthLimit);
    // The comparison image is drawn glyph by glyph, so only the places and the cut are tested
    // here, not the shapes.
    const int expected = NewImage(100, 16);
    for (auto [code, x] : c.glyphs) DrawSmallGlyph(t.e(), code, 0xFFFFFFFF, x, 0, expected);
    EXPECT_TRUE(Pixels(image).pixels == Pixels(expected).pixels) << c.text;
  }
}

std::string Bytes(const std::vector<uint8_t> &cells) {
  return std::string(cells.begin(), cells.end());
}

// The file's cell of a code.
size_t CellAt(int code) {
  // The cells follow a header of 128 bytes. Subtract 128 to get the same cell's place in
  // smallGlyphs.
  return 128 + 256 * static_cast<size_t>(GlyphIndex(code));
}

TEST(SmallFontFile, AnotherStartTakesTheCellsFromTheFile) {
  FontTestEngine first;
  BuildSmallFont(first.e());
  std::string file = first.dir.Read(kSmallFontFileName);
  ASSERT_EQ(file.size(), 128u + 9264u * 256u);
  EXPECT_TRUE(file.substr(128) == Bytes(first.fonts().smallGlyphs));

  // A cell no font draws this way shows that the second start read the file.
  file[CellAt('A')] = 77;
  // The second engine has a folder of its own, so the changed file is the only thing it can share
  // with the first.
  FontTestEngine second;
  second.dir.Write(kSmallFontFileName, file);
  BuildSmallFont(second.e());
  EXPECT_EQ(second.fonts().smallGlyphs[CellAt('A') - 128], 77);
  EXPECT_EQ(second.dir.Read(kSmallFontFileName), file);
}

TEST(SmallFontFile, ADamagedFileIsBuiltAgain) {
  FontTestEngine t;
  BuildSmallFont(t.e());
  const std::string good = t.dir.Read(kSmallFontFileName);
  struct Case {
    const char *what;
    std::function<void(std::string &)> damage;
  };
  // The first three cases change the file's size, the next three a header byte, and the last three
  // put ink where a cell must be blank while size and header stay right. CellAt(0x817F) + 40 is
  // row 2, column 8 of that cell.
  const Case cases[] = {
      {"cut short", [](std::string &f) { f.resize(f.size() - 1); }},
      {"a byte too many", [](std::string &f) { f.push_back('\0'); }},
      {"empty", [](std::string &f) { f.clear(); }},
      {"another cell side", [](std::string &f) { f[0] = 17; }},
      {"another family", [](std::string &f) { f[2] = 'x'; }},
      {"unused header byte", [](std::string &f) { f[125] = 1; }},
      {"ink in a cell of no code", [](std::string &f) { f[CellAt(0x817F) + 40] = 1; }},
      {"ink in a single byte the font does not draw", [](std::string &f) { f[CellAt(127)] = 1; }},
      {"ink past the last code", [](std::string &f) { f[f.size() - 1] = 1; }},
  };
  for (const Case &c : cases) {
    // Each case starts from the good bytes, so damage does not add up. The rebuilt file must equal
    // the first one byte for byte, which needs the build to give the same result each time.
    std::string damaged = good;
    c.damage(damaged);
    t.dir.Write(kSmallFontFileName, damaged);
    BuildSmallFont(t.e());
    EXPECT_TRUE(t.dir.Read(kSmallFontFileName) == good) << c.what;
    EXPECT_TRUE(good.substr(128) == Bytes(t.fonts().smallGlyphs)) << c.what;
  }
}

}  // namespace
}  // namespace hotaru
