// The background zoom: requested before a background, active on it, moving, ending, and
// backgrounds shown while it is active.

#include "graphics/zoom.h"
#include "unit/graphics/scene_fixture.h"

namespace hotaru::test {
namespace {

// Takes a background zoom through its states and reads the result from the script variables, the
// zoom's own images and the screen. With no zoom active, ZoomBackground records a request; the
// next ShowBackground makes it active, a later size of 0 marks it as ending, and the background
// after that turns it off. So the order of the two calls decides what a test sees. Sizes and
// centres are kept times 256: a centre of 80 reads as 20480.
class ZoomTest : public SceneTest {
 protected:
  void SetUp() override {
    Install({Picture("BG_BLUE", kScreenWidth, kScreenHeight, 0xFF0000FF),
             Picture("BG_GREEN", kScreenWidth, kScreenHeight, 0xFF00FF00),
             Picture("OVL_A", 10, 10, 0xFFFF0000, 0xFFFFFF00)});
    // The entry "#FIELD" stands for BG_BLUE with OVL_A laid over it at x 20, y 30, which is why
    // the tests probe pixels there.
    g().bgGraList = {"#FIELD", "BG_BLUE", "OVL_A,20,30"};
    // The frame counts of moving zooms derive from this rate: 1000 / 60 gives 16 ms a frame.
    S(S_REFRESH_RATE) = 60;
  }
  // A zoom of twice the size, active on "#FIELD".
  void StartZoom() {
    ZoomBackground(e(), 2000, 0, 0, 0);
    ShowBackground(e(), "#FIELD", -1, true);
  }
  const BgZoomPictures &zoom() { return g().zoom; }
};

TEST_F(ZoomTest, ARequestedZoomStartsOnTheNextBackgroundWithItsOverlaysFlattened) {
  ZoomBackground(e(), 2000, 0, 0, 0);
  EXPECT_EQ(S(S_ZOOM_STATE), kZoomRequested);
  EXPECT_EQ(S(S_ZOOM), 2000 * 256);
  EXPECT_EQ(zoom().graph, -1);

  ShowBackground(e(), "#FIELD", -1, true);
  EXPECT_EQ(S(S_ZOOM_STATE), kZoomActive);
  EXPECT_EQ(S(S_ZOOM_CENTRE_X), 80 * 256) << "no centre given: the picture's centre";
  EXPECT_EQ(S(S_ZOOM_CENTRE_Y), 60 * 256);
  EXPECT_EQ(S(S_ZOOM_SOURCE_WIDTH), kScreenWidth);
  EXPECT_EQ(S(S_ZOOM_SOURCE_HEIGHT), kScreenHeight);
  EXPECT_EQ(SoftPixel(zoom().softImage, 0, 0), 0xFF0000FFu);
  // Blending costs a level: the overlay's corner goes in as 0xFFFF00 and comes out as 0xFEFE00.
  EXPECT_EQ(SoftPixel(zoom().softImage, 20, 30), 0xFFFEFE00u) << "the overlay blended in";
  EXPECT_EQ(GraphPixel(zoom().graph, 21, 31), 0xFFFE0000u);
  EXPECT_EQ(zoom().sources[0].name, "BG_BLUE") << "the base picture is the first source";
  // The source keeps the picture without its overlays, so the same pixel is still pure blue here.
  EXPECT_EQ(SoftPixel(zoom().sources[0].softImage, 20, 30), 0xFF0000FFu);

  ZoomBackground(e(), 1000, 0, 40, 30);
  EXPECT_EQ(S(S_ZOOM_STATE), kZoomActive);
  EXPECT_EQ(S(S_ZOOM), 1000 * 256) << "an active zoom jumps at once with no time";
  EXPECT_EQ(S(S_ZOOM_CENTRE_X), 40 * 256);
}

TEST_F(ZoomTest, AZoomMovesOverFramesOfTheRefreshRate) {
  StartZoom();
  ZoomBackground(e(), 1000, 1000, 40, 30);
  // Both divisions truncate: 1000 / 60 is 16 and 1000 / 16 is 62. The steps truncate as well:
  // -10240 / 62 is -165 for x, and 62 such steps cover 10230, ten short of the target.
  const int n = 1000 / (1000 / 60);  // 62 frames
  EXPECT_EQ(S(S_ZOOM_FRAMES), n);
  EXPECT_EQ(S(S_ZOOM_TARGET_X), 40 * 256);
  EXPECT_EQ(S(S_ZOOM_STEP_X), (40 * 256 - 80 * 256) / n);
  EXPECT_EQ(S(S_ZOOM_STEP_Y), (30 * 256 - 60 * 256) / n);
  EXPECT_EQ(S(S_ZOOM_STEP), (1000 * 256 - 2000 * 256) / n);
  EXPECT_EQ(S(S_ZOOM_CENTRE_X), 80 * 256) << "the composition moves it";

  // A new motion first puts the centre where the running one was going; x and y 0 keep it.
  ZoomBackground(e(), 3000, 500, 0, 0);
  // No frame was composed in between, so the jump from 80 to 40 comes from the second call alone.
  EXPECT_EQ(S(S_ZOOM_CENTRE_X), 40 * 256);
  EXPECT_EQ(S(S_ZOOM_TARGET_X), 40 * 256);
  EXPECT_EQ(S(S_ZOOM_TARGET_Y), 30 * 256);
  EXPECT_EQ(S(S_ZOOM_FRAMES), 500 / 16);

  e().core.SkipMode = true;
  ZoomBackground(e(), 1500, 2000, 10, 20);
  EXPECT_EQ(S(S_ZOOM_FRAMES), 0) << "skipping jumps to the target";
  EXPECT_EQ(S(S_ZOOM), 1500 * 256);
  EXPECT_EQ(S(S_ZOOM_CENTRE_Y), 20 * 256);
}

TEST_F(ZoomTest, ZoomZeroKeepsTheZoomShownUntilTheNextBackground) {
  StartZoom();
  ZoomBackground(e(), 0, 0, 0, 0);
  EXPECT_EQ(S(S_ZOOM_STATE), kZoomEnding);
  EXPECT_NE(e().platform.graphs.Get(zoom().graph), nullptr) << "still drawn";
  EXPECT_EQ(zoom().sources[0].softImage, -1) << "the sources are freed";

  ShowBackground(e(), "BG_GREEN", -1, true);
  EXPECT_EQ(S(S_ZOOM_STATE), kZoomOff);
  EXPECT_EQ(S(S_ZOOM), 0);
  EXPECT_EQ(zoom().graph, -1);
  EXPECT_EQ(zoom().softImage, -1);
  DrawScene();
  EXPECT_EQ(ScreenPixel(0, 0), 0x00FF00u) << "the background is shown as it is";
}

TEST_F(ZoomTest, BackgroundsDuringTheZoomReplaceTheZoomedPicture) {
  StartZoom();
  // Kept to show that later backgrounds change the name but not this graph.
  const int background = g().background.graph;
  ShowBackground(e(), "BG_GREEN", -1, true);
  EXPECT_EQ(S(S_ZOOM_STATE), kZoomActive);
  EXPECT_EQ(SoftPixel(zoom().softImage, 20, 30), 0xFF00FF00u);
  EXPECT_NE(e().platform.graphs.Get(zoom().graph), nullptr);
  EXPECT_EQ(g().background.name, "BG_GREEN");
  EXPECT_EQ(g().background.graph, background) << "the background itself is left";
  // The first load does not advance the turn: BG_GREEN takes source 0 from BG_BLUE, and BG_BLUE
  // then goes into source 1.
  EXPECT_EQ(zoom().sources[0].name, "BG_GREEN") << "loaded into the next source in turn";

  ShowBackground(e(), "BG_BLUE", -1, true);
  EXPECT_EQ(zoom().sources[1].name, "BG_BLUE");
  // Both pictures are now held, so the next two backgrounds must load nothing: the handle stays
  // and nextSource remains 2.
  const int green = zoom().sources[0].softImage;
  ShowBackground(e(), "#FIELD", -1, true);
  ShowBackground(e(), "BG_GREEN", -1, true);
  EXPECT_EQ(zoom().sources[0].softImage, green) << "found among the sources by name";
  EXPECT_EQ(zoom().nextSource, 2);
  EXPECT_EQ(SoftPixel(zoom().softImage, 0, 0), 0xFF00FF00u);

  ShowBackground(e(), "#FIELD", -1, true);
  EXPECT_EQ(SoftPixel(zoom().softImage, 20, 30), 0xFFFEFE00u) << "an entry's overlays too";

  ShowBackground(e(), "S00F", -1, true);
  EXPECT_EQ(S(S_ZOOM_STATE), kZoomOff) << "a colour ends the zoom";
  DrawScene();
  // The digit F of "S00F" fills the high half of the blue byte, giving F0 and not FF.
  EXPECT_EQ(ScreenPixel(0, 0), 0x0000F0u);
}

TEST_F(ZoomTest, ABackgroundThatDoesNotLoadEndsTheZoom) {
  // The request is still pending when the load fails, and it is dropped rather than kept for a
  // later background.
  ZoomBackground(e(), 2000, 0, 0, 0);
  ShowBackground(e(), "MISSING", -1, true);
  EXPECT_EQ(S(S_ZOOM_STATE), kZoomOff);
  EXPECT_EQ(zoom().graph, -1);
}

}  // namespace
}  // namespace hotaru::test
