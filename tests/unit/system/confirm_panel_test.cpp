// The confirmation panel: where its text and buttons stand, the saved notice's fade, and
// which rectangles answer a click for each kind, and with what.

#include "base/config_table.h"
#include "panel/name_entry.h"
#include "unit/system/system_fixture.h"

namespace hotaru::test {
namespace {

class PanelTest : public SystemTest {
 protected:
  void SetUp() override {
    Install({{"sys_panel", Solid(300, 200, 0xFF202040)},
             {"sys_panel_y1", Solid(60, 20, 0xFF00FF00)},
             {"sys_panel_y2", Solid(60, 20, 0xFF80FF80)},
             {"sys_panel_n1", Solid(60, 20, 0xFFFF0000)},
             {"sys_panel_n2", Solid(60, 20, 0xFFFF8080)},
             {"sys_panel_o1", Solid(60, 20, 0xFF0000FF)},
             {"sys_panel_o2", Solid(60, 20, 0xFF8080FF)}});
  }
  int Click(int x, int y) {
    PointAt(x, y);
    UpdatePanelHover(e());
    return ClickConfirmPanel(e(), kMouseLeft);
  }
};

TEST_F(PanelTest, TwoLinesStandAroundTheBaseLineOfAQuarterOfThePanel) {
  const int base = 200 / 4;
  EXPECT_EQ(PanelLineAt(0, 2, 10, 300, base, 16).y, 34);
  EXPECT_EQ(PanelLineAt(1, 2, 10, 300, base, 16).y, 66);
  EXPECT_EQ(PanelLineAt(0, 1, 10, 300, base, 16).y, 50);
  EXPECT_EQ(PanelLineAt(0, 1, 10, 300, base, 16).x, (300 - 10 * 8) / 2);
}

TEST_F(PanelTest, ButtonsStandAtAQuarterAndThreeQuartersOfThePanel) {
  Config16(ConfigOffset("confirm_panel", "no_x"), 5);
  Config16(ConfigOffset("confirm_panel", "yes_y"), -3);
  OpenConfirmPanel(e(), kConfirmExit);
  const ConfirmPanel &p = e().panel;
  EXPECT_EQ(p.x, (640 - 300) / 2);
  EXPECT_EQ(p.y, (480 - 200) / 2);
  EXPECT_EQ(p.yesX, 170 + 75 - 30);
  EXPECT_EQ(p.noX, 170 + 225 + 5 - 30);
  EXPECT_EQ(p.yesY, 140 + 200 - 20 - 3 - 16);
  EXPECT_EQ(p.noY, 140 + 200 - 20 - 16);
}

TEST_F(PanelTest, SavedNoticeFadesInHoldsAndFadesOut) {
  const std::pair<int, int> cases[] = {{1, 32},   {7, 224},  {8, 255}, {23, 255},
                                       {24, 255}, {25, 223}, {31, 31}, {32, 0}};
  for (const auto &[frame, alpha] : cases) EXPECT_EQ(SavedNoticeAlpha(frame), alpha) << frame;
  OpenConfirmPanel(e(), kConfirmSaved);
  for (int i = 0; i < 31; ++i) DrawConfirmPanel(e());
  EXPECT_EQ(e().panel.kind, kConfirmSaved) << "still fading out";
  DrawConfirmPanel(e());
  EXPECT_EQ(e().panel.kind, 0) << "closed by itself";
}

TEST_F(PanelTest, YesAnswersOnlyOnPanelsThatShowIt) {
  OpenNameEntry(e(), "", 0);
  const ConfirmPanel &p = e().panel;
  ASSERT_EQ(p.kind, kConfirmName);
  EXPECT_EQ(Click(p.yesX + 2, p.yesY + 2), 0);
  EXPECT_EQ(p.kind, kConfirmName) << "the name panel has no yes button";
  OpenConfirmPanel(e(), kConfirmCannotSave);
  EXPECT_EQ(Click(p.yesX + 2, p.yesY + 2), 0);
  EXPECT_EQ(p.kind, kConfirmCannotSave);
  EXPECT_EQ(Click(p.noX + 2, p.noY + 2), 0);
  EXPECT_EQ(p.kind, 0) << "OK closes";
  OpenConfirmPanel(e(), kConfirmDelete);
  EXPECT_EQ(Click(p.yesX + 2, p.yesY + 2), kConfirmDelete) << "yes answers the question";
  EXPECT_EQ(p.kind, 0) << "and closes the panel";
  OpenConfirmPanel(e(), kConfirmDelete);
  EXPECT_EQ(Click(p.noX + 2, p.noY + 2), 0);
  EXPECT_EQ(p.kind, 0) << "no closes";
  OpenConfirmPanel(e(), kConfirmDelete);
  EXPECT_EQ(ClickConfirmPanel(e(), kMouseRight), 0);
  EXPECT_EQ(p.kind, 0) << "a right click cancels";
}

TEST_F(PanelTest, OkOnTheNamePanelTakesTheTypedName) {
  e().settings.defaultPlayerNames[1] = "\x82\xA0";  // "あ"
  OpenNameEntry(e(), "", 1);
  e().platform.input.committedText = "ほたる";
  DrawConfirmPanel(e());
  const ConfirmPanel &p = e().panel;
  Click(p.noX + 2, p.noY + 2);
  EXPECT_EQ(p.kind, 0);
  EXPECT_EQ(e().settings.playerNames[1], "\x82\xD9\x82\xBD\x82\xE9");
  EXPECT_EQ(GameState(e(), S_NAMES_CHANGED), 1);
}

}  // namespace
}  // namespace hotaru::test
