// Read marks: the colour of message and speaker lines, the S809 flag, and skipping that
// passes read lines and stops at the first unread one.

#include "interpreter/interpreter.h"
#include "unit/script/script_fixture.h"

namespace hotaru::test {
namespace {

constexpr uint32_t kUnread = 0xFFFFFFFF;
constexpr uint32_t kRead = 0xFF808080;

class ReadMarkTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    e().vars.S[S_TEXT_COLOUR] = static_cast<int32_t>(kUnread);
    e().vars.S[S_TEXT_COLOUR + 1] = static_cast<int32_t>(kRead);
  }
  // The colour the message line is shown in.
  std::string ShownColour(const std::function<void()> &run) {
    e().message.colour = 0;
    run();
    return std::to_string(static_cast<int>(e().message.colour));
  }
};

TEST_F(ReadMarkTest, ALineIsMarkedReadTheFirstTimeItIsShown) {
  LoadSource(
      "!V1=0\n"
      "first\n"  // line 1
      "@GO again\n"
      ":again\n",
      "TEST", 1000);
  e().vars.G[PS_READ_TEXT_COLOUR] = 1;

  EXPECT_EQ(ShownColour([&] { RunToYield(); }), std::to_string(static_cast<int>(kUnread)));
  EXPECT_EQ(S(S_LINE_READ), 0);
  EXPECT_TRUE(script().ReadMarks.Test(1001)) << "bit = line + the script's base";
  EXPECT_FALSE(script().ReadMarks.Test(1000));

  running().offset = 0;
  EXPECT_EQ(ShownColour([&] { RunToYield(); }), std::to_string(static_cast<int>(kRead)));
  EXPECT_EQ(S(S_LINE_READ), 1);

  e().vars.G[PS_READ_TEXT_COLOUR] = 0;
  running().offset = 0;
  EXPECT_EQ(ShownColour([&] { RunToYield(); }), std::to_string(static_cast<int>(kUnread)))
      << "read text in its own colour only when the player asks for it";
}

TEST_F(ReadMarkTest, AScriptWithoutReadMarksCountsAsRead) {
  LoadSource("no marks\n", "TEST", -1);
  e().core.SkipMode = true;
  RunToYield();
  EXPECT_EQ(S(S_LINE_READ), 1);
  EXPECT_TRUE(e().core.SkipMode);
  EXPECT_EQ(e().core.RepeatStep, 1) << "a skipped line does not hold the frame";
  for (int64_t bit = 0; bit < 64; ++bit) EXPECT_FALSE(script().ReadMarks.Test(bit));
}

// PlayerSettings field 65: 0 and 1 stop skipping at unread text, 2 skips everything; in
// mode 1 a read line starts skipping when the player asked for it.
TEST_F(ReadMarkTest, TheSkipSettingDecidesWhatUnreadTextDoes) {
  struct Case {
    int setting;
    bool read, skippingBefore, skippingAfter;
  };
  const Case cases[] = {
      {0, false, true, false}, {1, false, true, false}, {2, false, true, true},
      {0, true, true, true},   {1, true, true, false},  // the player did not ask
      {2, true, false, false},
  };
  for (const Case &c : cases) {
    LoadSource("line\n", "TEST", 0);
    script().ReadMarks = {};
    if (c.read) script().ReadMarks.Set(0);
    e().vars.G[PS_SKIP_MODE] = c.setting;
    e().core.SkipMode = c.skippingBefore;
    RunToYield();
    EXPECT_EQ(e().core.SkipMode, c.skippingAfter)
        << "setting " << c.setting << (c.read ? ", read" : ", unread");
  }
}

TEST_F(ReadMarkTest, SpeakerLinesAreMarkedToo) {
  LoadSource(
      ">Hana\n"  // a speaker's name is a string reference: upper-cased
      ">$1\n",
      "TEST", 10);
  e().settings.playerNames[1] = "Taro";
  ScriptStep(e(), 0);
  EXPECT_EQ(e().window.speakerName, "HANA");
  RunToYield();
  EXPECT_EQ(e().window.speakerName, "Taro");
  EXPECT_EQ(script().message.speaker, "Taro");
  EXPECT_TRUE(script().ReadMarks.Test(10));
  EXPECT_TRUE(script().ReadMarks.Test(11));
}

// With skipping on, read pages pass one a frame without waiting; the first unread line
// ends skipping and its page waits for the player.
TEST_F(ReadMarkTest, SkippingPassesReadLinesAndStopsAtTheFirstUnreadOne) {
  LoadSource(
      "one\n"
      "two\n"
      "three\n"  // unread
      "!V1=1\n",
      "TEST", 50);
  script().ReadMarks.Set(50);
  script().ReadMarks.Set(51);
  e().core.SkipMode = true;
  game.StartLibrary();
  for (int frame = 0; frame < 10; ++frame) game.Frame();
  EXPECT_FALSE(e().core.SkipMode);
  EXPECT_EQ(e().core.WaitState, WS_CLICK_TEXT);
  EXPECT_EQ(script().message.text, "three");
  EXPECT_EQ(V(1), 0) << "the unread page waits";
  EXPECT_TRUE(script().ReadMarks.Test(52));
}

}  // namespace
}  // namespace hotaru::test
