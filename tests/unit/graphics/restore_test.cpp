// The scene after every graph was dropped (with and without the full restore), after a
// saved game was loaded, and emptied for a new script.

#include "core/state_dump.h"
#include "graphics/zoom.h"
#include "system/system_state.h"
#include "text/face.h"
#include "unit/graphics/scene_fixture.h"

namespace hotaru::test {
namespace {

class RestoreTest : public SceneTest {
 protected:
  void SetUp() override {
    Install({Picture("BG_BLUE", kScreenWidth, kScreenHeight, 0xFF0000FF),
             Picture("OVL_A", 10, 10, 0xFFFF0000), Picture("BODY", 20, 40, 0xFF00FF00),
             Picture("EYES", 4, 2, 0xFFFFFFFF), Picture("STAR", 6, 6, 0xFFFF00FF),
             Picture("FACE1", 8, 8, 0xFF808080), Picture("HAZE", 4, 4, 0x80000000)});
    g().bgGraList = {"#FIELD", "BG_BLUE", "OVL_A,20,30"};
    g().spriteGraList = {"#GIRL", "BODY", "EYES,6,8"};
    e().core.GameMode = GM_SCRIPT;
  }
  // A background with an overlay, a sprite with a part, an object, a face and the overlay
  // picture; answers the graphs they were shown with.
  std::vector<int> ShowScene() {
    ShowBackground(e(), "#FIELD", -1, true);
    const std::string names[] = {"#GIRL"};
    ShowSprites(e(), -1, names);
    SetObject(e(), 2, "STAR", 140, 0, 0);
    ShowFace(e(), "FACE1", -1);
    ShowOverlay(e(), "HAZE", -1);
    return {g().background.graph,
            g().spritePictures[0].graph,
            g().partPictures[0].graph,
            g().objects[2].graph,
            g().face.graph,
            g().overlay.graph};
  }
  // What the scene shows at the background, its overlay, the sprite, its part and the object.
  std::vector<uint32_t> Seen() {
    DrawScene();
    return {ScreenPixel(5, 5), ScreenPixel(21, 31), ScreenPixel(71, 81), ScreenPixel(76, 88),
            ScreenPixel(141, 1)};
  }
  SpriteSlot &Slot(int i) { return g().sprites[static_cast<size_t>(i)]; }
};

TEST_F(RestoreTest, WithoutFullOnlyObjectsComeBack) {
  const std::vector<int> before = ShowScene();
  const std::vector<uint32_t> shown = Seen();
  restoreGraphics(e(), false);
  for (int graph : before) EXPECT_EQ(e().platform.graphs.Get(graph), nullptr);
  EXPECT_EQ(g().background.graph, -1);
  for (const AgedPicture &p : g().spritePictures) EXPECT_EQ(p.age, 0);
  for (const AgedPicture &p : g().partPictures) EXPECT_EQ(p.age, 0);
  for (const AgedPicture &p : g().background.overlayCache) EXPECT_EQ(p.name, "");
  EXPECT_EQ(Slot(0).layers, 2) << "the slot keeps its layers, unseen until shown again";
  EXPECT_EQ(Seen(), (std::vector<uint32_t>{0, 0, 0, 0, shown[4]})) << "only the object";
  EXPECT_EQ(e().system.menu.picture.graph, -1) << "no menu open, none made";
  ShowBackground(e(), "#FIELD", -1, true);
  EXPECT_EQ(Seen()[0], shown[0]) << "the same background shown again is seen again";
}

TEST_F(RestoreTest, AFullRestoreShowsTheSceneAgain) {
  ShowScene();
  TakeTransition();
  const std::vector<uint32_t> shown = Seen();
  restoreGraphics(e(), true);
  EXPECT_EQ(Seen(), shown);
  EXPECT_EQ(GraphPixel(g().face.graph, 0, 0), 0xFF808080u);
  EXPECT_EQ(GraphPixel(g().overlay.graph, 0, 0), 0x80000000u);
  EXPECT_EQ(TakeTransition(), -1) << "all without a transition";

  e().core.GameMode = GM_CHOICE;
  e().core.SystemScreen = SS_CONFIG;
  e().window.choicePicture = e().platform.softImages.Make(8, 8);
  restoreGraphics(e(), true);
  EXPECT_EQ(Seen(), shown);
  EXPECT_EQ(e().platform.graphs.Get(g().face.graph), nullptr) << "the face waits for a FACE";
  EXPECT_NE(e().platform.graphs.Get(e().choices.frameGraph), nullptr) << "the open menu's frame";
  EXPECT_EQ(Pending("RestoreSystemScreenGraphs"), 0) << "the configuration screen makes its own";

  e().core.GameMode = GM_TITLE;
  e().core.SystemScreen = SS_NONE;
  restoreGraphics(e(), true);
  EXPECT_EQ(Pending("RestoreTitleGraphs"), 0) << "the title makes its own";
  EXPECT_EQ(g().background.graph, -1) << "the title draws itself";
}

TEST_F(RestoreTest, AFullRestoreKeepsCharactersWhereTheyStand) {
  ShowBackground(e(), "BG_BLUE", -1, true);
  ShowCharacter(e(), 0, "BODY", 40, 0);
  ShowCharacter(e(), 20, "EYES", 100, 0);
  PlaceSprite(e(), 20, 110, -50, 0);
  SetSpriteAlpha(e(), 20, 99);
  ZoomSprite(e(), 0, 150);
  restoreGraphics(e(), true);
  EXPECT_EQ(g().spriteCount, -1);
  EXPECT_EQ(Slot(20).x, 108);
  EXPECT_EQ(Slot(20).y, 68);
  EXPECT_EQ(Slot(20).alpha, 99);
  EXPECT_EQ(Slot(0).zoom, 150);
  DrawScene();
  EXPECT_EQ(ScreenPixel(30, 80), 0x00FF00u);
  EXPECT_EQ(ScreenPixel(108, 68), 0xFFFFFFu);
}

TEST_F(RestoreTest, ALoadedGamePutsTheSceneBackByName) {
  // What the load put back: names, the sprite count and bank S.
  g().background.name = "#FIELD";
  g().overlay.name = "HAZE";
  g().face.name = "FACE1";
  g().objects[2].name = "STAR";
  ObjectField(e(), 2, kObjectLayer) = 2;
  ObjectField(e(), 2, kObjectX) = 140;
  ObjectField(e(), 2, kObjectAlpha) = 255;
  g().spriteCount = -1;
  Slot(1).name = "BODY";
  S(S_SPRITE_LAYOUT_X + 1) = 81;
  S(S_SPRITE_LAYOUT_Y + 1) = 1;
  Slot(30).name = "EYES";
  S(S_CHARACTER_X + 15) = 150;
  S(S_CHARACTER_Y + 15) = -100;
  Slot(5).layers = 1;  // held by the scene before the load, nameless in the saved game
  PlaceSceneAfterLoad(e());
  ShowFace(e(), g().face.name, -1);  // the face follows the message window

  EXPECT_EQ(Slot(1).x, 71);
  EXPECT_EQ(Slot(1).y, 81);
  EXPECT_EQ(Slot(30).x, 148);
  EXPECT_EQ(Slot(30).y, 18);
  EXPECT_EQ(Slot(5).layers, 0);
  EXPECT_EQ(g().spriteCount, -1);
  EXPECT_EQ(g().face.shown, 1);
  EXPECT_EQ(Seen(), (std::vector<uint32_t>{0x0000FF, 0xFF0000, 0x00FF00, 0x00FF00, 0xFF00FF}))
      << "characters show their base picture only";

  g().spriteCount = 1;
  Slot(0).name = "#GIRL";
  PlaceSceneAfterLoad(e());
  EXPECT_EQ(Slot(0).layers, 2);
  EXPECT_EQ(Slot(0).x, 70) << "layout sprites at their layout places";
}

TEST_F(RestoreTest, ANewScriptStartsFromAnEmptyScene) {
  ZoomBackground(e(), 2000, 0, 0, 0);
  ShowScene();
  ShowCharacter(e(), 9, "BODY", 40, 0);
  ClearSceneForScript(e());
  EXPECT_EQ(S(S_ZOOM_STATE), kZoomOff);
  EXPECT_EQ(g().zoom.graph, -1);
  EXPECT_EQ(g().spriteCount, 0);
  EXPECT_EQ(Slot(9).name, "");
  EXPECT_EQ(g().objects[2].name, "");
  EXPECT_EQ(ObjectField(e(), 2, kObjectLayer), 0);
  EXPECT_EQ(g().face.shown, 0);
  EXPECT_EQ(g().face.name, "");
  EXPECT_EQ(g().background.name, "#FIELD") << "the background stays";
}

TEST_F(RestoreTest, TheStateDumpNamesTheScene) {
  ShowScene();
  ShowCharacter(e(), 20, "BODY", 40, 0);
  const std::string dump = DumpState(e());
  for (const char *field :
       {"\"background\": \"#FIELD\"", "\"overlay\": \"HAZE\"",
        "\"sprites\": {\"0\": \"#GIRL\", \"20\": \"BODY\"}", "\"spriteCount\": -1",
        "\"objects\": {\"2\": \"STAR\"}", "\"face\": \"FACE1\""})
    EXPECT_NE(dump.find(field), std::string::npos) << field << " in\n" << dump;
}

}  // namespace
}  // namespace hotaru::test
