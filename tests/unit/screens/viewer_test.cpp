// The viewer: the picture index and its unlock bits, the page's counts, picture items,
// the music room's buttons, scene replay and the character viewer.

#include "viewer/viewer.h"

#include <functional>

#include "graphics/graphics_state.h"
#include "graphics/scene.h"
#include "script/picture_unlocks.h"
#include "script/variables.h"
#include "script/view_definition.h"
#include "system/leave_story.h"
#include "unit/screens/screens_fixture.h"
#include "viewer/viewer_internal.h"
#include "viewer/viewer_state.h"

namespace hotaru::test {
namespace {

// Two picture pages (the second with page pictures, so each item's first value is its
// thumbnail), a scene page, a music room, a character page and a page of two sets with an
// extra picture.
constexpr const char *kView =
    "#RULE_VIEWER\n"
    ":VIEW_0\n{\nM1:0,0,100,40\nM2:100,0,200,40\n}\n"
    ":VIEW_1\n{\nTYPE:0\nSET:1\nTHM_SIZE:160,90\n1:100,100\n2:300,100\n3:500,100\nPER_POS:10,10\n}"
    "\n"
    "{\n1:A,B,C\n2:D\n3:\x81\xAAPAN,BIG\x81\x9D\n}\n"
    ":VIEW_2\n{\nTYPE:0\nSET:1\nGRA:BASE2,OVER2\nTHM_SIZE:160,90\n1:100,100\n}\n{\n1:THUMB,E,F\n}\n"
    ":VIEW_3\n{\nTYPE:1\nSET:1\nTHM_SIZE:160,90\n1:100,100\n2:300,100\nEXIT:1000,600,1100,650\n}\n"
    "{\n1:5,SCENE.PART,CAPTION,THUMB\n2:1200,SCENE,NEVER,THUMB\n}\n"
    ":VIEW_4\n{\nTYPE:3\nSET:1\nGRA:MBASE,MOVER\nTHM_SIZE:50,50\n1:0,100\n2:60,100\n12:660,100\n"
    "NEXT:0,600,100,650\nPREV:100,600,200,650\n}\n{\n}\n"
    ":VIEW_5\n{\nTYPE:4\nSET:1\nCHARA:HANA,#H\nGRA:DAY,S000,NIGHT,S111\n"
    "SEL_X:100,140,400,40\nSEL_Y:500,40\nEXIT:1100,650,1200,700\n}\n"
    "{\nBODY:UNIFORM,A,CASUAL,B,SWIM,C\nFACE:SMILE,1\n}\n"
    ":VIEW_6\n{\nTYPE:2\nSET:2\nGRA:TBASE,TOVER,TEXTRA\nP1:0,600,100,650\nP2:100,600,200,650\n}\n"
    "{\n}\n{\n}\n";

// The scene replayed: it marks that it ran and returns.
constexpr const char *kScene = "!V1=1\n:PART\n!V2=1\n@END\n";
// The script that opened the viewer goes on after it.
constexpr const char *kCaller = "@VIEWER 3\n!V3=1\n@STOP\n";

class ViewerTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Install({{"_view", kView}, {"SCENE", kScene}, {"CALLER", kCaller}},
            {{"A", 1280, 720, 0xFF0000FF},
             {"B", 1280, 720, 0xFF00FF00},
             {"D", 1280, 720, 0xFFFF0000},
             {"PAN", 1280, 1000, 0xFF808080},
             {"BIG", 640, 360, 0xFF404040},
             {"MBASE", 1280, 720, 0xFF000000},
             {"MOVER", 1280, 720, 0xFFFFFFFF},
             {"TBASE", 1280, 720, 0xFF000000},
             {"TOVER", 1280, 720, 0xFFFFFFFF},
             {"TEXTRA", 1280, 720, 0xFFFF0000}});
    LoadViewerIndex(e());
  }
  ViewerState &v() { return e().viewer; }
  const ViewerItem &Item(int n) { return v().sets[0].items[static_cast<size_t>(n)]; }
  void Click(int x, int y, int buttons = 1) {
    PointAt(x, y);
    ViewerHover(e());
    ViewerClick(e(), buttons);
  }
};

TEST_F(ViewerTest, PictureBitsNumberEveryPicturePageInFileOrder) {
  struct Case {
    const char *name;
    int bit;
  };
  const Case cases[] = {{"A", 0},   {"b", 1}, {"C", 2}, {"D", 3},      {"PAN", 4},
                        {"BIG", 5}, {"E", 6}, {"F", 7}, {"THUMB", -1}, {"Z", -1}};
  for (const Case &c : cases) EXPECT_EQ(PictureBit(e(), c.name), c.bit) << c.name;

  UnlockPicture(e(), "e");
  EXPECT_TRUE(e().script.seenFlags.Test(6));
  OpenViewer(e(), 2);
  EXPECT_EQ(Item(1).state, kItemOpen) << "the second page reads its own pictures' bits";
  EXPECT_TRUE(PictureUnlocked(e(), "F")) << "one seen picture opens the whole item";
  EXPECT_EQ(Item(1).thumbnail, "THUMB");
}

TEST_F(ViewerTest, CountsAndPercentages) {
  EXPECT_EQ(ViewerPercentage(7, 20), 35);
  EXPECT_EQ(ViewerPercentage(0, 0), 0) << "a page without pictures";
  EXPECT_EQ(ViewerNumberText(35, 3), " 35");
  EXPECT_EQ(ViewerNumberText(100, 3), "100");
  EXPECT_EQ(ViewerNumberText(7, 2), " 7");

  UnlockPicture(e(), "B");
  OpenViewer(e(), 1);
  EXPECT_EQ(v().total, 6);
  EXPECT_EQ(v().unlockedTotal, 3) << "A, B and C through B";
  EXPECT_EQ(Item(1).state, kItemOpen);
  EXPECT_EQ(Item(2).state, kItemLocked);
  EXPECT_EQ(ViewerHitTest(e(), 301, 101), 0) << "a locked item cannot be clicked";
  EXPECT_EQ(ViewerHitTest(e(), 101, 101), 1);
  EXPECT_EQ(ViewerHitTest(e(), 50, 20), kHotPageTab + 1);
}

TEST_F(ViewerTest, APictureItemStepsThroughItsUnlockedPictures) {
  UnlockPicture(e(), "A");
  OpenViewer(e(), 1);
  Click(110, 110);
  ASSERT_TRUE(v().show.active);
  EXPECT_EQ(v().show.growFrame, 1) << "the first picture grows out of its thumbnail";
  Click(5, 5);
  EXPECT_EQ(v().show.field, 2) << "B";
  Click(5, 5);
  Click(5, 5);
  EXPECT_FALSE(v().show.active) << "after C the item closes";
  EXPECT_EQ(e().core.GameMode, GM_VIEWER);
}

TEST_F(ViewerTest, APanTakesThreeClicksAndEndsEvenWhenThePictureIsSmall) {
  UnlockPicture(e(), "PAN");
  OpenViewer(e(), 1);
  Click(510, 110);
  PictureOnShow &s = v().show;
  ASSERT_EQ(s.pan, kPanUp);
  EXPECT_EQ(s.y, 720 - 1000);
  s.growFrame = 0;
  DrawViewer(e());
  EXPECT_EQ(s.y, 720 - 1000 + 4);
  Click(5, 5);
  EXPECT_EQ(s.y, 0) << "the second click jumps to the end";
  EXPECT_FALSE(s.panMoving);
  Click(5, 5);
  ASSERT_TRUE(s.active);
  EXPECT_EQ(s.size, kFitWidth) << "the third click shows the next picture";
  EXPECT_EQ(s.zoom1000, 2000);
  s.growFrame = 0;
  DrawViewer(e());
  EXPECT_EQ(s.centreX, 320);
  EXPECT_EQ(s.centreY, 180);
}

TEST_F(ViewerTest, NextAfterTheHighestTrackPlaysTheFirst) {
  OpenViewer(e(), 4);
  ASSERT_EQ(v().type, kMusicPage);
  Click(670, 110);
  EXPECT_EQ(v().musicTrack, 12);
  Click(50, 620);  // NEXT
  EXPECT_EQ(v().musicTrack, 1);
  Click(150, 620);  // PREV
  EXPECT_EQ(v().musicTrack, 12);
  Click(150, 620);
  EXPECT_EQ(v().musicTrack, 11);
}

TEST_F(ViewerTest, AReplayedSceneComesBackToTheSamePage) {
  struct Case {
    const char *how;
    std::function<void()> end;
  };
  const Case cases[] = {
      {"the scene's end",
       [this] {
         for (int steps = 0; steps < 20 && e().core.GameMode == GM_SCRIPT; ++steps) {
           EndTransitionNow(e());  // the scene opens on black with a transition
           ScriptStep(e(), 0);
         }
         EXPECT_EQ(V(1), 0) << "the scene started at its label";
         EXPECT_EQ(V(2), 1);
       }},
      {"\"回想終了\" confirmed", [this] { ConfirmEndRecollection(e()); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.how);
    Var(1) = Var(2) = Var(3) = 0;
    e().core.GameMode = GM_SCRIPT;
    SetFlagE(e(), 5);
    ASSERT_EQ(GotoScript(e(), "CALLER", false), 0);
    RunToYield();
    ASSERT_EQ(e().core.GameMode, GM_VIEWER);
    EXPECT_EQ(Item(1).state, kItemOpen);
    EXPECT_EQ(Item(2).state, kItemLocked) << "a flag beyond bank E opens nothing";
    Click(110, 110);
    EXPECT_EQ(e().core.GameMode, GM_SCRIPT);
    EXPECT_EQ(S(S_GAME_RUNNING), 2);
    EXPECT_EQ(running().name, "SCENE");
    c.end();
    ASSERT_EQ(e().core.GameMode, GM_VIEWER);
    EXPECT_EQ(v().page, 3);
    EXPECT_EQ(S(S_GAME_RUNNING), 0);
    EXPECT_EQ(running().name, "CALLER");
    Click(1050, 620);  // EXIT
    EXPECT_EQ(e().core.GameMode, GM_SCRIPT);
    EndTransitionNow(e());
    RunToYield();
    EXPECT_EQ(V(3), 1) << "the caller goes on after its VIEWER";
  }
}

// A hotspot under the pointer is lit from the extra picture; the current set's tab always
// from the over picture.
TEST_F(ViewerTest, TheCurrentSetsTabComesFromTheOverPicture) {
  PointAt(150, 620);  // over the second set's tab
  OpenViewer(e(), 6);
  ASSERT_EQ(v().hovered, kHotSetTab + 1);
  ClearScreen();
  DrawViewer(e());
  EXPECT_EQ(Pixel(50, 620) & 0xFFFFFF, 0xFFFFFFu) << "the current set's tab";
  EXPECT_EQ(Pixel(150, 620) & 0xFFFFFF, 0xFF0000u) << "the hovered tab";
  EXPECT_EQ(Pixel(250, 620) & 0xFFFFFF, 0x000000u) << "the base picture";
}

TEST_F(ViewerTest, TheCharacterViewerSkipsBodiesThatDoNotCompose) {
  e().graphics.spriteEntryNames = {"#HA1", "#HC1"};
  OpenViewer(e(), 5);
  CharViewer &c = v().chara;
  ASSERT_EQ(c.characters.size(), 1u);
  ASSERT_EQ(c.characters[0].bodies.size(), 3u);
  EXPECT_TRUE(CharRowHasArrows(e(), 0)) << "the character row has arrows for one character";
  EXPECT_TRUE(CharRowHasArrows(e(), 1));
  EXPECT_FALSE(CharRowHasArrows(e(), 2)) << "one face";
  EXPECT_TRUE(CharRowHasArrows(e(), 3));
  Click(410, 550);  // body, next
  EXPECT_EQ(c.body, 2) << "CASUAL has no SMILE: SWIM";
  Click(410, 550);
  EXPECT_EQ(c.body, 0);
  Click(110, 550);  // body, previous
  EXPECT_EQ(c.body, 2);
  Click(110, 510);  // character: a list of one wraps around to itself
  EXPECT_EQ(c.character, 0);
  EXPECT_EQ(c.body, 2) << "the combination still composes";
  Click(410, 630);  // background, next, past the last
  Click(410, 630);
  EXPECT_EQ(c.background, 0);
  EXPECT_EQ(e().graphics.background.name, "S000");
  Click(5, 5, 2);
  EXPECT_EQ(e().core.GameMode, GM_SCRIPT);
}

}  // namespace
}  // namespace hotaru::test
