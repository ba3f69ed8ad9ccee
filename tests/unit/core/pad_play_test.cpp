// The gamepad in input dispatch: the d-pad puts the pointer on a choice's items in order,
// A takes the item it is on, B does what the right button does, Start runs the system's
// right-click action, and the hot spots follow what takes clicks now.

#include <gtest/gtest.h>

#include "choices/choice_state.h"
#include "core/hot_spots.h"
#include "core/input_dispatch.h"
#include "graphics/scene.h"
#include "system/system.h"
#include "unit/script/script_fixture.h"

namespace hotaru::test {
namespace {

class PadChoiceTest : public ScriptTest {
 protected:
  // Three items and a way out; each body marks V1-V4, V5 that the block was left.
  static constexpr const char *kBlock =
      "@SELECT\n{\n<A\n!V1=1\n<B\n!V2=1\n<C\n!V3=1\n<CANCEL\n!V4=1\n}\n!V5=1\n@end\n";

  void SetUp() override {
    ScriptTest::SetUp();
    e().window.choicePicture = e().platform.softImages.Make(200, 40);  // "sys_sel"
    // A menu in the middle of the 640 x 480 screen, as a game's configuration places it.
    ChoiceState &c = e().choices;
    c.layoutKnown = true;
    c.centreY = 240;
    c.leftX = 220;
    c.gap = 10;
  }
  void Open(const char *source = kBlock) {
    EndTransitionNow(e());
    LoadSource(source);
    ASSERT_EQ(ScriptStep(e(), 0), 1);
    ASSERT_EQ(e().core.GameMode, GM_CHOICE);
    EndTransitionNow(e());  // the menu's fade-in
  }
  // The button pressed and let go within one frame, and the frame's input dispatched.
  int Press(PadButton button) {
    ApplyPadButton(game.input(), button, true);
    ApplyPadButton(game.input(), button, false);
    return DispatchInput(e());
  }
  std::string Bodies() {
    RunToStop();
    std::string ran;
    for (int i = 1; i <= 5; ++i)
      if (V(i)) ran += static_cast<char>('0' + i);
    return ran;
  }
  bool PointerOn(int item) {
    const ChoiceItem &it = e().choices.items[static_cast<size_t>(item - 1)];
    return e().core.MouseX >= it.left && e().core.MouseX < it.right && e().core.MouseY >= it.top &&
           e().core.MouseY < it.bottom;
  }
};

TEST_F(PadChoiceTest, TheSpotsAreTheItemsInTheirOrder) {
  Open();
  const std::vector<HotSpot> spots = HotSpots(e());
  ASSERT_EQ(spots.size(), 3u) << "the way out is no item on screen";
  for (size_t i = 0; i < spots.size(); ++i) {
    const ChoiceItem &item = e().choices.items[i];
    EXPECT_EQ(spots[i].left, item.left);
    EXPECT_EQ(spots[i].top, item.top);
    EXPECT_EQ(spots[i].bottom, item.bottom);
    if (i > 0) {
      EXPECT_GT(spots[i].top, spots[i - 1].top) << "a column, top to bottom";
    }
  }
}

TEST_F(PadChoiceTest, TheDpadHopsThroughTheItemsInOrderAndAChoosesOne) {
  Open();
  game.input().pointerX = game.input().pointerY = 0;
  const PadButton walk[] = {PadButton::kDown, PadButton::kDown, PadButton::kDown, PadButton::kDown,
                            PadButton::kUp};
  const int on[] = {1, 2, 3, 3, 2};  // the last item stays the last: no wrapping round
  for (size_t i = 0; i < std::size(walk); ++i) {
    Press(walk[i]);
    EXPECT_TRUE(PointerOn(on[i])) << "step " << i;
    EXPECT_EQ(e().choices.hovered, on[i]) << "step " << i;
  }
  EXPECT_EQ(Press(PadButton::kA), 1);
  EXPECT_EQ(e().core.GameMode, GM_SCRIPT);
  EXPECT_EQ(Bodies(), "25");
}

TEST_F(PadChoiceTest, BTakesTheWayOutAsTheRightButtonDoesAndStartLeavesIt) {
  Open();
  EXPECT_EQ(Press(PadButton::kStart), 0) << "the right button takes the way out here, not the menu";
  EXPECT_EQ(e().system.menu.kind, 0);
  EXPECT_EQ(Press(PadButton::kB), 1);
  EXPECT_EQ(Bodies(), "45");
}

TEST_F(PadChoiceTest, StartOpensAndClosesTheMenuOverAChoiceWithoutAWayOut) {
  Open("@SELECT\n{\n<A\n!V1=1\n<B\n!V2=1\n}\n!V5=1\n@end\n");
  game.input().pointerX = 300;
  game.input().pointerY = 200;
  EXPECT_EQ(Press(PadButton::kStart), 1);
  EXPECT_EQ(e().core.GameMode, GM_CHOICE) << "the choice still waits";
  EXPECT_EQ(e().system.menu.kind, 1) << "the pop-up of the default right-click setting";
  // Only the menu takes clicks now, so the hops go to its items.
  const std::vector<HotSpot> spots = HotSpots(e());
  ASSERT_FALSE(spots.empty());
  for (const HotSpot &s : spots) EXPECT_GE(s.left, e().system.menu.x);
  EXPECT_EQ(Press(PadButton::kStart), 1);
  EXPECT_EQ(e().system.menu.kind, 0) << "Start again closes it";
  EXPECT_EQ(e().core.GameMode, GM_CHOICE);
}

TEST_F(PadChoiceTest, AButtonMappedToNothingDoesNothing) {
  Open();
  game.input().pad.mapping[static_cast<size_t>(PadButton::kB)] = PadRole::kNone;
  EXPECT_EQ(Press(PadButton::kB), 0);
  EXPECT_EQ(e().core.GameMode, GM_CHOICE);
}

// Without the pad, and with its buttons as the mouse's and keys', the engine ends the same.
TEST(PadDispatch, ButtonsPlayTheRolesOfTheirClicksAndKeys) {
  struct Case {
    const char *what;
    PadButton button;
    int mouse;  // the click it stands for, or
    int key;    // the key
  };
  const Case cases[] = {
      {"A is a left click", PadButton::kA, kMouseLeft, -1},
      {"B is a right click", PadButton::kB, kMouseRight, -1},
      {"Y is the backlog key", PadButton::kY, 0, kKeyBackspace},
      {"the left shoulder is the auto key", PadButton::kLeftShoulder, 0, kKeyA},
      {"the right shoulder hides the window", PadButton::kRightShoulder, 0, kKeySpace},
  };
  for (const Case &c : cases) {
    HeadlessEngine byPad, byMouse;
    for (HeadlessEngine *g : {&byPad, &byMouse}) {
      g->StartLibrary();
      g->e().core.GameMode = GM_SCRIPT;
      g->e().core.WaitState = WS_CLICK;
      g->e().vars.S[S_GAME_RUNNING] = 1;
      g->e().vars.S[S_WINDOW_SETTING] = 1;
      g->input().pointerX = 100;
      g->input().pointerY = 100;
    }
    ApplyPadButton(byPad.input(), c.button, true);
    if (c.mouse != 0) byMouse.input().buttons = c.mouse;
    if (c.key >= 0) byMouse.input().keys[static_cast<size_t>(c.key)] = 1;
    EXPECT_EQ(DispatchInput(byPad.e()), DispatchInput(byMouse.e())) << c.what;
    const CoreState &p = byPad.e().core, &m = byMouse.e().core;
    EXPECT_EQ(p.WaitState, m.WaitState) << c.what;
    EXPECT_EQ(p.SystemScreen, m.SystemScreen) << c.what;
    EXPECT_EQ(p.AutoMode, m.AutoMode) << c.what;
    EXPECT_EQ(byPad.e().system.menu.kind, byMouse.e().system.menu.kind) << c.what;
  }
}

TEST(PadDispatch, XHeldSkipsAsControlDoes) {
  HeadlessEngine g;
  g.StartLibrary();
  g.e().core.GameMode = GM_SCRIPT;
  g.e().vars.S[S_GAME_RUNNING] = 1;
  g.e().vars.S[S_LINE_READ] = 1;
  ApplyPadButton(g.input(), PadButton::kX, true);
  DispatchInput(g.e());
  EXPECT_TRUE(g.e().core.SkipMode);
  DispatchInput(g.e());
  EXPECT_TRUE(g.e().core.SkipMode) << "still held";
  ApplyPadButton(g.input(), PadButton::kX, false);
  DispatchInput(g.e());
  EXPECT_FALSE(g.e().core.SkipMode);
}

TEST(PadDispatch, WithNothingToPointAtTheHopLeavesThePointer) {
  HeadlessEngine g;
  g.StartLibrary();
  g.e().core.GameMode = GM_SCRIPT;
  g.input().pointerX = 123;
  g.input().pointerY = 45;
  ApplyPadButton(g.input(), PadButton::kRight, true);
  DispatchInput(g.e());
  EXPECT_EQ(g.input().pointerX, 123);
  EXPECT_EQ(g.input().pointerY, 45);
  EXPECT_FALSE(g.input().pad.pointerMoved);
}

}  // namespace
}  // namespace hotaru::test
