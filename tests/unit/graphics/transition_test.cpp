// Transitions read back from the back buffer: how long each effect runs, what its frames
// show, the capture chain, forced and waiting effects, cutting one short, and MFADE.

#include <string>

#include "base/random.h"
#include "core/input_dispatch.h"
#include "script/variables.h"
#include "unit/graphics/compose_fixture.h"

namespace hotaru::test {
namespace {

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;

// White at alpha a over black.
constexpr uint32_t Grey(uint32_t a) {
  return 0xFF000000u | a * 0x010101u;
}

class TransitionTest : public ComposeTest {
 protected:
  using ComposeTest::ComposeTest;

  // The old scene composed in white, the effect started over it by a command of a new
  // frame, the new scene black.
  void Start(int effect) {
    Background(kWhite);
    Compose();
    e().core.RepeatStep = 0;
    startTransition(e(), effect);
    Background(kBlack);
  }
  // Frames until the transition ends, each having lost `lost` frames before it.
  int FramesToEnd(int lost = 0, int limit = 2000) {
    for (int n = 1; n <= limit; ++n) {
      e().core.CatchUpFrames = lost;
      Compose();
      if (e().graphics.transition.effect == 0) return n;
    }
    return limit + 1;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Compose();
  }
  // A rule image whose column x has the value 4x.
  void ColumnRule() {
    SoftImages &images = e().platform.softImages;
    TransitionState &t = e().graphics.transition;
    t.ruleSoftImage = images.Make(width(), height(), SoftImageKind::kPaletted8);
    Image *rule = images.Get(t.ruleSoftImage);
    for (uint32_t v = 0; v < 256; ++v) rule->palette[v] = 0xFF000000u | v * 0x010101u;
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x) rule->Row(y)[x] = static_cast<uint8_t>(4 * x);
    t.ruleGraph = e().platform.graphs.RuleFromSoftImage(*rule);
  }
};

TEST_F(TransitionTest, EachEffectRunsItsNumberOfFramesAndCleansUp) {
  struct Case {
    int effect, speed, lost, frames;
  };
  const Case cases[] = {
      {1, 0, 0, 8},
      {2, 0, 0, 16},
      {3, 0, 0, 64},
      {5, 0, 0, 16},
      {7, 0, 0, 64},
      {9, 0, 0, 32},
      {10, 0, 0, 64},
      {14, 0, 0, 32},
      {15, 1, 0, 16},
      {16, 2, 0, 64},
      {19, 3, 0, 128},
      {24, 4, 0, 256},
      {14, 9, 0, 32},
      {22, -1, 0, 32},
      {144, 0, 0, 100},
      {128, 0, 0, 6},
      {11, 0, 0, 35},
      {11, 1, 0, 12},
      {13, 4, 0, 140},
      {12, 0, 0, 27},
      {17, 0, 0, 2},
      {18, 3, 0, 8},
      {11, 7, 0, 35},
      // Lost frames: each counts as a step more; effect 10 counts them double; timed
      // fades keep to their own clock.
      {1, 0, 1, 4},
      {10, 0, 1, 22},
      {11, 0, 4, 7},
      {144, 0, 3, 100},
  };
  for (const Case &c : cases) {
    S(S_TRANSITION_SPEED) = c.speed;
    Start(c.effect);
    EXPECT_EQ(e().core.EffectState, 2);
    const std::string what = "effect " + std::to_string(c.effect) + " at speed " +
                             std::to_string(c.speed) + " losing " + std::to_string(c.lost);
    EXPECT_EQ(FramesToEnd(c.lost), c.frames) << what;
    EXPECT_EQ(e().core.EffectState, 0) << what;
    EXPECT_EQ(e().graphics.transition.captureGraph, -1) << what;
    EXPECT_EQ(S(S_TRANSITION_SPEED), 0) << what;
  }
}

class WideScreenTest : public TransitionTest {
 protected:
  WideScreenTest() : TransitionTest(800, 600) {}
};

// 25 columns: the last one narrows from frame 25 on and is gone at 56; the wipe ends
// when the counter exceeds 57.
TEST_F(WideScreenTest, ColumnWipeEndsWhenTheCounterPassesTheLastColumn) {
  Start(11);
  Frames(55);
  EXPECT_EQ(Pixel(768, 0), kWhite) << "the last column shows its last pixel";
  EXPECT_EQ(Pixel(769, 0), kBlack);
  Frames(2);
  EXPECT_EQ(Pixel(768, 0), kBlack);
  EXPECT_EQ(e().graphics.transition.effect, 11);
  Frames(1);
  EXPECT_EQ(e().graphics.transition.effect, 0);
}

// On a screen wider than tall the later diagonals start beyond the right edge: they are
// cut there, and the blocks that do show keep the value of their diagonal.
TEST_F(WideScreenTest, DiagonalPatternIsCutAtTheRightEdge) {
  MakeRulePattern(e(), 8);
  const Image *rule = e().platform.softImages.Get(e().graphics.transition.ruleSoftImage);
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->Row(0)[799], 19 * 255 / 35);
  EXPECT_EQ(rule->Row(599)[0], 14 * 255 / 35);
  EXPECT_EQ(rule->Row(599)[799], 33 * 255 / 35);
}

TEST_F(TransitionTest, CrossFadeHalfWay) {
  Start(2);
  Frames(8);
  EXPECT_EQ(e().graphics.transition.counter, 127);
  EXPECT_EQ(Pixel(10, 10), Grey(127));
}

TEST_F(TransitionTest, RuleEffectsAtBorder128DissolveByTheRuleValues) {
  struct Case {
    int effect, frames, x;
    uint32_t shown;
  };
  // Column x has rule value 4x. Range 64 at border 128: values up to 96 gone, 128 at
  // coverage 127, 160 and up fully old. Range 1: values from 128 up old, the rest gone.
  const Case cases[] = {
      {5, 8, 24, kBlack},    {5, 8, 30, Grey(95)},     {5, 8, 32, Grey(127)},
      {5, 8, 40, kWhite},    {8, 8, 31, kBlack},       {8, 8, 32, kWhite},
      {126, 10, 24, kBlack}, {126, 10, 32, Grey(127)}, {126, 10, 40, kWhite},
  };
  for (const Case &c : cases) {
    ColumnRule();
    if (c.effect == 126) {
      Start(0);
      RuleFade(e(), 340, "");
    } else {
      Start(c.effect);
    }
    Frames(c.frames);
    EXPECT_EQ(Pixel(c.x, 5), c.shown) << "effect " << c.effect << " column " << c.x;
    EndTransitionNow(e());
  }
}

TEST_F(TransitionTest, WipesNarrowEachBandFromItsFarSide) {
  struct Case {
    int effect;
    int x, y;
    uint32_t shown;
  };
  // After ten frames band j still shows min(32, 22 + j) pixels of its column (24 and
  // 14 + j of its row).
  const Case cases[] = {
      {11, 21, 0, kWhite}, {11, 22, 0, kBlack}, {11, 54, 0, kWhite}, {11, 55, 0, kBlack},
      {13, 42, 0, kWhite}, {13, 41, 0, kBlack}, {13, 9, 0, kWhite},  {13, 8, 0, kBlack},
      {12, 0, 13, kWhite}, {12, 0, 14, kBlack}, {12, 0, 38, kWhite}, {12, 0, 39, kBlack},
  };
  for (const Case &c : cases) {
    Start(c.effect);
    Frames(10);
    EXPECT_EQ(Pixel(c.x, c.y), c.shown) << "effect " << c.effect << " at " << c.x << ", " << c.y;
    EndTransitionNow(e());
  }
}

TEST_F(TransitionTest, CirclesOpenAndCloseAboutTheMiddle) {
  struct Case {
    int effect;
    int x, y;
    uint32_t shown;
  };
  // First frame on 64 x 48, centre (32, 24): effect 17 shows the new scene within radius
  // 20, effect 18 keeps the old one within radius 38 - 20 = 18.
  const Case cases[] = {
      {17, 32, 24, kBlack}, {17, 32, 3, kWhite},  {17, 32, 4, kWhite},  {17, 32, 45, kWhite},
      {17, 11, 24, kWhite}, {17, 12, 24, kBlack}, {17, 52, 24, kWhite}, {17, 51, 24, kBlack},
      {18, 32, 24, kWhite}, {18, 14, 24, kWhite}, {18, 13, 24, kBlack}, {18, 49, 24, kWhite},
      {18, 50, 24, kBlack}, {18, 32, 6, kWhite},  {18, 32, 5, kBlack},  {18, 26, 6, kBlack},
  };
  for (const Case &c : cases) {
    Start(c.effect);
    Frames(1);
    EXPECT_EQ(Pixel(c.x, c.y), c.shown) << "effect " << c.effect << " at " << c.x << ", " << c.y;
    EndTransitionNow(e());
  }
}

TEST_F(TransitionTest, CaptureOnlyChainsTheNextCommandsIntoOneTransition) {
  Background(kWhite);
  Compose();
  startTransition(e(), 0);
  EXPECT_EQ(e().core.RepeatStep, 1);
  EXPECT_EQ(e().graphics.transition.effect, 0);
  EXPECT_EQ(e().core.EffectState, 0);
  Background(kBlack);
  Compose();  // the back buffer no longer holds the old scene
  Background(kRed);
  startTransition(e(), 1);  // with RepeatStep set: the frame captured above is kept
  EXPECT_EQ(e().core.RepeatStep, 0);
  Compose();
  EXPECT_EQ(Pixel(0, 0), 0xFFFFDFDFu) << "the old white frame at 223 over red";

  e().core.RepeatStep = 1;
  startTransition(e(), 4);
  EXPECT_EQ(e().core.RepeatStep, 0) << "effect 4 ends the frame's script work";
  EXPECT_EQ(e().graphics.transition.effect, 1) << "and starts nothing";
}

TEST_F(TransitionTest, SkippingAndQuickEffectsSkipTransitionsUnlessForced) {
  struct Case {
    const char *what;
    bool skipping;
    int quick, forced, effect;
    int effectState;
  };
  const Case cases[] = {
      {"plain", false, 0, 0, 1, 2},
      {"skipping", true, 0, 0, 1, 0},
      {"quick effects", false, 1, 0, 1, 0},
      {"forced while skipping", true, 0, 1, 1, 1},
      {"forced with quick effects", false, 1, 1, 2, 1},
      {"none", false, 0, 0, -1, 0},
  };
  for (const Case &c : cases) {
    e().core.SkipMode = c.skipping;
    e().vars.G[PS_QUICK_EFFECTS] = c.quick;
    S(S_FORCE_EFFECTS) = c.forced;
    S(S_TRANSITION_SKIPPED) = 1;
    Start(c.effect);
    EXPECT_EQ(e().core.EffectState, c.effectState) << c.what;
    EXPECT_EQ(S(S_TRANSITION_SKIPPED), c.effectState != 0 ? 0 : 1) << c.what;
    EXPECT_EQ(e().graphics.transition.captureGraph != -1, c.effectState != 0) << c.what;
    EndTransitionNow(e());
  }
}

TEST_F(TransitionTest, AClickCutsATransitionShort) {
  S(S_TRANSITION_SPEED) = 2;
  Start(3);
  Frames(2);
  EXPECT_TRUE(MousePress(e(), kMouseLeft));
  EXPECT_EQ(e().graphics.transition.effect, 0);
  EXPECT_EQ(e().core.EffectState, 0);
  EXPECT_EQ(e().graphics.transition.captureGraph, -1);
  EXPECT_EQ(S(S_TRANSITION_SPEED), 0);
  EXPECT_EQ(S(S_TRANSITION_SKIPPED), 1);
  Compose();
  EXPECT_EQ(Pixel(0, 0), kBlack);
  Start(1);
  EXPECT_EQ(S(S_TRANSITION_SKIPPED), 0) << "the next transition clears it";
}

TEST_F(TransitionTest, EffectsBeyond24WaitForThePlayerUnlessForced) {
  Start(60);
  Frames(500);
  EXPECT_EQ(e().graphics.transition.effect, 60);
  EXPECT_EQ(e().core.EffectState, 2);
  EXPECT_EQ(Pixel(0, 0), kBlack) << "the new scene shows at once";
  EXPECT_TRUE(MousePress(e(), kMouseLeft));
  EXPECT_EQ(e().core.EffectState, 0);

  S(S_FORCE_EFFECTS) = 1;
  Start(100);
  EXPECT_EQ(e().core.EffectState, 1);
  EXPECT_FALSE(MousePress(e(), kMouseLeft)) << "a forced effect cannot be cut short";
  EXPECT_EQ(FramesToEnd(), 1) << "so it ends by itself";
}

TEST_F(TransitionTest, RuleFadeStartsFromTheEarlierCaptureAndIsSkippedWhileSkipping) {
  Start(0);
  e().core.SkipMode = true;
  RuleFade(e(), 340, "RULE");
  EXPECT_EQ(e().graphics.transition.effect, 0);
  EXPECT_EQ(e().core.EffectState, 0);
  EXPECT_EQ(e().graphics.transition.ruleName, "");

  e().core.SkipMode = false;
  RuleFade(e(), 340, "");
  EXPECT_EQ(e().graphics.transition.effect, 126);
  EXPECT_EQ(e().core.EffectState, 2);
  EXPECT_EQ(FramesToEnd(), 20);

  Start(0);
  RuleFade(e(), 0, "");
  EXPECT_EQ(FramesToEnd(), 1) << "no time: over in its first frame";
}

TEST_F(TransitionTest, RulePicturesAreKeptByNameAndANameOfNothingKeepsTheGraph) {
  MakeRulePattern(e(), 9);
  const int pattern = e().graphics.transition.ruleGraph;
  ASSERT_NE(pattern, -1);
  SetRulePicture(e(), "");
  EXPECT_EQ(e().graphics.transition.ruleGraph, pattern);
  EXPECT_EQ(e().graphics.transition.ruleSoftImage, -1);
  SetRulePicture(e(), "NO_SUCH_RULE");
  EXPECT_EQ(e().graphics.transition.ruleName, "NO_SUCH_RULE");
  EXPECT_EQ(e().graphics.transition.ruleGraph, -1) << "replaced by what could be loaded";
}

TEST_F(TransitionTest, WaitingForAnEffectPresentsItsFrames) {
  Start(1);
  const int presented = e().platform.PresentedFrames();
  waitEffects(e());
  EXPECT_EQ(e().platform.PresentedFrames() - presented, 8);
  EXPECT_EQ(e().core.EffectState, 0);
}

TEST_F(TransitionTest, RulePatternsHaveTheirShapes) {
  // Rule values at points of a 64 x 48 screen.
  struct Point {
    int x, y, value;
  };
  struct Case {
    int pattern;
    std::vector<Point> points;
  };
  const Case cases[] = {
      {0, {{5, 0, 0}, {5, 2, 10}, {5, 47, 0}, {5, 45, 10}, {5, 1, 244}, {5, 24, 127}}},
      {1, {{0, 5, 0}, {2, 5, 7}, {63, 5, 0}, {1, 5, 247}}},
      {8, {{0, 0, 0}, {39, 39, 0}, {40, 0, 127}, {63, 39, 127}, {50, 40, 0}}},
      {9, {{0, 0, 0}, {1, 9, 3}, {63, 47, 251}}},
  };
  for (const Case &c : cases) {
    MakeRulePattern(e(), c.pattern);
    const Image *rule = e().platform.softImages.Get(e().graphics.transition.ruleSoftImage);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->palette[200], 0xFFC8C8C8u) << "a grey palette";
    for (const Point &p : c.points)
      EXPECT_EQ(rule->Row(p.y)[p.x], p.value)
          << "pattern " << c.pattern << " at " << p.x << ", " << p.y;
  }
}

TEST_F(TransitionTest, RandomPatternsAreUniformWithinTheirBlocks) {
  struct Case {
    int pattern, blockWidth, blockHeight;
  };
  const Case cases[] = {{2, 1, 1}, {3, 4, 4}, {4, 16, 16}, {6, 64, 1}, {7, 64, 1}};
  for (const Case &c : cases) {
    MakeRulePattern(e(), c.pattern);
    const Image *rule = e().platform.softImages.Get(e().graphics.transition.ruleSoftImage);
    ASSERT_NE(rule, nullptr);
    bool uniform = true, varied = false;
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x) {
        const uint8_t v = rule->Row(y)[x];
        uniform = uniform && v == rule->Row(y / c.blockHeight *
                                            c.blockHeight)[x / c.blockWidth * c.blockWidth];
        varied = varied || v != rule->Row(0)[0];
      }
    EXPECT_TRUE(uniform) << "pattern " << c.pattern;
    EXPECT_TRUE(varied) << "pattern " << c.pattern;
  }
  // Pattern 6 draws numbers before its rows: another part of the sequence than pattern 7.
  SeedRandom(e(), 5);
  MakeRulePattern(e(), 6);
  const uint8_t six = e().platform.softImages.Get(e().graphics.transition.ruleSoftImage)->Row(0)[0];
  SeedRandom(e(), 5);
  MakeRulePattern(e(), 7);
  const uint8_t seven =
      e().platform.softImages.Get(e().graphics.transition.ruleSoftImage)->Row(0)[0];
  EXPECT_NE(six, seven);
}

}  // namespace
}  // namespace hotaru::test
