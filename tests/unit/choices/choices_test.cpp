// Choice menus and click maps: the menu's layout, deciding and cancelling, the map's areas
// from "_MAP" and how their lit look fades.

#include <gtest/gtest.h>

#include "choices/choice_state.h"
#include "choices/choices.h"
#include "graphics/scene.h"
#include "unit/script/script_fixture.h"

namespace hotaru::test {
namespace {

TEST(ChoiceLayout, ItemsStackAroundTheCentre) {
  struct Case {
    int n, height, gap, centre;
    std::vector<int> tops;
  };
  // The expected tops count the gap once for each item, the last included. Three items of 40 with
  // a gap of 20 span 180, so around the centre 200 the first starts at 200 - 90 = 110.
  const Case cases[] = {
      {3, 40, 20, 200, {110, 170, 230}},      {1, 40, 20, 200, {170}},
      {2, 40, 20, 200, {140, 200}},           {4, 30, 10, 240, {160, 200, 240, 280}},
      {5, 40, 0, 100, {0, 40, 80, 120, 160}},
  };
  for (const Case &c : cases)
    for (int i = 0; i < c.n; ++i)
      EXPECT_EQ(ChoiceItemTop(c.centre, i, c.n, c.height, c.gap), c.tops[static_cast<size_t>(i)])
          << c.n << " items, item " << i;
}

// Opens a menu from script text, decides it, and then tells from the V variables which option
// bodies ran.
class ChoiceMenuTest : public ScriptTest {
 protected:
  // A, CANCEL and B; each body marks V1-V3, V5 that the block was left.
  static constexpr const char *kBlock =
      "@SELECT\n{\n<A\n!V1=1\n<CANCEL\n!V2=1\n<B\n!V3=1\n}\n!V5=1\n@end\n";

  void SetUp() override {
    ScriptTest::SetUp();
    e().window.choicePicture = e().platform.softImages.Make(200, 40);  // "sys_sel"
  }
  // One script step has to reach the menu. A failed ASSERT here leaves only this helper, and the
  // calling test goes on.
  void Open(const char *source = kBlock) {
    EndTransitionNow(e());
    LoadSource(source);
    ASSERT_EQ(ScriptStep(e(), 0), 1);
    ASSERT_EQ(e().core.GameMode, GM_CHOICE);
    EndTransitionNow(e());  // the menu's fade-in
  }
  // Runs the script on and lists which of V1 to V5 are set: "25" means that CANCEL's body ran and
  // then the line after the block. The digits come in index order, not in the order of execution.
  std::string Bodies() {
    RunToStop();
    std::string ran;
    for (int i = 1; i <= 5; ++i)
      if (V(i)) ran += static_cast<char>('0' + i);
    return ran;
  }
  // One pixel inside the top left corner, so the result does not hang on how the item's edge
  // itself is treated.
  void PointAt(const ChoiceItem &item) {
    e().core.MouseX = item.left + 1;
    e().core.MouseY = item.top + 1;
    hoverChoice(e());
  }
};

TEST_F(ChoiceMenuTest, CancelIsNotShownAndARightClickTakesIt) {
  Open();
  EXPECT_EQ(e().choices.count, 2);
  decideChoice(e(), 2);
  EXPECT_EQ(e().core.GameMode, GM_SCRIPT);
  EXPECT_EQ(e().choices.count, 0) << "the menu closed";
  EXPECT_EQ(Bodies(), "25");
}

TEST_F(ChoiceMenuTest, AClickDecidesTheHoveredItem) {
  Open();
  // Outside the screen, so that no item is under the pointer whatever the layout.
  e().core.MouseX = -100;
  hoverChoice(e());
  decideChoice(e(), 1);
  EXPECT_EQ(e().core.GameMode, GM_CHOICE) << "nothing hovered: nothing decided";
  PointAt(e().choices.items[1]);
  // hovered counts from 1, so the item at index 1 gives 2.
  EXPECT_EQ(e().choices.hovered, 2);
  decideChoice(e(), 1);
  // The second item shown is B, the third option in the script: leaving out CANCEL must not shift
  // the bodies, or V2 would be set in place of V3.
  EXPECT_EQ(Bodies(), "35");
}

TEST_F(ChoiceMenuTest, WithoutCancelARightClickIsNotTaken) {
  Open("@SELECT\n{\n<A\n!V1=1\n<B\n!V3=1\n}\n!V5=1\n@end\n");
  decideChoice(e(), 2);
  EXPECT_EQ(e().core.GameMode, GM_CHOICE);
}

TEST_F(ChoiceMenuTest, DecidingStopsSkippingUnlessTheSettingKeepsIt) {
  for (int keep : {0, 1}) {
    // Both rounds share one engine, so the flags and the game mode left by the first are reset
    // before the menu opens again.
    e().vars.V.fill(0);
    e().core.GameMode = GM_SCRIPT;
    e().vars.G[PS_SKIP_AFTER_CHOICE] = keep;
    Open();
    // Set only when the menu is already open, so the check below sees what deciding does to it and
    // not what opening does.
    e().core.SkipMode = true;
    decideChoice(e(), 2);
    EXPECT_EQ(e().core.SkipMode, keep == 1);
  }
}

// Uses the same options and flags as the menu tests, but the places to click come from rules
// installed as the script "_MAP".
class ClickMapTest : public ChoiceMenuTest {
 protected:
  void InstallMap(const std::string &rules) {
    InstallScripts({{"_MAP", CompiledFile(rules), 0, 0}});
  }
  static constexpr const char *kMapBlock =
      "@CLICKMAP TOWN\n{\n<A\n!V1=1\n<CANCEL\n!V2=1\n<B\n!V3=1\n}\n!V5=1\n@end\n";
  // TOWN's area lines pair with the options in script order, CANCEL included: the second line is
  // CANCEL's, so B gets the third, with its left edge at 400. The area under OTHER must not be
  // counted.
  static constexpr const char *kRules =
      "#RULE_MAP_OLD\n"
      ":TOWN\n"
      "GRA:MAP_BASE:MAP_LIT\n"
      "*,10,10,100,100\n"
      "0,200,10,300,100,0,0\n"
      "*,400,10,500,100\n"
      ":OTHER\n"
      "*,0,0,10,10\n";

  void OpenMap(const char *rules = kRules) {
    InstallMap(rules);
    LoadSource(kMapBlock);
    ASSERT_EQ(ScriptStep(e(), 0), 1);
    ASSERT_EQ(e().core.GameMode, GM_CLICKMAP);
  }
  void SetUp() override {
    ChoiceMenuTest::SetUp();
    e().settings.GameWidth = 640;
  }
  // Frames in which an area is still drawn after the pointer left it.
  int FramesAfterLeaving(int item) {
    PointAt(e().choices.items[static_cast<size_t>(item)]);
    // One frame is drawn with the pointer inside, so that the area is lit before the pointer
    // leaves.
    drawClickMap(e());
    e().core.MouseX = -100;
    hoverChoice(e());
    int frames = 0;
    // The limit of 100 ends the loop for an area that never fades, and the test then fails on the
    // count.
    while (e().choices.items[static_cast<size_t>(item)].fade > 0 && frames < 100) {
      drawClickMap(e());
      ++frames;
    }
    return frames;
  }
};

TEST_F(ClickMapTest, AreasFollowTheShownOptionsAndCancelIsNone) {
  OpenMap();
  const ChoiceState &c = e().choices;
  ASSERT_EQ(c.count, 2) << "area 2 belongs to CANCEL, which is not an option of a map";
  EXPECT_EQ(c.items[0].left, 10);
  EXPECT_EQ(c.items[1].left, 400);
  EXPECT_EQ(CancelTarget(e()), 0u) << "a map has no cancel";
  PointAt(c.items[1]);
  decideChoice(e(), 1);
  EXPECT_EQ(Bodies(), "35");
}

TEST_F(ClickMapTest, StickyAreasFadeOverSixteenFramesOthersAtOnce) {
  OpenMap(
      "#RULE_MAP_OLD\n:TOWN\nGRA:MAP_BASE:MAP_LIT\n*,10,10,100,100\n0,200,10,300,100\n"
      "0,400,10,500,100\n");
  EXPECT_EQ(FramesAfterLeaving(0), 16);
  // Index 1 is B's area, the third line of the rules, which begins with 0 where the first begins
  // with an asterisk.
  EXPECT_EQ(FramesAfterLeaving(1), 1) << "drawn in the frame the pointer left, then gone";
}

TEST_F(ClickMapTest, WithoutTheMarkerAMapHasNoAreas) {
  // The rules differ from the working ones in their first line; the block still opens as a click
  // map, only with nothing in it.
  OpenMap("#RULE_ETC\n:TOWN\n*,10,10,100,100\n");
  EXPECT_EQ(e().choices.count, 0);
  decideChoice(e(), 1);
  EXPECT_EQ(e().core.GameMode, GM_CLICKMAP) << "nothing to choose";
}

TEST_F(ClickMapTest, AMissingMapIsReported) {
  InstallMap(kRules);
  LoadSource("@CLICKMAP NOWHERE\n{\n<A\n!V1=1\n}\n@end\n");
  // The step runs inside Traced() so that the report it makes ends up in the string.
  const std::string trace = Traced([&] { ScriptStep(e(), 0); });
  EXPECT_NE(trace.find("CMAP NOWHERE"), std::string::npos) << trace;
}

}  // namespace
}  // namespace hotaru::test
