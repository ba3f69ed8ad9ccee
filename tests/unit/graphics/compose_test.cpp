// The frame composition read back from the back buffer: the order of the scene's layers,
// sprite draw orders, sprite parts and characters, the zoom, the shake, movies, the panic
// picture, border bars and what each mode draws.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"
#include "support/test_movie.h"
#include "unit/graphics/compose_fixture.h"

namespace hotaru::test {
namespace {

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kColours[] = {0xFF100000, 0xFF200000, 0xFF300000, 0xFF400000,
                                 0xFF500000, 0xFF600000, 0xFF700000, 0xFF800000};

// Layers laid out as stairs: the layer of rank k is opaque from x = 8k to the right edge,
// so the band 8k..8k+7 shows the last drawn of layers 0..k, which is layer k exactly when
// the layers were drawn in rank order.
constexpr int kStair = 8;

TEST_F(ComposeTest, SceneLayersStackInTheirOrderForEachOverlayLayer) {
  struct Case {
    int overlayLayer;
    std::vector<std::string> bottomToTop;
  };
  const Case cases[] = {
      {0, {"background", "object 1", "sprite", "overlay", "object 2", "object 3"}},
      {1, {"background", "overlay", "object 1", "sprite", "object 2", "object 3"}},
      {2, {"background", "object 1", "sprite", "object 2", "object 3", "overlay"}},
  };
  for (const Case &c : cases) {
    S(S_OVERLAY_LAYER) = c.overlayLayer;
    for (size_t rank = 0; rank < c.bottomToTop.size(); ++rank) {
      const std::string &layer = c.bottomToTop[rank];
      const int x = kStair * static_cast<int>(rank);
      const int stripe = Solid(width() - x, height(), kColours[rank]);
      if (layer == "background") {
        e().graphics.background.graph = stripe;
      } else if (layer == "overlay") {
        e().graphics.overlay.graph = OpaqueFrom(x, kColours[rank]);
      } else if (layer == "sprite") {
        LayoutSprite(0, 0, x, 0, stripe);
        e().graphics.spriteCount = 1;
      } else {
        const int objectLayer = layer.back() - '0';
        Object(objectLayer, objectLayer, x, 0, stripe);
      }
    }
    Object(7, 0, 0, 0, Solid(width(), height(), kWhite));  // layer 0: hidden
    Compose();
    for (size_t rank = 0; rank < c.bottomToTop.size(); ++rank)
      EXPECT_EQ(Pixel(kStair * static_cast<int>(rank) + 4, 10), kColours[rank])
          << "overlay layer " << c.overlayLayer << ": " << c.bottomToTop[rank];
  }
}

TEST_F(ComposeTest, LayoutSpritesDrawInTheOrderS50Gives) {
  struct Case {
    int order;
    std::vector<int> drawn;  // slots, first drawn first
  };
  const Case cases[] = {
      {0, {0, 1}}, {0, {0, 2, 1}}, {0, {0, 3, 1, 2}},  {0, {0, 4, 1, 3, 2}},
      {1, {1, 0}}, {1, {2, 1, 0}}, {1, {0, 3, 2, 1}},  {1, {0, 4, 3, 2, 1}},
      {2, {0, 1}}, {2, {0, 1, 2}}, {2, {0, 3, 1, 2}},  {2, {0, 4, 1, 2, 3}},
      {3, {1, 0}}, {3, {2, 1, 0}}, {3, {3, 2, 1, 0}},  {3, {4, 3, 2, 1, 0}},
      {4, {0, 1}}, {4, {0, 1, 2}}, {4, {0, 1, 2, 3}},  {4, {0, 1, 2, 3, 4}},
      {3, {0}},    {5, {0, 1, 2}}, {-1, {0, 1, 2, 3}},
  };
  for (const Case &c : cases) {
    S(S_SPRITE_ORDER) = c.order;
    e().graphics.spriteCount = static_cast<int>(c.drawn.size());
    for (size_t rank = 0; rank < c.drawn.size(); ++rank) {
      const int slot = c.drawn[rank];
      const int x = kStair * static_cast<int>(rank);
      LayoutSprite(slot, slot, x, 0, Solid(width() - x, height(), kColours[slot]));
    }
    Compose();
    for (size_t rank = 0; rank < c.drawn.size(); ++rank)
      EXPECT_EQ(Pixel(kStair * static_cast<int>(rank) + 4, 0), kColours[c.drawn[rank]])
          << "S50 " << c.order << ", " << c.drawn.size() << " sprites, rank " << rank;
  }
}

TEST_F(ComposeTest, AFadingSpriteLeavesTheOverlayOpaque) {
  Background(kBlue);
  LayoutSprite(0, 0, 0, 0, Solid(width(), height(), kRed));
  e().graphics.spriteCount = 1;
  S(S_SPRITE_MOTION_ALPHA) = 128 * 256;
  e().graphics.overlay.graph = Solid(8, height(), kGreen);
  Compose();
  EXPECT_EQ(Pixel(2, 2), kGreen);
  EXPECT_EQ(Pixel(20, 2), 0xFF80007Fu) << "red at 128 over blue";
}

TEST_F(ComposeTest, PartsFollowTheBaseAndItsMotionAndKeepTheirPicturesAlive) {
  LayoutSprite(0, 3, 10, 5, Solid(8, 8, kRed));
  e().graphics.spriteCount = 1;
  S(S_SPRITE_MOTION_X) = -2 * 256 - 1;  // an arithmetic shift: -3 pixels
  S(S_SPRITE_MOTION_Y) = 4 * 256;
  AgedPicture &part = e().graphics.partPictures[6];
  part.graph = Solid(2, 2, kGreen);
  part.x = 3;
  part.y = 1;
  part.age = 39;
  AgedPicture &lost = e().graphics.partPictures[7];
  lost.graph = Solid(1, 1, kBlue);
  e().platform.graphs.Delete(lost.graph);  // a graph the drawing device lost
  lost.name = "LOST";
  lost.age = 39;
  SpriteSlot &slot = e().graphics.sprites[0];
  slot.layers = 3;
  slot.layerIndex[1] = 6;
  slot.layerIndex[2] = 7;
  Compose();
  EXPECT_EQ(Pixel(7, 9), kRed);
  EXPECT_EQ(Pixel(6, 9), kBlack);
  EXPECT_EQ(Pixel(10, 10), kGreen);
  EXPECT_EQ(Pixel(11, 11), kGreen);
  EXPECT_EQ(e().graphics.spritePictures[3].age, 4);
  EXPECT_EQ(part.age, 8);
  EXPECT_EQ(lost.age, 9) << "taken from the picture cache again";
  EXPECT_EQ(lost.graph, -1) << "the picture no longer exists";
}

TEST_F(ComposeTest, CharactersDrawWithTheirAlphaOffsetsAndZoom) {
  e().graphics.spriteCount = -1;
  e().graphics.spritePictures[0].graph = Solid(10, 20, kRed);
  e().graphics.spritePictures[1].graph = Solid(10, 20, kGreen);
  e().graphics.spritePictures[2].graph = Solid(10, 20, kBlue);
  SpriteSlot &plain = e().graphics.sprites[2];
  plain.layers = 1;
  plain.layerIndex[0] = 0;
  plain.x = 5;
  plain.y = 6;
  plain.extraX = 1;
  plain.extraY = 2;
  SpriteSlot &zoomed = e().graphics.sprites[30];
  zoomed.layers = 1;
  zoomed.layerIndex[0] = 1;
  zoomed.zoom = 200;
  zoomed.anchorX = 40;
  zoomed.centreY = 24;
  zoomed.width = 10;
  zoomed.height = 20;
  SpriteSlot &hidden = e().graphics.sprites[39];
  hidden.layers = 1;
  hidden.layerIndex[0] = 2;
  hidden.alpha = 0;
  Compose();
  EXPECT_EQ(Pixel(6, 8), kRed);
  EXPECT_EQ(Pixel(15, 27), kRed);
  EXPECT_EQ(Pixel(5, 8), kBlack);
  EXPECT_EQ(Pixel(16, 8), kBlack);
  EXPECT_EQ(Pixel(30, 4), kGreen) << "20 x 40 about (40, 24)";
  EXPECT_EQ(Pixel(49, 43), kGreen);
  EXPECT_EQ(Pixel(29, 4), kBlack);
  EXPECT_EQ(Pixel(50, 43), kBlack);
  EXPECT_EQ(Pixel(0, 0), kBlack) << "alpha 0 draws nothing";
}

TEST_F(ComposeTest, ZoomDrawsTheRectangleAboutItsCentre) {
  struct Case {
    int zoom, cx, cy;
    int left, top, right, bottom;  // on a 64 x 48 screen, for a 32 x 24 source
  };
  const Case cases[] = {
      {1000, 16, 12, 16, 12, 48, 36},  // its own size, centred
      {2000, 8, 6, 16, 12, 64, 48},    // the right and bottom edges clipped
      {1500, 7, 3, 22, 20, 64, 48},    // -7 x 1.5 = -10.5 truncates to -10
      {500, 0, 0, 32, 24, 48, 36},
  };
  e().graphics.zoom.graph = Solid(32, 24, kRed);
  S(S_ZOOM_STATE) = 2;
  S(S_ZOOM_SOURCE_WIDTH) = 32;
  S(S_ZOOM_SOURCE_HEIGHT) = 24;
  for (const Case &c : cases) {
    S(S_ZOOM) = c.zoom * 256;
    S(S_ZOOM_CENTRE_X) = c.cx * 256;
    S(S_ZOOM_CENTRE_Y) = c.cy * 256;
    Compose();
    const std::string what = "zoom " + std::to_string(c.zoom);
    EXPECT_EQ(Pixel(c.left, c.top), kRed) << what;
    EXPECT_EQ(Pixel(c.right - 1, c.bottom - 1), kRed) << what;
    EXPECT_EQ(Pixel(c.left - 1, c.top), kBlack) << what;
    EXPECT_EQ(Pixel(c.left, c.top - 1), kBlack) << what;
    if (c.right < width()) {
      EXPECT_EQ(Pixel(c.right, c.top), kBlack) << what;
    }
  }
}

TEST_F(ComposeTest, ZoomMotionStepsThenSnapsTheCentreToItsTarget) {
  S(S_ZOOM_STATE) = 3;  // an ended zoom is still drawn until the next background
  S(S_ZOOM) = 1000 * 256;
  S(S_ZOOM_FRAMES) = 2;
  S(S_ZOOM_CENTRE_X) = 8 * 256;
  S(S_ZOOM_STEP_X) = 5 * 256;
  S(S_ZOOM_STEP) = 100 * 256;
  S(S_ZOOM_TARGET_X) = 20 * 256;
  Compose();
  EXPECT_EQ(S(S_ZOOM_CENTRE_X), 13 * 256);
  EXPECT_EQ(S(S_ZOOM_FRAMES), 1);
  Compose();
  EXPECT_EQ(S(S_ZOOM_CENTRE_X), 20 * 256);
  EXPECT_EQ(S(S_ZOOM), 1200 * 256) << "the zoom is not snapped";
  EXPECT_EQ(S(S_ZOOM_FRAMES), 0);
  Compose();
  EXPECT_EQ(S(S_ZOOM_CENTRE_X), 20 * 256);
}

TEST_F(ComposeTest, ShakeAlternatesFadesAndEndsAfterThreeFramesAStep) {
  Background(kBlue);
  StartShake(e(), 1, 10, 8);
  EXPECT_EQ(e().core.EffectState, 1);
  // Steps left 8, 7, ... 1, three frames each: amplitude x left / 8, negative when odd.
  const int perStep[] = {10, -8, 7, -6, 5, -3, 2, -1};
  for (int frame = 0; frame < 24; ++frame) {
    EXPECT_EQ(e().core.EffectState, 1) << frame;
    Compose();
    EXPECT_EQ(e().graphics.shake.offsetX, perStep[frame / 3]) << frame;
    EXPECT_EQ(e().graphics.shake.offsetY, 0);
  }
  EXPECT_EQ(e().core.EffectState, 0);
  EXPECT_EQ(e().graphics.shake.type, 0);
  Compose();
  EXPECT_EQ(e().graphics.shake.offsetX, 0);
  EXPECT_EQ(Pixel(0, 0), kBlue);

  StartShake(e(), 1, 10, 8);
  Compose();
  EXPECT_EQ(Pixel(9, 0), kBlack) << "the background moved 10 pixels right";
  EXPECT_EQ(Pixel(10, 0), kBlue);

  StartShake(e(), 2, 6, 3);
  Compose();
  EXPECT_EQ(e().graphics.shake.offsetY, -6);
  EXPECT_EQ(Pixel(0, height() - 6), kBlack);
  EXPECT_EQ(Pixel(0, height() - 7), kBlue);

  StartShake(e(), 3, 10, 2);
  for (int frame = 0; frame < 6; ++frame) {
    Compose();
    EXPECT_LE(std::abs(e().graphics.shake.offsetX), 10);
    EXPECT_LE(std::abs(e().graphics.shake.offsetY), 10);
  }
  EXPECT_EQ(e().core.EffectState, 0);
}

// A screen 16 pixels wider and 8 taller than the game: letterbox margins all round.
class LetterboxTest : public ComposeTest {
 protected:
  LetterboxTest() {
    e().platform.renderer.SetScreenSize(width() + 16, height() + 8);
    e().core.letterboxX = 8;
    e().core.letterboxY = 4;
    e().core.offsetFlags = 3;
  }
  int fullWidth() { return width() + 16; }
  int fullHeight() { return height() + 8; }
};

TEST_F(LetterboxTest, BordersAreBlackAndTheTopOneGivesWayToTheConfirmationPanel) {
  Object(0, 2, -8, -4, Solid(fullWidth(), fullHeight(), kGreen));
  e().core.CatchUpFrames = 3;
  Compose();
  EXPECT_EQ(e().core.CatchUpFrames, 0);
  EXPECT_EQ(Pixel(8, 4), kGreen);
  EXPECT_EQ(Pixel(fullWidth() - 9, fullHeight() - 5), kGreen);
  for (auto [x, y] : {std::pair{7, 20}, {fullWidth() - 8, 20}, {20, 3}, {20, fullHeight() - 4}})
    EXPECT_EQ(Pixel(x, y), kBlack) << x << ", " << y;
  e().panel.kind = 1;
  Compose();
  EXPECT_EQ(Pixel(20, 0), kGreen);
  EXPECT_EQ(Pixel(20, fullHeight() - 1), kBlack);
  EXPECT_EQ(Pixel(0, 0), kBlack);
}

TEST_F(LetterboxTest, AMovieShowsAloneBetweenTheBars) {
  Background(kRed);
  Object(0, 3, 0, 0, Solid(width(), height(), kGreen));
  RunningFade(Solid(width(), height(), kWhite));
  // A movie smaller than the game, red at its start: stretched over the game inside the bars.
  TempDir dir;
  dir.Write("red.mpg", MakeTestMovie(3, false));
  std::string error;
  const int movie = e().platform.movies.Open((dir / "red.mpg").string(), 0,
                                             std::filesystem::file_size(dir / "red.mpg"), &error);
  ASSERT_NE(movie, -1) << error;
  e().platform.movies.Play(movie, 0);
  e().graphics.movieGraph = movie;
  e().core.EffectState = 1;
  Compose();
  for (int y = 0; y < fullHeight(); ++y)
    for (int x = 0; x < fullWidth(); ++x) {
      const bool inside = x >= 8 && x < 8 + width() && y >= 4 && y < 4 + height();
      const uint32_t pixel = Pixel(x, y);
      if (inside) {
        const uint32_t red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
        ASSERT_TRUE(red > 200 && green < 48 && blue < 48) << x << ", " << y;
      } else {
        ASSERT_EQ(pixel, kBlack) << x << ", " << y;
      }
    }
  EXPECT_EQ(e().graphics.transition.counter, 255) << "the transition waits";
  StopMovie(e());
  EXPECT_EQ(e().graphics.movieGraph, -1);
  EXPECT_EQ(e().core.EffectState, 0);
  EXPECT_EQ(e().platform.movies.IsPlaying(movie), -1);
}

TEST_F(LetterboxTest, ThePanicPictureCoversTheGameAtItsOrigin) {
  Background(kRed);
  e().system.panicPicture.graph = Solid(width(), height(), kBlue);
  e().core.SystemScreen = SS_PANIC;
  Compose();
  EXPECT_EQ(Pixel(8, 4), kBlue);
  EXPECT_EQ(Pixel(width() + 7, height() + 3), kBlue);
  EXPECT_EQ(Pixel(7, 4), kBlack);
}

// What each game mode and system screen composes: the scene or not, and whether the
// running transition draws and advances.
TEST_F(ComposeTest, EachModeDrawsItsPartAndRunsTheTransitionOrNot) {
  struct Case {
    const char *what;
    int gameMode, systemScreen;
    bool scene, transition;
  };
  const Case cases[] = {
      {"script", GM_SCRIPT, SS_NONE, true, true},
      {"stopped", GM_STOPPED, SS_NONE, true, true},
      {"choice", GM_CHOICE, SS_NONE, true, true},
      {"full backlog", GM_SCRIPT, SS_BACKLOG, true, true},
      {"configuration", GM_SCRIPT, SS_CONFIG, true, true},
      {"backlog in the window", GM_SCRIPT, SS_BACKLOG_WINDOW, true, false},
      {"click map", GM_CLICKMAP, SS_NONE, false, true},
      {"title", GM_TITLE, SS_NONE, false, true},
      {"viewer", GM_VIEWER, SS_NONE, false, true},
      {"staff roll", GM_ROLL, SS_NONE, false, false},
  };
  Background(kRed);
  const int capture = Solid(width(), height(), kWhite);
  for (const Case &c : cases) {
    e().core.GameMode = c.gameMode;
    e().core.SystemScreen = c.systemScreen;
    RunningFade(capture);
    Compose();
    const uint32_t scene = c.scene ? kRed : kBlack;
    // The old white frame at alpha 223 over the scene.
    const uint32_t faded = c.scene ? 0xFFFFDFDF : 0xFFDFDFDF;
    EXPECT_EQ(Pixel(1, 1), c.transition ? faded : scene) << c.what;
    EXPECT_EQ(e().graphics.transition.counter, c.transition ? 223 : 255) << c.what;
  }
}

}  // namespace
}  // namespace hotaru::test
