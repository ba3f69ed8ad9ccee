// The title menu: its pointer areas, the closing fade, the marks and the third button's
// unlock.

#include "title/title.h"
#include "title/title_state.h"
#include "unit/screens/screens_fixture.h"

namespace hotaru::test {
namespace {

constexpr uint32_t kFlash = 0xFFFF0000;
constexpr uint32_t kMilestoneFlash = 0xFF00FF00;

class TitleTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Install({}, {{"sys_cs_base", 1280, 720, 0xFF000000},
                 {"sys_cs_a1", 424, 232, 0xFF202020},
                 {"sys_cs_e2", 16, 16, kFlash},
                 {"sys_cs_d2", 16, 16, kMilestoneFlash}});
  }
  void Choose(int x, int y) {
    PointAt(x, y);
    TitleHover(e());
    TitleClick(e(), 1);
  }
  // Frames drawn until the menu closed (at most 100).
  int FramesToClose() {
    int frames = 0;
    while (e().core.GameMode == GM_TITLE && frames < 100) {
      DrawTitle(e());
      ++frames;
    }
    return frames;
  }
};

TEST(TitleButtons, AreasExcludeTheirBounds) {
  struct Case {
    int button, x, y;
    bool inside;
  };
  const Case cases[] = {
      {1, 211, 200, false}, {1, 212, 200, true},  {1, 635, 200, true},  {1, 636, 200, false},
      {1, 300, 99, false},  {1, 300, 100, true},  {1, 300, 331, true},  {1, 300, 332, false},
      {2, 643, 200, false}, {2, 644, 200, true},  {2, 1067, 331, true}, {2, 1068, 200, false},
      {3, 427, 400, false}, {3, 428, 388, true},  {3, 851, 619, true},  {3, 852, 500, false},
      {3, 500, 387, false}, {3, 500, 620, false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(InTitleButton(c.button, c.x, c.y), c.inside)
        << "button " << c.button << " at " << c.x << "," << c.y;
}

TEST_F(TitleTest, TheMenuStaysOpaqueSixteenFramesAndClosesInTheFortyEighth) {
  OpenTitle(e(), "");
  Choose(300, 200);
  std::vector<int> opacity;
  while (e().core.GameMode == GM_TITLE && opacity.size() < 100) {
    DrawTitle(e());
    opacity.push_back(TitleOpacity(e().title.menu.closingCounter));
  }
  ASSERT_EQ(opacity.size(), 48u);
  for (size_t frame = 0; frame < 16; ++frame) EXPECT_EQ(opacity[frame], 255) << frame + 1;
  EXPECT_EQ(opacity[16], 247);
  EXPECT_EQ(opacity[46], 7);
  EXPECT_EQ(Var(201), 1);
  EXPECT_EQ(Var(204), 1);
}

TEST_F(TitleTest, TheThirdButtonOpensAfterFiveChoicesOfEachOfTheFirstTwo) {
  Var(201) = 5;
  Var(202) = 4;
  OpenTitle(e(), "");
  EXPECT_EQ(Var(200), 0);
  PointAt(600, 500);
  TitleHover(e());
  EXPECT_EQ(e().title.menu.highlighted, 0) << "a locked button cannot be highlighted";
  Choose(700, 200);
  EXPECT_EQ(FramesToClose(), 48);
  EXPECT_EQ(Var(202), 5);
  OpenTitle(e(), "");
  EXPECT_EQ(Var(200), 1);
  PointAt(600, 500);
  TitleHover(e());
  EXPECT_EQ(e().title.menu.highlighted, 3);
  CloseTitle(e());
  Var(201) = 0;
  OpenTitle(e(), "");
  EXPECT_EQ(Var(200), 1) << "the unlock is never taken back";
}

TEST_F(TitleTest, LeavingWithoutAChoiceCountsNothing) {
  OpenTitle(e(), "");
  CloseTitle(e());
  for (int i = 200; i <= 204; ++i) EXPECT_EQ(Var(i), 0) << "V" << i;
  EXPECT_EQ(e().core.GameMode, GM_SCRIPT);
}

TEST_F(TitleTest, TheMarkBeingEarnedFlashesAtItsPlace) {
  struct Case {
    int count, markX;
    uint32_t colour;
  };
  // The first choice, the fifth (a milestone) and the eleventh, past the marks drawn.
  const Case cases[] = {{0, 267, kFlash}, {4, 395, kMilestoneFlash}, {10, 267 + 320, kFlash}};
  for (const Case &c : cases) {
    Var(201) = static_cast<int16_t>(c.count);
    OpenTitle(e(), "");
    Choose(300, 200);
    bool flashed = false;
    while (e().core.GameMode == GM_TITLE) {
      ClearScreen();
      DrawTitle(e());
      const int counter = e().title.menu.closingCounter;
      if (e().core.GameMode == GM_TITLE && (counter & 32) != 0 && counter < 129) {
        EXPECT_EQ(Pixel(c.markX + 8, 351), c.colour) << "choice " << c.count + 1;
        flashed = true;
      }
    }
    EXPECT_TRUE(flashed);
    EXPECT_EQ(Var(201), c.count + 1);
  }
}

}  // namespace
}  // namespace hotaru::test
