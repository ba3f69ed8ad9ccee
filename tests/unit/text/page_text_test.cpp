// The page's text as readers take it (the clipboard and --text-out), and when a page goes to
// the text-out stream.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/encoding.h"
#include "text/message_text.h"
#include "text/message_window.h"
#include "text/page_text.h"
#include "text_test_engine.h"

namespace hotaru {
namespace {

using test::TextTestEngine;

std::string Sjis(std::string_view utf8) {
  return Utf8ToSjis(utf8).value();
}

TEST(PageText, CodesLeftOutAndRubiesAfterTheirBases) {
  struct Case {
    const char *speaker;
    std::vector<const char *> lines;
    const char *text;
  };
  const Case cases[] = {
      {"蛍", {"わたしの名前は[~ほたる]蛍。"}, "蛍: わたしの名前は蛍(ほたる)。"},
      {"", {"夏の夜。"}, "夏の夜。"},
      // A run of kanji is the base; the colour codes around it are left out.
      {"", {"[~かわべ][C FD8]川辺[C FFF]の夜"}, "川辺(かわべ)の夜"},
      {"", {"[~ひとつき]一ヶ月"}, "一ヶ月(ひとつき)"},
      // Without a kanji after it, a ruby stands over the one character that follows.
      {"", {"[~ほし]★です"}, "★(ほし)です"},
      {"", {"終わり[~おわり]"}, "終わり(おわり)"},
      // Lines of a page join as they stand; codes of every kind go.
      {"ケイ",
       {"ほら、[W 800]光る。[=]", "[S 4]ゆっくり[ATONCE]、[CV V01][SE S01]きれい。"},
       "ケイ: ほら、光る。ゆっくり、きれい。"},
      // An unclosed bracket goes with the character after it, as on screen.
      {"", {"あ[い"}, "あ"},
      // Single-byte text stays; control characters do not.
      {"", {"Hi\t!"}, "Hi!"},
      // A speaker without text is no page.
      {"蛍", {"[W 100]", ""}, ""},
  };
  for (const Case &c : cases) {
    std::vector<std::string> lines;
    for (const char *line : c.lines) lines.push_back(Sjis(line));
    EXPECT_EQ(ReaderText(Sjis(c.speaker), lines), c.text) << c.lines[0];
  }
}

class TextOut : public ::testing::Test {
 protected:
  void SetUp() override {
    t.e().platform.SetTextOutListener([this](const std::string &line) { sent.push_back(line); });
  }
  // A line shown whole, as the interpreter hands it over.
  void Show(std::string_view utf8) { t.ShowWhole(Sjis(utf8)); }
  void Frame() { SendShownPage(t.e()); }

  TextTestEngine t;
  std::vector<std::string> sent;
};

TEST_F(TextOut, APageGoesOnceWhenItWaitsForItsClick) {
  Engine &e = t.e();
  setSpeakerName(e, Sjis("蛍"), test::kWhite);
  Show("一行目。");
  Frame();
  EXPECT_TRUE(sent.empty()) << "the page goes on: no page wait yet";
  Show("二行目。");
  e.core.WaitState = WS_CLICK_TEXT;
  Frame();
  Frame();
  EXPECT_EQ(sent, std::vector<std::string>{"蛍: 一行目。二行目。"});
  FinishPage(e);
  e.core.WaitState = WS_RUN;
  Show("次。");
  e.core.WaitState = WS_CLICK_TEXT;
  Frame();
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent.back(), "次。");
}

TEST_F(TextOut, AChoiceBesideThePageOrAClearSendsIt) {
  Engine &e = t.e();
  Show("どちらへ？");
  e.core.GameMode = GM_CHOICE;
  Frame();
  ASSERT_EQ(sent, std::vector<std::string>{"どちらへ？"});
  FinishPage(e);
  EXPECT_EQ(sent.size(), 1u) << "sent already";

  e.core.GameMode = GM_SCRIPT;
  Show("時が過ぎた。");
  clearPage(e);  // a timed wait and CLS: no click was waited for
  EXPECT_EQ(sent.back(), "時が過ぎた。");
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(TextOut, TextStillAppearingIsNotSent) {
  Engine &e = t.e();
  t.Show(Sjis("まだ表示している途中の長い行です。"));
  ASSERT_TRUE(IsTextAppearing(e));
  e.core.WaitState = WS_CLICK_TEXT;
  Frame();
  clearPage(e);
  EXPECT_TRUE(sent.empty());
}

TEST(TextOutOff, NothingIsSentWithoutAListener) {
  TextTestEngine t;
  t.ShowWhole(Sjis("一行。"));
  t.e().core.WaitState = WS_CLICK_TEXT;
  SendShownPage(t.e());
  EXPECT_FALSE(t.e().message.sentOut);
}

}  // namespace
}  // namespace hotaru
