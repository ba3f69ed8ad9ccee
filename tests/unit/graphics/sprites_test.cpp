// Layout sprites and characters: where the vertical placement rule and the layout put them,
// GRA entries with parts, "-" and empty names, CHAR and DEL_CHAR, and the commands that
// move, fade and zoom a slot.

#include "unit/graphics/scene_fixture.h"

namespace hotaru::test {
namespace {

// Shows sprites through ShowSprites (layout mode, spriteCount holds the number of slots) and
// ShowCharacter (character mode, spriteCount is -1), then checks the slot records and the pixels
// drawn from them. The yellow corner given to CH_A and BODY pins down where a picture's top-left
// landed. Layout centres a picture on a position from bank S and the vertical rule sets its top,
// so on this 160x120 screen a lone 20x40 picture standing on the bottom edge starts at (70, 80).
constexpr uint32_t kMark = 0xFFFFFF00;

class SpriteTest : public SceneTest {
 protected:
  void SetUp() override {
    Install({Picture("CH_A", 20, 40, 0xFFFF0000, kMark), Picture("CH_B", 30, 60, 0xFF00FF00),
             Picture("BODY", 20, 40, 0xFF0000FF, kMark), Picture("EYES", 4, 2, 0xFFFFFFFF),
             Picture("MOUTH", 4, 2, 0xFF800000)});
    // #GIRL runs up to #NEXT: BODY is its base, moved by (5, -10), and the lines after it are
    // parts placed from the base's corner.
    g().spriteGraList = {"#GIRL", "BODY,5,-10", "EYES,6,8", "", "MOUTH,6,20", "#NEXT", "CH_B"};
  }
  void Show(std::initializer_list<std::string> names, int effect = -1) {
    std::vector<std::string> list(names);
    ShowSprites(e(), effect, list);
  }
  uint32_t At(int x, int y) {
    DrawScene();
    return ScreenPixel(x, y);
  }
  SpriteSlot &Slot(int i) { return g().sprites[static_cast<size_t>(i)]; }
};

TEST_F(SpriteTest, TheVerticalPlacementRule) {
  struct Case {
    int mode, percent;
    int top;  // of a 40-pixel picture on the 120-pixel screen
  };
  const Case cases[] = {
      {0, 0, 80},                    // standing on the bottom edge
      {1, 0, 0},                     // top edge at 0
      {2, 25, 110 - 40 * 25 / 100},  // from the base line, a quarter of the height above it
  };
  // Only mode 2 looks at the base line: 110 - 10 = 100, while modes 0 and 1 give 80 and 0
  // regardless.
  e().settings.verticalBaseLine = 110;
  for (const Case &c : cases) {
    e().settings.config[552] = static_cast<uint8_t>(c.mode);
    e().settings.config[553] = static_cast<uint8_t>(c.percent);
    Show({"CH_A"});
    EXPECT_EQ(Slot(0).y, c.top) << "mode " << c.mode;
    EXPECT_EQ(At(70, c.top), 0xFFFF00u) << "mode " << c.mode << ": the corner, centred on 80";
    if (c.top > 0) {
      EXPECT_EQ(At(70, c.top - 1), 0u) << "mode " << c.mode;
    }
  }
}

TEST_F(SpriteTest, LayoutPositionsFollowTheCount) {
  Show({"CH_A", "CH_A", "CH_A"});
  EXPECT_EQ(g().spriteCount, 3);
  // The places of n sprites start at n(n - 1) / 2 in the table. Three begin at entry 3 with 30,
  // 80, 130, less half the width of 20; two begin at entry 1 with 50 and 110.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Slot(i).x, S(S_SPRITE_LAYOUT_X + 3 + i) - 10) << i;
  EXPECT_EQ(At(20, 80), 0xFFFF00u);
  EXPECT_EQ(At(120, 80), 0xFFFF00u);

  // Changed on purpose, so that the checks below see Show put them back; 65280 is 255 * 256.
  S(S_SPRITE_MOTION_ALPHA + 1) = 0;
  S(S_SPRITE_MOTION_X + 1) = 5 * 256;
  Show({"CH_A", "CH_B"});
  EXPECT_EQ(Slot(1).x, 110 - 15);
  EXPECT_EQ(Slot(1).y, 60);
  EXPECT_EQ(S(S_SPRITE_MOTION_ALPHA + 1), 65280) << "motion values reset";
  EXPECT_EQ(S(S_SPRITE_MOTION_X + 1), 0);
  EXPECT_EQ(At(95, 60), 0x00FF00u);
}

TEST_F(SpriteTest, AnEntryPlacesItsPartsAtTheirOffsetsFromTheBase) {
  Show({"#GIRL"}, 6);
  EXPECT_EQ(TakeTransition(), 6);
  const SpriteSlot &s = Slot(0);
  EXPECT_EQ(s.layers, 4) << "base and lines 2-4";
  EXPECT_EQ(s.layerIndex[2], -1) << "an empty line is no part";
  EXPECT_EQ(s.x, 80 + 5 - 10) << "the base's own offsets";
  EXPECT_EQ(s.y, 80 - 10);
  EXPECT_EQ(At(75, 70), 0xFFFF00u);
  EXPECT_EQ(At(80, 85), 0x0000FFu);
  EXPECT_EQ(At(81, 78), 0xFFFFFFu) << "the eyes at (6, 8) from the base";
  EXPECT_EQ(At(81, 90), 0x800000u) << "the mouth at (6, 20)";

  // POS_SPR places the entry as SPR did for the same position, and elsewhere with its parts.
  PlaceSprite(e(), 0, 80, 0, 0);
  EXPECT_EQ(s.x, 75);
  EXPECT_EQ(s.y, 70);
  // x is 100 + 5 - 10 = 95 and y is 80 - 10 - 20 = 50; the eyes follow to (101, 58).
  PlaceSprite(e(), 0, 100, -20, 0);
  EXPECT_EQ(At(95, 50), 0xFFFF00u);
  EXPECT_EQ(At(101, 58), 0xFFFFFFu);
}

TEST_F(SpriteTest, KeptAndEmptySlotsAndMissingEntries) {
  Show({"CH_A", "CH_B"});
  Show({"-", ""});
  EXPECT_EQ(Slot(0).name, "CH_A") << "\"-\" keeps the slot's sprite";
  EXPECT_EQ(Slot(0).layers, 1);
  EXPECT_EQ(Slot(0).x, 50 - 10) << "shown again at its place for two sprites";
  EXPECT_EQ(Slot(1).name, "");
  EXPECT_EQ(Slot(1).layers, 0);
  EXPECT_EQ(At(100, 119), 0u) << "an empty name leaves the slot empty";

  // Fills slot 1 again, so that its zero layers below come from the failed load.
  Show({"-", "ch_b"});
  const std::string report = Reported([&] { Show({"#NOBODY", "MISSING"}); });
  EXPECT_NE(report.find("GRA:#NOBODY"), std::string::npos) << report;
  EXPECT_EQ(Slot(0).layers, 1) << "a missing entry leaves the slot as it was";
  EXPECT_EQ(Slot(0).x, 40);
  EXPECT_EQ(Slot(1).layers, 0) << "a picture that does not load empties the slot";
}

TEST_F(SpriteTest, CharactersStandWhereTheirCommandPutsThem) {
  S(S_SPRITE_MOTION_X) = 512;
  S(S_SPRITE_LAYOUT_X + 0) = 1;
  // Lower case is accepted and stored as CH_A. The corner lands at (30 - 10, 80 - 5), with centreY
  // half the height further down: 75 + 20 = 95.
  ShowCharacter(e(), 0, "ch_a", 30, -5);
  ShowCharacter(e(), 20, "CH_B", 120, 0);
  ShowCharacter(e(), 40, "CH_A", 0, 0);
  ShowCharacter(e(), 3, "MISSING", 0, 0);
  ShowCharacter(e(), 4, "", 0, 0);
  EXPECT_EQ(g().spriteCount, -1);
  EXPECT_EQ(Slot(0).name, "CH_A");
  EXPECT_EQ(Slot(0).x, 20);
  EXPECT_EQ(Slot(0).y, 75) << "y from the bottom-edge rule";
  EXPECT_EQ(Slot(0).centreY, 95);
  EXPECT_EQ(S(S_SPRITE_MOTION_X), 0) << "the motion offsets of slots 0-4 are reset";
  EXPECT_EQ(S(S_SPRITE_LAYOUT_X), 30) << "the place is remembered";
  EXPECT_EQ(S(S_SPRITE_LAYOUT_Y), -5);
  EXPECT_EQ(S(S_CHARACTER_X + 5), 120) << "slot 20 beyond the layout tables";
  EXPECT_EQ(S(S_CHARACTER_Y + 5), 0);
  EXPECT_EQ(S(S_SPRITE_LAYOUT_X + 14), 144) << "and nothing else";
  EXPECT_EQ(Slot(3).layers, 0);
  EXPECT_EQ(Slot(4).layers, 0);
  EXPECT_EQ(At(20, 75), 0xFFFF00u);
  EXPECT_EQ(At(105, 60), 0x00FF00u);

  SetSpriteAlpha(e(), 20, 300);
  ZoomSprite(e(), 20, 150);
  SetSpriteAlpha(e(), 40, 0);
  EXPECT_EQ(Slot(20).alpha, 255);
  EXPECT_EQ(Slot(20).zoom, 150);
  const int zooms[] = {320, 384};
  // Zooms go to slots by their order in the list; slot 20, past its end, keeps 150.
  BringSprites(e(), 9, zooms);
  EXPECT_EQ(Slot(0).zoom, 320);
  EXPECT_EQ(Slot(1).zoom, 384);
  EXPECT_EQ(Slot(20).zoom, 150);
  // CH_B is 30x60: x 60 - 15 = 45, y 60 + 10 = 70, and centreY 70 + 30 = 100.
  PlaceSprite(e(), 20, 60, 10, 0);
  EXPECT_EQ(Slot(20).x, 45);
  EXPECT_EQ(Slot(20).y, 70);
  EXPECT_EQ(Slot(20).anchorX, 60) << "a zoomed character is drawn about its new place";
  EXPECT_EQ(Slot(20).centreY, 100);

  DeleteCharacter(e(), 0);
  EXPECT_EQ(Slot(0).layers, 0);
  EXPECT_EQ(Slot(0).name, "");
  EXPECT_EQ(g().spriteCount, -1);
  // 255 stands for all characters: the mode ends with a count of 0 and the cached sprite pictures
  // give up their graphs.
  DeleteCharacter(e(), 255);
  EXPECT_EQ(g().spriteCount, 0);
  EXPECT_EQ(Slot(20).name, "");
  EXPECT_EQ(TakeTransition(), 0) << "the frame is captured";
  for (const AgedPicture &p : g().spritePictures) EXPECT_EQ(p.graph, -1);
}

TEST_F(SpriteTest, ClearingEmptiesTheCachesAndKeepsTheNames) {
  Show({"#GIRL", "CH_B"});
  ClearSprites(e(), 3);
  EXPECT_EQ(g().spriteCount, 0);
  // The name survives, but with a count of 0 DrawScene visits no slot.
  EXPECT_EQ(Slot(0).name, "#GIRL");
  for (const AgedPicture &p : g().spritePictures) EXPECT_EQ(p.age, 0);
  for (const AgedPicture &p : g().partPictures) EXPECT_EQ(p.age, 0);
  EXPECT_EQ(TakeTransition(), 3);

  ShowCharacter(e(), 7, "CH_A", 80, 0);
  Show({"CH_B"});
  EXPECT_EQ(g().spriteCount, 1) << "layout sprites end the character mode";
  // Slot 7's red CH_A would be drawn over this point if character mode were still on.
  EXPECT_EQ(At(80, 119), 0x00FF00u);
}

}  // namespace
}  // namespace hotaru::test
