// Picture objects: OBJ_SET and OBJ_DEL, and where each drawing layer puts an object among
// the sprites and the overlay picture.

#include "graphics/picture_cache.h"
#include "unit/graphics/scene_fixture.h"

namespace hotaru::test {
namespace {

// Sets, moves and deletes picture objects, then checks the result at three levels: the numeric
// fields reached through ObjectField, the name and graph kept in the graphics state, and the
// pixels of a drawn scene. Setting an object resets its layer and alpha, so a test that wants
// other values writes them after SetObject and before DrawScene. Graph handles are saved before a
// call that may delete them, so that they can still be looked up afterwards.
class ObjectTest : public SceneTest {
 protected:
  void SetUp() override {
    // STAR is green with a yellow top left pixel, which lets a test tell the picture's corner from
    // its inside.
    Install({Picture("BG", kScreenWidth, kScreenHeight, 0xFF000080),
             Picture("CH_A", 20, 40, 0xFFFF0000), Picture("STAR", 6, 6, 0xFF00FF00, 0xFFFFFF00)});
  }
  int32_t &Field(int object, int field) { return ObjectField(e(), object, field); }
};

TEST_F(ObjectTest, ObjSetShowsThePictureOnTheMiddleLayer) {
  // A non-zero filling shows which fields SetObject really writes: those it resets change, and the
  // one it leaves alone keeps its 7.
  for (int field = 0; field < kObjectFields; ++field) Field(4, field) = 7;
  SetObject(e(), 4, "star", 10, -2, 99);
  EXPECT_EQ(Field(4, kObjectLayer), 2);
  EXPECT_EQ(Field(4, kObjectX), 10);
  EXPECT_EQ(Field(4, kObjectY), -2);
  EXPECT_EQ(Field(4, kObjectAlpha), 255);
  for (int field = kObjectFurtherFirst; field <= kObjectFurtherLast; ++field)
    EXPECT_EQ(Field(4, field), 0) << field;
  EXPECT_EQ(Field(4, 7), 7) << "the eighth field is nobody's";
  EXPECT_EQ(g().objects[4].name, "STAR");
  DrawScene();
  // At y -2 the star's top two rows are cut off, so the screen shows its third row, green and not
  // the yellow corner.
  EXPECT_EQ(ScreenPixel(10, 0), 0x00FF00u);

  const int graph = g().objects[4].graph;
  SetObject(e(), 4, "MISSING", 0, 0, 0);
  EXPECT_EQ(e().platform.graphs.Get(graph), nullptr) << "the old graph is deleted";
  EXPECT_EQ(g().objects[4].graph, -1);
  // LookupPicture empties the whole cache when given an empty name, so SetObject must not pass one
  // on.
  const int cached = g().pictures.count;
  SetObject(e(), 5, "", 0, 0, 0);
  EXPECT_EQ(g().pictures.count, cached) << "an empty name is no picture (the cache stays)";
  SetObject(e(), 32, "STAR", 0, 0, 0);
  EXPECT_EQ(Field(31, kObjectLayer) + Field(32, 0), 0) << "object 32 does not exist";
}

TEST_F(ObjectTest, EachLayerHasItsPlaceInTheScene) {
  ShowBackground(e(), "BG", -1, true);
  const std::string names[] = {"CH_A"};
  ShowSprites(e(), -1, names);  // x 70-89, y 80-119
  struct Case {
    int layer;
    uint32_t seen;  // at the star's corner over the sprite
  };
  // Layers 0 and 1 look the same here for different reasons: 0 is not drawn, while 1 is drawn but
  // covered by the sprite. The overlay check below, away from the sprite, shows that layer 1 does
  // appear.
  const Case cases[] = {{0, 0xFF0000}, {1, 0xFF0000}, {2, 0xFFFF00}, {3, 0xFFFF00}};
  for (const Case &c : cases) {
    SetObject(e(), 9, "STAR", 70, 80, 0);
    Field(9, kObjectLayer) = c.layer;
    DrawScene();
    EXPECT_EQ(ScreenPixel(70, 80), c.seen) << "layer " << c.layer;
  }
  // The overlay picture, black at alpha 128, lies over layer 1 and under layer 2.
  ShowOverlay(e(), "S0008", -1);
  SetObject(e(), 9, "STAR", 10, 10, 0);
  Field(9, kObjectLayer) = 1;
  DrawScene();
  // Black at alpha 128 leaves 127/255 of what is below, so green 255 becomes 127, 0x7F.
  EXPECT_EQ(ScreenPixel(11, 11), 0x007F00u);
  Field(9, kObjectLayer) = 2;
  DrawScene();
  EXPECT_EQ(ScreenPixel(11, 11), 0x00FF00u);

  ShowOverlay(e(), "OFF", -1);
  Field(9, kObjectAlpha) = 128;
  DrawScene();
  // Green gives 255 x 128 / 255 = 128 (0x80), and the background's blue 128 keeps 127/255 of
  // itself, about 64 (0x40). The overlay has to be off first, or it would darken that blue.
  EXPECT_EQ(ScreenPixel(11, 11), 0x008040u) << "green at alpha 128 over the dark blue";
}

TEST_F(ObjectTest, ObjDelRemovesOneOrEveryObject) {
  for (int i = 0; i < 3; ++i) SetObject(e(), i, "STAR", i * 10, 0, 0);
  // Object 1 is hidden through its layer alone, so it still owns its graph when everything is
  // deleted below.
  Field(1, kObjectLayer) = 0;
  const int hidden = g().objects[1].graph;
  const int shown = g().objects[0].graph;
  DeleteObject(e(), 0);
  EXPECT_EQ(Field(0, kObjectLayer), 0);
  EXPECT_EQ(g().objects[0].name, "");
  EXPECT_EQ(e().platform.graphs.Get(shown), nullptr);
  // Number 40 is out of range and ignored, whereas 255 stands for all objects.
  DeleteObject(e(), 40);
  EXPECT_EQ(Field(2, kObjectLayer), 2);
  DeleteObject(e(), 255);
  EXPECT_EQ(Field(2, kObjectLayer), 0);
  EXPECT_EQ(g().objects[2].name, "");
  EXPECT_NE(e().platform.graphs.Get(hidden), nullptr)
      << "a hidden object's graph stays until it is set again";
}

TEST_F(ObjectTest, ObjInWithoutTimeShowsTheObjectAtOnceWhereItWasSet) {
  SetObject(e(), 7, "STAR", 30, 40, 0);
  // SetObject leaves alpha at 255, so it is cleared here to prove that the motion restores it. The
  // 100, 100 passed next is where the motion would start, not where it ends, and with no time it
  // is never shown.
  Field(7, kObjectAlpha) = 0;
  MoveObject(e(), 0, 7, 0, 100, 100, 0);
  EXPECT_EQ(e().platform.PresentedFrames(), 0);
  EXPECT_EQ(Field(7, kObjectX), 30);
  EXPECT_EQ(Field(7, kObjectY), 40);
  EXPECT_EQ(Field(7, kObjectAlpha), 255);
  DrawScene();
  EXPECT_EQ(ScreenPixel(30, 40), 0xFFFF00u);
}

}  // namespace
}  // namespace hotaru::test
