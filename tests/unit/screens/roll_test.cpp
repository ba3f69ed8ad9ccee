// The staff roll: its pacing of the script, how lines rise and fade, the speed-up after the
// game was cleared, and the ending.

#include "roll/roll.h"
#include "roll/roll_state.h"
#include "script/variables.h"
#include "unit/screens/screens_fixture.h"

namespace hotaru::test {
namespace {

class RollTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Install({}, {{"ROLL_A", 1280, 720, 0xFF0000FF}, {"ROLL_B", 1280, 720, 0xFF00FF00}});
    e().vars.S[S_REFRESH_RATE] = 16;
    e().fonts.size = 16;
    StartRoll(e(), 640, 100, 0);
  }
  void Frame() {
    e().core.CatchUpFrames = 0;
    RollFrame(e());
  }
  RollState &r() { return e().roll; }
  RollLine &Line() { return r().lines[static_cast<size_t>(r().currentSlot)]; }
};

TEST_F(RollTest, TheScriptStepsEverySecondFrameAtTheRollsPace) {
  EXPECT_EQ(RollStepSize(e()), 625);
  EXPECT_EQ(r().lineHeight, 40);
  EXPECT_EQ(r().lines.size(), 720u / 40 + 10);
  EXPECT_EQ(S(S_STAFF_ROLL), 1);
  std::string allowed;
  for (int frame = 0; frame < 6; ++frame) {
    if (RunScriptBeside(e())) AddRollLine(e(), {"", false});
    Frame();
    allowed += RunScriptBeside(e()) ? '1' : '0';
  }
  EXPECT_EQ(allowed, "010101");
}

TEST_F(RollTest, LinesFadeInRiseAndFadeOutNearTheTop) {
  AddRollLine(e(), {"STAFF", false});
  EXPECT_EQ(Line().y, 600);
  EXPECT_EQ(Line().opacity, 1);
  EXPECT_EQ(Line().x, 640 - (5 * 16 / 2 + 20) / 2) << "centred by its length in bytes";
  for (int i = 0; i < 126; ++i) Frame();
  EXPECT_EQ(Line().opacity, 253);
  Frame();
  EXPECT_EQ(Line().opacity, 255) << "full after 127 sub-steps";
  while (Line().y > 128) Frame();
  EXPECT_EQ(Line().opacity, 255);
  Frame();
  EXPECT_EQ(Line().y, 127);
  EXPECT_EQ(Line().opacity, 254);
  while (Line().y > 1) Frame();
  EXPECT_GE(Line().picture.graph, 0);
  Frame();
  EXPECT_EQ(Line().picture.graph, -1) << "removed at the top";
}

TEST_F(RollTest, APausedRollHoldsItsLinesAndAnEmptyLineLeavesAGap) {
  AddRollLine(e(), {"", false});
  EXPECT_EQ(Line().picture.graph, -1);
  AddRollLine(e(), {"NAME", false});
  RollPause(e());
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Line().y, 600);
  EXPECT_EQ(Line().opacity, 21);
}

TEST_F(RollTest, OnlyAClearedGameSpeedsTheRollUp) {
  RollClick(e(), 1);
  EXPECT_FALSE(r().fast);
  AddRollLine(e(), {"NAME", false});
  Frame();
  EXPECT_EQ(Line().y, 599);
  SetFlagE(e(), 999);
  RollClick(e(), 1);
  EXPECT_TRUE(r().fast);
  Frame();
  EXPECT_EQ(Line().y, 569);
}

TEST_F(RollTest, BackgroundsCrossFade) {
  RollBackground(e(), "ROLL_A");
  for (int i = 0; i < 300; ++i) Frame();
  EXPECT_EQ(r().backdrops[static_cast<size_t>(r().fadingIn)].opacity, 255);
  const int aSlot = r().fadingIn;
  RollBackground(e(), "ROLL_B");
  EXPECT_EQ(r().fadingIn, 1 - aSlot) << "the other slot fades in";
  Frame();
  EXPECT_EQ(r().backdrops[static_cast<size_t>(1 - aSlot)].opacity, 1);
  EXPECT_EQ(r().backdrops[static_cast<size_t>(aSlot)].opacity, 254);
}

TEST_F(RollTest, TheEndingFadesOverTwoHundredFiftySixFramesAndHoldsTheScript) {
  RollBackground(e(), "ROLL_A");
  AddRollLine(e(), {"NAME", false});
  const int live = game.platform().softImages.LiveCount();
  EndRoll(e());
  EXPECT_EQ(Line().picture.graph, -1);
  EXPECT_EQ(game.platform().softImages.LiveCount(), live - 2) << "the line and the background";
  AddRollLine(e(), {"LATE", false});
  EXPECT_EQ(Line().picture.graph, -1) << "lines sent while ending are ignored";
  int frames = 0;
  while (e().core.GameMode == GM_ROLL && frames < 1000) {
    Frame();
    EXPECT_FALSE(RunScriptBeside(e()));
    DrawRoll(e());
    ++frames;
  }
  EXPECT_EQ(frames, 256);
  EXPECT_EQ(S(S_STAFF_ROLL), 0);
  EXPECT_EQ(r().backdrops[0].picture.graph, -1);
  EXPECT_EQ(e().core.WaitState, WS_RUN);
}

}  // namespace
}  // namespace hotaru::test
