// The scene snapshot: the scene's soft images blended without origin, shake, motion,
// alpha or zoom.

#include <string>

#include "unit/graphics/compose_fixture.h"

namespace hotaru::test {
namespace {

// Writes soft images and names straight into the scene records, runs takeSceneSnapshot and reads
// single pixels of the result through At. The snapshot works from a record's softImage, not its
// graph, so objects with a graph of -1 still appear. Blending ends in a shift by 8, so an opaque
// 255 lands as 255 * 255 >> 8 = 254, which is why many expected colours hold FE.
class SnapshotTest : public ComposeTest {
 protected:
  // Without a snapshot the answer is a value that no test here expects, so a missing image cannot
  // pass for a black one.
  uint32_t At(int x, int y) {
    const Image *snapshot = e().platform.softImages.Get(e().graphics.snapshot);
    return snapshot ? snapshot->Pixel(x, y) : 0xDEADBEEF;
  }
  int Pending(const std::string &op) {
    auto it = e().diagnostics.pendingCalls.find(op);
    return it == e().diagnostics.pendingCalls.end() ? 0 : it->second;
  }
};

TEST_F(SnapshotTest, ColourBackgroundsFillItAndOpaqueWhiteBlendsTo254) {
  struct Case {
    const char *background;
    uint32_t filled;
  };
  // A hex digit after S becomes a channel of 16 times its value, so F gives 240 (0xF0); letters
  // that are no hex digits give white.
  const Case cases[] = {
      {"S0F0", 0xFF00F000}, {"S00F0", 0xFF0000F0}, {"SXYZ", 0xFFFFFFFF}, {"", 0x00000000}};
  for (const Case &c : cases) {
    e().graphics.background.name = c.background;
    Object(0, 1, 10, 0, e().platform.graphs.FromSoftImage(Image::Make32(1, 1)));
    e().graphics.objects[0].softImage = SolidImage(4, 4, 0xFFFFFFFF);
    takeSceneSnapshot(e());
    EXPECT_EQ(At(0, 0), c.filled) << c.background;
    EXPECT_EQ(At(10, 0), (c.filled & 0xFF000000u) | 0xFEFEFEu) << c.background;
  }
}

TEST_F(SnapshotTest, LayersGoOnInOrderWithoutMotionAlphaOrShake) {
  e().graphics.background.name = "S000";
  StartShake(e(), 1, 10, 4);
  Compose();
  e().graphics.spriteCount = -1;
  e().graphics.spritePictures[5].softImage = SolidImage(4, 4, 0xFFFF0000);
  SpriteSlot &character = e().graphics.sprites[12];
  character.layers = 1;
  character.layerIndex[0] = 5;
  character.x = 20;
  character.y = 8;
  character.alpha = 10;
  character.zoom = 300;
  // The extra offsets do count: 20 + 2 and 8 + 1 put the corner at (22, 9). Without them the
  // 4-pixel picture would cover (21, 9), which is checked to be background.
  character.extraX = 2;
  character.extraY = 1;
  FacePicture &face = e().graphics.face;
  face.shown = 2;
  face.softImage = SolidImage(4, 4, 0xFF0000FF);
  face.x = 40;
  face.y = 30;
  face.secondSoftImage = SolidImage(1, 1, 0xFF00FF00);
  face.secondX = 1;
  face.secondY = 2;
  e().graphics.objects[3].softImage = SolidImage(2, 2, 0xFFFFFFFF);
  // Covers (41..42, 30..31), which overlaps the face but leaves (40, 31) and the second layer at
  // (41, 32) free to be sampled.
  Object(3, 2, 41, 30, -1);
  takeSceneSnapshot(e());
  EXPECT_EQ(At(22, 9), 0xFFFE0000u) << "the character at its place, unscaled and opaque";
  EXPECT_EQ(At(21, 9), 0xFF000000u);
  EXPECT_EQ(At(40, 31), 0xFF0000FEu) << "the face";
  EXPECT_EQ(At(41, 32), 0xFF00FE00u) << "its second layer, at its offsets from the face";
  EXPECT_EQ(At(42, 30), 0xFFFEFEFEu) << "objects of layer 2 over the face";
  EXPECT_EQ(e().graphics.shake.offsetX, 10) << "the snapshot shakes nothing";
}

TEST_F(SnapshotTest, TheOverlayColourBlendsWithItsAlpha) {
  e().graphics.background.name = "SF00";
  e().graphics.overlay.name = "S00F8";  // blue 240 at alpha 128
  takeSceneSnapshot(e());
  // Red: 127 x 240 >> 8 = 119; blue: 128 x 240 >> 8 = 120.
  EXPECT_EQ(At(0, 0), 0xFF770078u);
  // Red stays 240 only if no blend runs; even a blend at alpha 0 would give 255 * 240 >> 8 = 239.
  e().graphics.overlay.name = "OFF";
  takeSceneSnapshot(e());
  EXPECT_EQ(At(0, 0), 0xFFF00000u);
}

TEST_F(SnapshotTest, EachSnapshotReplacesTheLast) {
  takeSceneSnapshot(e());
  const int first = e().graphics.snapshot;
  takeSceneSnapshot(e());
  // A live old handle here would mean that each snapshot leaves an image behind.
  EXPECT_EQ(e().platform.softImages.Get(first), nullptr);
  int w = 0, h = 0;
  e().platform.softImages.Size(e().graphics.snapshot, &w, &h);
  EXPECT_EQ(w, width());
  EXPECT_EQ(h, height());
}

TEST_F(SnapshotTest, LayoutSpritesAreShownAgainFirst) {
  e().graphics.spriteCount = 2;
  e().graphics.sprites[0].name = "GIRL";
  e().graphics.sprites[1].name = "BOY";
  e().graphics.sprites[0].layers = 1;
  e().graphics.spritePictures[0].name = "OLD";
  e().graphics.spritePictures[0].age = 3;
  takeSceneSnapshot(e());
  EXPECT_EQ(e().graphics.spritePictures[0].age, 0) << "the sprite caches were emptied first";
  EXPECT_EQ(e().graphics.sprites[0].layers, 0) << "and GIRL, which no archive holds, shown again";
}

TEST_F(SnapshotTest, ClickMapsShowTheirObjectsOnly) {
  e().core.GameMode = GM_CLICKMAP;
  e().graphics.background.name = "SF00";
  for (int layer : {1, 2, 3}) {
    e().graphics.objects[static_cast<size_t>(layer)].softImage = SolidImage(1, 1, 0xFFFFFFFF);
    // Index, layer and x are the same number, so column n of the snapshot tells whether layer n
    // was drawn.
    Object(layer, layer, layer, 0, -1);
  }
  takeSceneSnapshot(e());
  EXPECT_EQ(At(0, 0), 0u);
  EXPECT_EQ(At(1, 0), 0x00FEFEFEu);
  EXPECT_EQ(At(2, 0), 0x00FEFEFEu);
  EXPECT_EQ(At(3, 0), 0u);
}

}  // namespace
}  // namespace hotaru::test
