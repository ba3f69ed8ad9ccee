// Where the characters of a message go: the grid of half-width columns, rows that never
// begin with a closing mark, marks that hang past the last column, indentation, and the
// characters that are not shown.

#include <gtest/gtest.h>

#include "text/message_text.h"
#include "text/text_config.h"
#include "text_test_engine.h"

namespace hotaru {
namespace {

using test::kComma;
using test::kFontSize;
using test::kFullStop;
using test::kKan;
using test::kLineHeight;
using test::kOpenQuote;
using test::Repeat;
using test::TextTestEngine;

// The glyph position of column c (half-width) and row r.
std::pair<int, int> At(int column, int row) {
  return {column * kFontSize / 2, row * kLineHeight + 12};
}

TEST(MessageLayout, RowsBreakByTheNoBreakAndHangingRules) {
  struct Case {
    const char *what;
    bool indent;
    std::vector<std::string> lines;
    size_t glyph;  // which glyph, counted over the page
    std::pair<int, int> at;
  };
  const std::string twenty = Repeat(kKan, 20);
  const Case cases[] = {
      {"a closing mark as the 21st and last character hangs",
       false,
       {twenty + std::string(kFullStop)},
       20,
       At(40, 0)},
      {"a 21st ordinary character starts a row", false, {twenty + std::string(kKan)}, 20, At(0, 1)},
      {"a comma after the 20th takes the 20th down",
       false,
       {twenty + std::string(kComma) + std::string(kKan)},
       19,
       At(0, 1)},
      {"and follows it", false, {twenty + std::string(kComma) + std::string(kKan)}, 20, At(2, 1)},
      {"the 19th stays up",
       false,
       {twenty + std::string(kComma) + std::string(kKan)},
       18,
       At(36, 0)},
      {"a comma that does not end the line does not hang",
       false,
       {Repeat(kKan, 20) + std::string(kComma) + std::string(kKan)},
       21,
       At(4, 1)},
      {"indentation: a line starts one character in", true, {std::string(kKan)}, 0, At(2, 0)},
      {"except with an opening bracket",
       true,
       {std::string(kOpenQuote) + std::string(kKan)},
       0,
       At(0, 0)},
      {"every line of the page", true, {std::string(kKan), std::string(kOpenQuote)}, 1, At(0, 1)},
      {"rows after the first are indented too", true, {Repeat(kKan, 21)}, 19, At(2, 1)},
      {"without indentation the next line starts at column 0",
       false,
       {std::string(kKan), std::string(kKan)},
       1,
       At(0, 1)},
      {"letters and half-width characters are not shown",
       false,
       {"Hello \xB1" + std::string(kKan)},
       0,
       At(0, 0)},
  };
  for (const Case &c : cases) {
    TextTestEngine t;
    t.B(522, c.indent ? 1 : 0);
    for (const std::string &line : c.lines) t.ShowWhole(line);
    const std::vector<std::pair<int, int>> at = t.GlyphPositions();
    ASSERT_GT(at.size(), c.glyph) << c.what;
    EXPECT_EQ(at[c.glyph], c.at) << c.what;
  }
}

TEST(MessageLayout, OnlyDoubleByteCharactersWithAGlyphAreShown) {
  TextTestEngine t;
  t.ShowWhole("abc [" + std::string(kKan) + "\x81\x20" + "z");
  EXPECT_EQ(t.e().message.glyphCount, 0) << "an unclosed bracket takes the character after it";
  t.ShowWhole(std::string(kKan) + "\xEF\xFD" + std::string(kKan));
  EXPECT_EQ(t.GlyphPositions(), (std::vector<std::pair<int, int>>{At(0, 1), At(4, 1)}))
      << "a code without a glyph still takes its place";
}

TEST(MessageLayout, TheFaceMovesTheTextRight) {
  TextTestEngine t;
  t.B(559, 1);
  t.e().graphics.face.shown = 1;
  t.e().graphics.face.width = 100;
  t.ShowWhole(std::string(kKan));
  EXPECT_EQ(t.GlyphPositions().at(0), std::make_pair(100, 12));
}

TEST(MessageLayout, TheGlyphListHoldsAtMost2000) {
  TextTestEngine t;
  t.W(532, 10000);
  t.SetUpWindow();
  SetMessageSpeedLevel(t.e(), 0);
  t.ShowWhole(Repeat(kKan, 2100));
  EXPECT_EQ(t.e().message.glyphCount, kMaxGlyphs);
  EXPECT_FALSE(IsTextAppearing(t.e())) << "the line still ends";
}

// A script or a damaged saved game can put anything into the grid's bank S entries; the
// positions stay within the bounded grid instead of overflowing.
TEST(MessageLayout, HugeGridValuesAreBounded) {
  TextTestEngine t;
  GameState(t.e(), S_CHARS_PER_LINE) = INT32_MAX;
  GameState(t.e(), S_FONT_SIZE) = INT32_MAX;
  GameState(t.e(), S_LINE_HEIGHT) = INT32_MAX;
  SetMessageSpeedLevel(t.e(), 0);
  t.ShowWhole(Repeat(kKan, 3));
  ASSERT_EQ(t.GlyphPositions().size(), 3u);
  EXPECT_EQ(t.GlyphPositions()[2].first, 4 * 4096 / 2) << "column 4 of 4096-pixel characters";
}

TEST(MessageLayout, RelayoutPlacesWholeLinesFromTheTop) {
  TextTestEngine t;
  t.ShowWhole(Repeat(kKan, 3));
  const std::vector<std::string> lines = {std::string(kKan), "[C F00]" + std::string(kKan)};
  relayoutPage(t.e(), 0xFF00FF00, lines);
  EXPECT_EQ(t.GlyphPositions(), (std::vector<std::pair<int, int>>{At(0, 0), At(0, 1)}));
  EXPECT_EQ(t.e().message.colour, 0xFFF00000u) << "the codes of the lines run";
  EXPECT_EQ(t.e().message.pageLines.size(), 1u) << "the page keeps its own lines";
}

}  // namespace
}  // namespace hotaru
