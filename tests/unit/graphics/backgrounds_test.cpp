// Backgrounds of every kind of name, GRA entries with overlays, BG and BGKEEP with shown
// sprites, and the overlay picture.

#include "unit/graphics/scene_fixture.h"

namespace hotaru::test {
namespace {

// Checks what the screen shows and what the scene's records keep after a background or overlay is
// asked for by name. SetUp installs plain-coloured pictures and a GRA list; the tests then call
// ShowBackground or ShowOverlay, compose with DrawScene and read back single pixels, so that a
// colour tells which picture lies on top. The effect number handed to those calls is read back
// through TakeTransition, where -1 means that no transition was started.
constexpr uint32_t kBlue = 0xFF0000FF, kGreen = 0xFF00FF00, kRed = 0xFFFF0000;
constexpr uint32_t kYellow = 0xFFFFFF00;

class BackgroundTest : public SceneTest {
 protected:
  void SetUp() override {
    Install({Picture("BG_BLUE", kScreenWidth, kScreenHeight, kBlue),
             Picture("BG_GREEN", kScreenWidth, kScreenHeight, kGreen),
             Picture("OVL_A", 10, 10, kRed, kYellow), Picture("OVL_B", 8, 8, 0x80FFFFFF),
             Picture("HAZE", kScreenWidth, kScreenHeight, 0x40FFFFFF),
             Picture("CH_A", 20, 40, kRed), Picture("DOT1", 4, 4, kRed),
             Picture("DOT2", 4, 4, kRed), Picture("DOT3", 4, 4, kRed), Picture("DOT4", 4, 4, kRed),
             Picture("DOT5", 4, 4, kRed)});
    // A # line heads an entry, and at most five lines after it belong to it: the base picture,
    // then up to four overlays as name,x,y. #FIELD has only four lines of its own, so the next
    // heading must not count as an overlay. OVL_A under #GAP and DOT5 under #MANY are sixth lines,
    // just out of reach.
    g().bgGraList = {"#FIELD",
                     "BG_BLUE",
                     "OVL_A,20,30",
                     "",
                     "OVL_B,100,50",
                     "#GAP",
                     "BG_GREEN",
                     "",
                     "",
                     "",
                     "",
                     "OVL_A",
                     "#MANY",
                     "BG_GREEN",
                     "DOT1,0,0",
                     "DOT2,10,0",
                     "DOT3,20,0",
                     "DOT4,30,0",
                     "DOT5,40,0"};
  }
};

TEST_F(BackgroundTest, EachKindOfName) {
  struct Case {
    const char *name;
    uint32_t colour;  // at (5, 5)
    int width;        // of the background picture
  };
  // Each of the three digits is hexadecimal and counts times 16, so F gives 0xF0 and not 0xFF.
  // Both names that fail to load follow one that showed a colour: black and width 0 prove that the
  // old background is dropped.
  const Case cases[] = {
      {"S000", 0x000000, kScreenWidth},
      {"SFFF", 0xF0F0F0, kScreenWidth},
      {"SXYZ", 0xFFFFFF, kScreenWidth},   // not a digit: 255
      {"s0f0", 0x00F000, kScreenWidth},   // upper-cased first
      {"S0F05", 0x00F000, kScreenWidth},  // a fifth character is not read
      {"S0F056", 0x000000, 0},            // six characters: a picture name, not found
      {"bg_blue", 0x0000FF, kScreenWidth},
      {"MISSING", 0x000000, 0},
  };
  for (const Case &c : cases) {
    ShowBackground(e(), c.name, -1, true);
    DrawScene();
    EXPECT_EQ(ScreenPixel(5, 5), c.colour) << c.name;
    EXPECT_EQ(g().background.width, c.width) << c.name;
    EXPECT_EQ(g().background.overlayCount, 0) << c.name;
  }
  EXPECT_EQ(g().background.name, "MISSING");
  EXPECT_EQ(TakeTransition(), -1) << "effect -1 starts none";
}

TEST_F(BackgroundTest, AnEntryLaysItsOverlaysOverItsBase) {
  ShowBackground(e(), "#field", 5, true);
  EXPECT_EQ(g().background.name, "#FIELD");
  EXPECT_EQ(g().background.overlayCount, 2) << "the empty line is no overlay";
  DrawScene();
  EXPECT_EQ(ScreenPixel(5, 5), 0x0000FFu) << "the base";
  EXPECT_EQ(ScreenPixel(20, 30), 0xFFFF00u) << "OVL_A's corner at its offsets";
  EXPECT_EQ(ScreenPixel(29, 39), 0xFF0000u);
  EXPECT_EQ(ScreenPixel(30, 40), 0x0000FFu);
  EXPECT_EQ(ScreenPixel(100, 50), 0x8080FFu) << "OVL_B, half transparent white";
  EXPECT_EQ(TakeTransition(), 5);

  ShowBackground(e(), "#GAP", -1, true);
  EXPECT_EQ(g().background.overlayCount, 0) << "empty lines count among the five lines";
  DrawScene();
  EXPECT_EQ(ScreenPixel(0, 0), 0x00FF00u);

  ShowBackground(e(), "#MANY", -1, true);
  EXPECT_EQ(g().background.overlayCount, 4) << "lines 2-5 only";
  DrawScene();
  EXPECT_EQ(ScreenPixel(30, 0), 0xFF0000u);
  EXPECT_EQ(ScreenPixel(40, 0), 0x00FF00u) << "the sixth line is not read";
}

TEST_F(BackgroundTest, AMissingEntryIsReportedAndChangesNothing) {
  ShowBackground(e(), "BG_BLUE", -1, true);
  const std::string names[] = {"CH_A", "CH_A", "CH_A"};
  ShowSprites(e(), -1, names);
  const int graph = g().background.graph;
  // A found entry would clear the sprites because of false and start effect 1. A count still at 3
  // and a transition of -1 show that the lookup fails before either happens.
  const std::string report = Reported([&] { ShowBackground(e(), "#NONE", 1, false); });
  // "GRA:#NONE がない"
  EXPECT_NE(report.find("GRA:#NONE \xE3\x81\x8C\xE3\x81\xAA\xE3\x81\x84"), std::string::npos)
      << report;
  EXPECT_EQ(g().background.name, "BG_BLUE");
  EXPECT_EQ(g().background.graph, graph);
  EXPECT_EQ(g().spriteCount, 3) << "the sprites are not cleared either";
  EXPECT_EQ(TakeTransition(), -1);
}

TEST_F(BackgroundTest, BgClearsShownSpritesAndBgkeepKeepsThem) {
  const std::string names[] = {"CH_A", "CH_A", "CH_A"};
  ShowSprites(e(), -1, names);
  ShowBackground(e(), "BG_GREEN", 7, true);
  EXPECT_EQ(g().spriteCount, 3);
  DrawScene();
  EXPECT_EQ(ScreenPixel(kScreenWidth / 2, kScreenHeight - 1), 0xFF0000u) << "the middle sprite";
  EXPECT_EQ(TakeTransition(), 7);

  ShowBackground(e(), "BG_BLUE", 7, false);
  EXPECT_EQ(g().spriteCount, 0);
  EXPECT_EQ(g().sprites[1].name, "CH_A") << "the names stay";
  DrawScene();
  EXPECT_EQ(ScreenPixel(kScreenWidth / 2, kScreenHeight - 1), 0x0000FFu);
  EXPECT_EQ(TakeTransition(), 7) << "after the clearing captured the frame";

  // Unlike a name that fails to load, an empty one leaves the old picture standing; only the
  // stored name changes, and effect 7 is not started.
  ShowBackground(e(), "", 7, false);
  EXPECT_EQ(g().background.name, "");
  DrawScene();
  EXPECT_EQ(ScreenPixel(0, 0), 0x0000FFu) << "an empty name changes nothing else";
  EXPECT_EQ(TakeTransition(), -1);
}

TEST_F(BackgroundTest, TheOverlayPicture) {
  ShowBackground(e(), "BG_BLUE", -1, true);
  ShowOverlay(e(), "haze", 2);
  EXPECT_EQ(TakeTransition(), 2);
  EXPECT_EQ(g().overlay.name, "haze") << "stored as given";
  DrawScene();
  EXPECT_EQ(ScreenPixel(5, 5), 0x4040FFu) << "white at alpha 64 over blue";

  // For an overlay the fifth character is read, as the alpha digit: 8 gives 0x80. A background
  // ignores it.
  ShowOverlay(e(), "S0F08", -1);
  EXPECT_EQ(GraphPixel(g().overlay.graph, 159, 119), 0x8000F000u) << "red, green, blue, alpha";

  const int graph = g().overlay.graph;
  // A failed overlay keeps the old graph, where a failed background loses its picture; the new
  // name is stored in both cases.
  ShowOverlay(e(), "MISSING", 3);
  EXPECT_EQ(g().overlay.name, "MISSING");
  EXPECT_EQ(g().overlay.graph, graph) << "a picture that does not load changes nothing else";
  EXPECT_EQ(TakeTransition(), -1);

  // The name is matched in lower case here. The old handle is kept in graph to show that the
  // picture itself is released, not just forgotten by the overlay record.
  ShowOverlay(e(), "off", 6);
  EXPECT_EQ(g().overlay.graph, -1);
  EXPECT_EQ(e().platform.graphs.Get(graph), nullptr);
  EXPECT_EQ(TakeTransition(), 6);
}

}  // namespace
}  // namespace hotaru::test
