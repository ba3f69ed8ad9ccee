// The frame loop: catch-up counting, the timed wait and what runs in which state.

#include <gtest/gtest.h>

#include "core/frame_loop.h"
#include "support/headless_engine.h"

namespace hotaru {
namespace {

using test::HeadlessEngine;

TEST(CatchUpFrames, CountsWholeOverrunPeriodsUpToEight) {
  const int cases[][2] = {{0, 0},   {15, 0},  {16, 1},  {31, 1},   {32, 2},
                          {143, 8}, {144, 0}, {200, 0}, {10000, 0}};
  for (auto [elapsed, expected] : cases)
    EXPECT_EQ(CatchUpFramesFor(elapsed), expected) << elapsed << " ms";
}

class FrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.StartLibrary();
    e().core.GameMode = GM_SCRIPT;
    e().vars.S[S_GAME_RUNNING] = 1;
  }
  Engine &e() { return game.e(); }
  HeadlessEngine game;
};

TEST_F(FrameLoopTest, TimedWaitCountsDownSixteenMillisecondsAFrame) {
  e().core.WaitTimerMs = 20;
  game.Frame();
  EXPECT_EQ(e().core.WaitTimerMs, 4);
  game.Frame();
  EXPECT_EQ(e().core.WaitTimerMs, 0);
}

TEST_F(FrameLoopTest, ClickEndsTimedWaitAtOnce) {
  e().core.WaitTimerMs = 5000;
  game.input().buttons = kMouseLeft;
  game.Frame();
  EXPECT_EQ(e().core.WaitTimerMs, 0);
}

TEST_F(FrameLoopTest, FramesArePresentedAndCounted) {
  game.Frames(3);
  EXPECT_EQ(e().core.FrameCounter, 3);
  EXPECT_EQ(game.platform().PresentedFrames(), 3);
  EXPECT_EQ(game.platform().NowMs(), 48);
  RunModalFrame(e());
  EXPECT_EQ(e().core.FrameCounter, 3) << "a modal frame is presented but not counted";
  EXPECT_EQ(game.platform().PresentedFrames(), 4);
}

// An auto-advance countdown of one frame ends a click wait whenever the game mode runs.
TEST_F(FrameLoopTest, GameModeRunsOnlyWithoutEffectPanelOrBlockingScreen) {
  struct Case {
    const char *what;
    int effect, panel, screen;
    bool modeRuns;
  };
  const Case cases[] = {
      {"nothing in the way", 0, 0, SS_NONE, true},
      {"a transition", 2, 0, SS_NONE, false},
      {"a movie", 1, 0, SS_NONE, false},
      {"the confirmation panel", 0, 2, SS_NONE, false},
      {"the panic picture lies over the game", 0, 0, SS_PANIC, true},
      {"the configuration screen", 0, 0, SS_CONFIG, false},
      {"the hidden window", 0, 0, SS_WINDOW_HIDDEN, false},
  };
  for (const Case &c : cases) {
    HeadlessEngine fresh;
    fresh.StartLibrary();
    Engine &x = fresh.e();
    x.core.GameMode = GM_SCRIPT;
    x.core.WaitState = WS_CLICK;
    x.core.AutoMode = true;
    x.core.AutoCountdown = 1;
    x.core.EffectState = c.effect;
    x.panel.kind = c.panel;
    x.core.SystemScreen = c.screen;
    fresh.Frame();
    EXPECT_EQ(x.core.WaitState == WS_RUN, c.modeRuns) << c.what;
  }
}

TEST_F(FrameLoopTest, AutoAdvanceWaitsForTheCountdown) {
  e().core.WaitState = WS_CLICK;
  e().core.AutoMode = true;
  e().core.AutoCountdown = 3;
  game.Frames(2);
  EXPECT_EQ(e().core.WaitState, WS_CLICK);
  game.Frame();
  EXPECT_EQ(e().core.WaitState, WS_RUN);
}

TEST_F(FrameLoopTest, SkippingEndsClickWaits) {
  e().core.SkipMode = true;
  e().core.WaitState = WS_CLICK;
  game.Frame();
  EXPECT_EQ(e().core.WaitState, WS_RUN);
}

TEST_F(FrameLoopTest, HandledInputSkipsTheFrameLogic) {
  e().core.WaitTimerMs = 100;
  e().vars.S[S_LINE_READ] = 1;
  game.input().keys[kKeyLeftCtrl] = 1;  // handled: skipping starts
  game.Frame();
  EXPECT_TRUE(e().core.SkipMode);
  EXPECT_EQ(e().core.WaitTimerMs, 100) << "the timed wait did not count down";

  game.input().keys[100] = 1;  // a key nobody handles
  game.Frame();
  EXPECT_EQ(e().core.WaitTimerMs, 84);
}

TEST_F(FrameLoopTest, WindowCloseEndsTheLoopWithoutPresenting) {
  game.input().closeRequested = true;
  EXPECT_FALSE(game.Frame());
  EXPECT_EQ(game.platform().PresentedFrames(), 0);
}

}  // namespace
}  // namespace hotaru
