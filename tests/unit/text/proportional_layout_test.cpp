// Translated lines laid out on the page's rows: breaks at blanks and between CJK characters,
// never before a closing mark or after an opening one, words kept whole within the row's
// width, and the rows going on where the page's cursor stands.

#include "text/proportional_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/encoding.h"
#include "text/message_page.h"
#include "text/message_text.h"
#include "text/text_config.h"
#include "text_test_engine.h"

namespace hotaru {
namespace {

using namespace test;

TEST(ProportionalBreaks, AtBlanksAndBetweenCjkCharactersOnly) {
  struct Case {
    std::u32string text;
    size_t at;
    bool breaks;
  };
  const Case cases[] = {
      {U"hello world", 6, true},   // after the blank
      {U"hello world", 5, false},  // before it: the blank stays on the row
      {U"hello world", 3, false},  // inside a word
      {U"夏天的夜晚", 2, true},    // between Chinese characters
      {U"夜晚，河边", 2, false},   // before a closing comma
      {U"他说「好」", 3, false},   // after an opening bracket
      {U"他说「好」", 2, true},    // before it
      {U"안녕 하세요", 1, false},  // Hangul breaks at blanks
      {U"안녕 하세요", 3, true},  {U"word(s) here", 5, false},  // after "("
  };
  for (const Case &c : cases)
    EXPECT_EQ(MayBreakBefore(c.text, c.at), c.breaks)
        << CodePointToUtf8(c.text[c.at]) << " at " << c.at;
}

class ProportionalLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    game.e().fonts.name = "IPAGothic";
    game.e().fonts.size = kFontSize;
  }
  TextTestEngine game;
};

TEST_F(ProportionalLayout, WordsStayWholeWithinTheRowsWidth) {
  const std::string text =
      "A summer night. By the river, the light of the paper lanterns sways gently.";
  const LaidLine laid = LayOutProportional(game.e(), text, 0, 0);
  const int limit = kCharsPerLine * GridLayout(game.e(), S_FONT_SIZE);
  ASSERT_GT(laid.endRow, 0) << "the line is longer than a row";
  std::vector<int> rowOfCharacter;
  for (const LaidStep &step : laid.steps) {
    if (step.isCode) continue;
    rowOfCharacter.push_back(step.row);
    EXPECT_LE(step.x, limit);
  }
  ASSERT_EQ(rowOfCharacter.size(), text.size());
  for (size_t i = 1; i < text.size(); ++i) {
    if (text[i] == ' ' || text[i - 1] == ' ') continue;
    EXPECT_EQ(rowOfCharacter[i], rowOfCharacter[i - 1]) << "a row breaks inside a word at " << i;
  }
}

TEST_F(ProportionalLayout, ALineGoesOnWhereAStopLeftTheCursorAndTheNextBelow) {
  Engine &e = game.e();
  StartMessageLine(e, "x", kWhite, ShownText{"First[=]", true});
  updateMessage(e);
  FinishText(e);
  const MessagePage &m = e.message;
  EXPECT_EQ(m.row, 0);
  EXPECT_GT(m.penX, 0) << "a stop at the end keeps the row";
  const int stoppedAt = m.penX;
  StartMessageLine(e, "y", kWhite, ShownText{"second", true});
  updateMessage(e);
  FinishText(e);
  ASSERT_FALSE(m.laidOut.steps.empty());
  EXPECT_EQ(m.laidOut.steps.front().row, 0);
  EXPECT_EQ(m.laidOut.steps.front().x, stoppedAt);
  EXPECT_EQ(m.row, 1) << "a line shown whole moves the cursor to the next row";
}

}  // namespace
}  // namespace hotaru
