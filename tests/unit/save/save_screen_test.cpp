// The save and load screens: where cards stand, how captions wrap, and what the player can
// point at and click on each screen.

#include <gtest/gtest.h>

#include "panel/panel.h"
#include "save/save_screen_draw.h"
#include "save/save_screen_layout.h"
#include "unit/save/save_fixture.h"

namespace hotaru::test {
namespace {

class SaveScreenTest : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    using namespace save_layout;
    Config16(kCardWidth, 100);
    Config16(kCardHeight, 50);
    Config16(kFirstCardX, 10);
    Config16(kFirstCardY, 20);
    Config16(kCardStepX, 110);
    Config16(kCardStepY, 60);
  }
  void PointAt(int x, int y) {
    e().core.MouseX = x;
    e().core.MouseY = y;
    SaveLoadHover(e());
  }
};

TEST_F(SaveScreenTest, CardsFillRowsOrColumnsFirst) {
  e().settings.saveColumns = 3;
  e().settings.saveRows = 2;
  const ScreenRect rows = CardRect(e(), 4);
  EXPECT_EQ(rows.left, 10 + 110);
  EXPECT_EQ(rows.top, 20 + 60);
  Config8(save_layout::kColumnsFirst, 1);
  const ScreenRect columns = CardRect(e(), 4);
  EXPECT_EQ(columns.left, 10 + 2 * 110);
  EXPECT_EQ(columns.top, 20);
  EXPECT_EQ(columns.right - columns.left, 100);
}

TEST_F(SaveScreenTest, CaptionsWrapByCharactersAndBreakAtBackslashN) {
  const std::string stamp = "2026/12/15 10:20:30\n";
  struct Case {
    std::string text;
    int lineBytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"abcdefghijklmnopqrstuvwxy", 20, {"abcdefghijklmnopqrst", "uvwxy"}},
      {"one\\Ntwo", 0, {"one", "two"}},
      // A double-byte character is never split; its trail byte 0x5C is no break.
      {"ab\x95\x5CN", 3, {"ab", "\x95\x5CN"}},
      {"a\\Nb\\Nc\\Nd\\Ne\\Nf\\Ng\\Nh\\Ni\\Nj\\Nk",
       0,
       {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(CaptionLines(stamp + c.text, c.lineBytes), c.lines) << c.text;
  EXPECT_TRUE(CaptionLines("short", 0).empty());
}

TEST_F(SaveScreenTest, EmptySlotsCannotBePickedOnTheLoadScreen) {
  RunToWait();
  ASSERT_TRUE(WriteSave(e(), 2));
  OpenLoadScreen(e());
  ASSERT_EQ(e().core.SystemScreen, SS_SAVELOAD);
  PointAt(15, 25);  // card 0, slot 1: empty
  EXPECT_EQ(e().saves.screen.hovered, 0);
  PointAt(125, 25);  // card 1, slot 2
  EXPECT_EQ(e().saves.screen.hovered, kIdFirstCard + 1);
  SaveLoadClick(e(), 1);
  EXPECT_EQ(e().panel.kind, kConfirmLoad);
  ClickConfirmPanel(e(), 2);
  SaveLoadClick(e(), 2);
  EXPECT_EQ(e().core.SystemScreen, SS_NONE) << "a right click closes the screen";
}

TEST_F(SaveScreenTest, SavingOnAnEmptyCardAsksNothingAndOnAUsedOneAsks) {
  RunToWait();
  OpenSaveScreen(e());
  PointAt(15, 25);
  SaveLoadClick(e(), 1);
  EXPECT_TRUE(SlotExists(1));
  EXPECT_EQ(e().panel.kind, 0);
  SaveLoadClick(e(), 1);
  EXPECT_EQ(e().panel.kind, kConfirmOverwrite);
  CloseConfirmPanel(e());
  ShowSavePage(e(), QuickSavePage(e()));
  SaveLoadClick(e(), 1);
  EXPECT_EQ(e().panel.kind, kConfirmCannotSave) << "the quick-save page takes no saves";
  CloseSaveLoadScreen(e());

  e().vars.S[S_SAVE_CONTROL] = 1;
  OpenSaveScreen(e());
  EXPECT_EQ(e().core.SystemScreen, SS_NONE) << "SAVECTRL forbids the save screen";
}

}  // namespace
}  // namespace hotaru::test
