// How fast a line appears (the text speed, show-at-once, finishing, auto mode), the auto
// countdown of the page, and clearing the page into the backlog.

#include <gtest/gtest.h>

#include "text/backlog.h"
#include "text/message_text.h"
#include "text/message_window.h"
#include "text_test_engine.h"

namespace hotaru {
namespace {

using test::kKan;
using test::Repeat;
using test::TextTestEngine;

TEST(MessagePacing, FramesALineTakesByItsSpeed) {
  struct Case {
    const char *what;
    int speed;
    std::string line;
    int frames;
  };
  const Case cases[] = {
      {"speed 1: a character a frame", 1, Repeat(kKan, 10), 10},
      {"speed 2: a character a frame", 2, Repeat(kKan, 10), 10},
      {"speed 3: two characters a frame", 3, Repeat(kKan, 10), 5},
      {"speed 4: two characters a frame", 4, Repeat(kKan, 9), 5},
      {"speed 0: at once", 0, Repeat(kKan, 40), 1},
      {"show-at-once code", 1, "[ATONCE]" + Repeat(kKan, 10), 2},
  };
  for (const Case &c : cases) {
    TextTestEngine t;
    SetMessageSpeedLevel(t.e(), c.speed);
    EXPECT_EQ(t.ShowWhole(c.line), c.frames) << c.what;
  }
}

TEST(MessagePacing, FinishingShowsTheRestNow) {
  TextTestEngine t;
  SetMessageSpeedLevel(t.e(), 1);
  t.Show(Repeat(kKan, 10) + "[S 50]");
  EXPECT_EQ(t.e().message.glyphCount, 1);
  FinishText(t.e());
  EXPECT_EQ(t.e().message.glyphCount, 10);
  EXPECT_FALSE(IsTextAppearing(t.e()));
  t.ShowWhole(Repeat(kKan, 5));
  EXPECT_EQ(t.e().message.glyphCount, 15) << "the page goes on at once until it is cleared";
  EXPECT_EQ(t.e().message.speedOverride, 50);
  clearPage(t.e());
  EXPECT_EQ(t.e().message.speedOverride, 0);
  EXPECT_FALSE(t.e().message.atOnce);
}

// Skipping shows a line at once, but not in auto mode, which keeps its own pace.
TEST(MessagePacing, SkippingShowsALineAtOnceUnlessInAutoMode) {
  struct Case {
    bool autoMode;
    int frames;
  };
  for (const Case c : {Case{false, 1}, Case{true, 7}}) {
    TextTestEngine t;
    SetMessageSpeedLevel(t.e(), 1);
    t.e().core.SkipMode = true;
    t.e().core.AutoMode = c.autoMode;
    t.e().message.autoWait = 8;  // a character every 8 / 4 + 1 frames
    t.e().vars.G[PS_AUTO_SPEED] = 100;
    EXPECT_EQ(t.ShowWhole(Repeat(kKan, 3)), c.frames) << "auto mode " << c.autoMode;
  }
}

TEST(MessagePacing, AutoModeStepsAtItsOwnPace) {
  TextTestEngine t;
  Engine &e = t.e();
  e.core.AutoMode = true;
  e.message.autoWait = 8;  // a character every 8 / 4 + 1 frames
  e.vars.G[PS_AUTO_SPEED] = 100;
  EXPECT_EQ(t.ShowWhole(Repeat(kKan, 3)), 7);
  e.vars.G[PS_AUTO_SPEED] = 255;
  e.core.AutoCountdown = 0;  // the click wait after the line counted it down
  EXPECT_EQ(t.ShowWhole(Repeat(kKan, 3)), 1) << "the fastest auto speed shows a line whole";
}

// (k / 15 + 5) x (auto wait + 1) frames for a page of k characters.
TEST(MessagePacing, TheAutoCountdownFollowsThePageLength) {
  TextTestEngine t;
  Engine &e = t.e();
  setAutoCountdown(e, 30);
  EXPECT_EQ(e.core.AutoCountdown, 0) << "only in auto mode";
  e.core.AutoMode = true;
  e.message.autoWait = 3;
  setAutoCountdown(e, 30);
  EXPECT_EQ(e.core.AutoCountdown, 28);
  setAutoCountdown(e, 14);
  EXPECT_EQ(e.core.AutoCountdown, 20);

  e.vars.G[PS_AUTO_SPEED] = 255;
  t.ShowWhole(Repeat(kKan, 10));  // 20 bytes: the line ends at position 21
  EXPECT_EQ(e.core.AutoCountdown, (21 / 15 + 5) * 4);

  t.B(524, 1);  // the auto wait is gathered over the page
  e.core.AutoCountdown = 0;
  t.ShowWhole(Repeat(kKan, 10));
  t.ShowWhole(Repeat(kKan, 2));
  EXPECT_EQ(e.core.AutoCountdown, 0);
  EXPECT_EQ(TakeShownCharacters(e), 21 + 5);
  EXPECT_EQ(TakeShownCharacters(e), 0);
}

TEST(MessagePacing, ForcedAutoModeStartsWithTheNextFrame) {
  TextTestEngine t;
  Engine &e = t.e();
  e.vars.S[S_CLICK_LOCK] = 7;
  updateMessage(e);
  EXPECT_TRUE(e.core.AutoMode);
  EXPECT_EQ(e.message.autoWait, 7);
  EXPECT_EQ(e.core.AutoCountdown, 7);
}

TEST(MessagePacing, ALineOpensAHiddenWindowAndWaitsOutASystemScreen) {
  TextTestEngine t;
  Engine &e = t.e();
  e.core.SystemScreen = SS_PANIC;
  t.Show(std::string(kKan));
  EXPECT_TRUE(IsTextAppearing(e)) << "handed over, not taken";
  EXPECT_EQ(e.vars.S[S_WINDOW_SETTING], 0);
  EXPECT_EQ(CarriedTextFlag(e), kDisplayIdle);
  e.core.SystemScreen = SS_NONE;
  SetMessageSpeedLevel(e, 0);
  updateMessage(e);
  EXPECT_EQ(e.message.glyphCount, 1);
  EXPECT_EQ(e.vars.S[S_WINDOW_SETTING], 1);
  EXPECT_EQ(e.window.fade.value, kFadeFull);
}

// A page that is never cleared takes 100 lines; the ones after are left out, reported
// once, until the page is cleared.
TEST(MessagePacing, AFullPageLeavesOutFurtherLinesAndSaysSoOnce) {
  TextTestEngine t;
  Engine &e = t.e();
  SetMessageSpeedLevel(e, 0);
  const std::string trace = t.game.Traced([&] {
    for (int i = 0; i < 102; ++i) t.ShowWhole(std::string(kKan));
  });
  EXPECT_EQ(e.message.pageLines.size(), 100u);
  EXPECT_FALSE(IsTextAppearing(e)) << "the script goes on";
  const std::string report = "the page holds 100 lines";
  const size_t first = trace.find(report);
  ASSERT_NE(first, std::string::npos) << trace;
  EXPECT_EQ(trace.find(report, first + 1), std::string::npos) << "once a page";
  clearPage(e);
  t.ShowWhole(std::string(kKan));
  EXPECT_EQ(e.message.pageLines.size(), 1u);
}

TEST(MessagePacing, ClearingHandsThePageAndTheSceneToTheBacklog) {
  TextTestEngine t;
  Engine &e = t.e();
  e.vars.S[S_GAME_RUNNING] = 1;
  e.graphics.background.name = "BG01";
  e.graphics.spriteCount = 2;
  e.graphics.sprites[0].name = "CH_A";
  e.graphics.sprites[1].name = "CH_B";
  NoteSpriteLine(e, 12);
  setSpeakerName(e, "Hana", test::kWhite);
  t.ShowWhole(std::string(kKan));
  clearPage(e);
  ASSERT_EQ(e.backlog.entries.size(), 1u);
  const BacklogEntry &page = e.backlog.entries.back();
  EXPECT_EQ(page.text, kKan);
  EXPECT_EQ(page.background, "BG01");
  EXPECT_EQ(page.sprites, "CH_A,CH_B,12");
  EXPECT_EQ(page.voice, "Hana,");
  EXPECT_EQ(e.message.glyphCount, 0);
  EXPECT_TRUE(e.message.pageLines.empty());
  EXPECT_TRUE(e.window.speakerName.empty());
  EXPECT_EQ(e.window.nameState, kNameUntilNextLine) << "the boxed name stays for now";
  t.ShowWhole(std::string(kKan));
  EXPECT_EQ(e.window.nameState, kNameHidden);

  e.vars.S[150] = 2;  // a zoomed background
  e.vars.S[151] = 512;
  e.vars.S[157] = 1000;
  e.vars.S[158] = -256;
  e.graphics.spriteCount = -1;  // characters are not kept
  clearPage(e);
  EXPECT_EQ(e.backlog.entries.back().background, "BG01,512,1000,-256");
  EXPECT_EQ(e.backlog.entries.back().sprites, "");

  t.B(591, 1);  // the name drawn without its box goes with the page
  setSpeakerName(e, "Hana", test::kWhite);
  clearPage(e);
  EXPECT_EQ(e.window.nameState, kNameHidden);

  e.vars.S[S_GAME_RUNNING] = 0;
  t.ShowWhole(std::string(kKan));
  clearPage(e);
  EXPECT_EQ(e.backlog.entries.size(), 2u) << "no game runs: nothing is kept";
  EXPECT_TRUE(e.message.pageLines.empty());
}

}  // namespace
}  // namespace hotaru
