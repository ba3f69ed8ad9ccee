// The overlay and the screenshot notice are drawn over a frame only for its present: what is
// shown (and captured by --screenshot) has them, the back buffer, which transitions capture
// as the old frame, is the game's alone again afterwards; a settled screen is not kept while
// they show, so they come and go.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/engine_records.h"
#include "core/player_keys.h"
#include "core/player_overlay.h"
#include "core/still_frames.h"
#include "platform/png_file.h"
#include "support/headless_engine.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

using test::HeadlessEngine;
using test::TempDir;

// Paints the back buffer in one flat colour, so a pixel that differs must come from the overlay or
// the notice. A player key is run first and PresentFrame then draws, captures and cleans up. The
// tests compare the captured shown.png with the back buffer as it stands after the present.
constexpr uint32_t kGameColour = 0xFF3080C0;

class PlayerOverlay : public ::testing::Test {
 protected:
  PlayerOverlay() : game(Options()) {
    game.StartLibrary();
    game.platform().renderer.BackBufferForWriting().Fill(kGameColour);
  }
  PlatformOptions Options() {
    PlatformOptions o;
    o.screenshots.push_back({1, (dir / "shown.png").string()});
    return o;
  }
  Engine &e() { return game.e(); }
  const Image &Back() { return game.platform().renderer.BackBuffer(); }

  // Must stay declared above the engine: members are built in this order, and Options() uses the
  // folder's path while the engine is being constructed.
  TempDir dir;
  HeadlessEngine game;
};

// Pixel (12, 12) lies under the panel and (600, 400) outside it. The back buffer is then sampled
// at every seventh pixel, enough to catch a panel left behind, and a second F3 switches the
// overlay off again.
TEST_F(PlayerOverlay, ShownButNotLeftInTheBackBuffer) {
  ASSERT_TRUE(RunPlayerKey(e(), kKeyF3));
  ASSERT_TRUE(e().tools.overlayShown);
  PresentFrame(e(), false);
  const std::optional<Image> shown = ReadPng((dir / "shown.png").string());
  ASSERT_TRUE(shown);
  EXPECT_NE(shown->Pixel(12, 12), kGameColour) << "the panel is shown";
  EXPECT_EQ(shown->Pixel(600, 400), kGameColour) << "over the top left only";
  for (int y = 0; y < Back().height; y += 7)
    for (int x = 0; x < Back().width; x += 7)
      ASSERT_EQ(Back().Pixel(x, y), kGameColour) << x << ", " << y;

  ASSERT_TRUE(RunPlayerKey(e(), kKeyF3));
  EXPECT_FALSE(PlayerToolsShown(e()));
}

TEST_F(PlayerOverlay, F12SavesTheGameFrameAndANoticeShowsForTwoSeconds) {
  TempDir pictures;
  // Sends the screenshot to a temporary folder. The variable has to stay set until the present is
  // over, because F12 only asks for the picture and PresentFrame saves it.
  setenv("XDG_PICTURES_DIR", pictures.str().c_str(), 1);
  e().core.GameMode = GM_SCRIPT;
  e().core.WaitState = WS_CLICK_TEXT;
  ASSERT_TRUE(ScreenSettled(e())) << "a still screen, which a window would keep";

  ASSERT_TRUE(RunPlayerKey(e(), kKeyF12));
  const std::string traced = game.Traced([&] { PresentFrame(e(), false); });
  unsetenv("XDG_PICTURES_DIR");
  std::vector<std::filesystem::path> saved;
  for (const auto &entry : std::filesystem::directory_iterator(pictures / "hotaru"))
    saved.push_back(entry.path());
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_NE(traced.find("screenshot saved: " + saved[0].string()), std::string::npos) << traced;
  const std::optional<Image> picture = ReadPng(saved[0].string());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, Back().width);
  EXPECT_EQ(picture->height, Back().height);
  // The saved picture is taken before the notice is drawn, while the captured window has the
  // notice near its lower left corner.
  for (int y = 0; y < picture->height; y += 5)
    for (int x = 0; x < picture->width; x += 5)
      ASSERT_EQ(picture->Pixel(x, y), kGameColour) << "no notice in it at " << x << ", " << y;
  const std::optional<Image> shown = ReadPng((dir / "shown.png").string());
  ASSERT_TRUE(shown);
  EXPECT_NE(shown->Pixel(12, shown->height - 14), kGameColour) << "the notice on the window";

  EXPECT_TRUE(PlayerToolsShown(e()));
  EXPECT_FALSE(ScreenSettled(e())) << "frames are composed while the notice shows";
  // Lets the notice's whole time pass, after which the screen counts as settled again.
  game.platform().WaitForInput(kScreenshotNoticeMs);
  EXPECT_FALSE(PlayerToolsShown(e())) << "two seconds later it is gone";
  EXPECT_TRUE(ScreenSettled(e()));
}

TEST_F(PlayerOverlay, OtherKeysAreNotThePlayers) {
  // The code just after F3 is in the list, so a loose range check would fail here.
  for (int code : std::initializer_list<int>{kKeyEnter, kKeyA, kKeyS, kKeyEscape, kKeyF3 + 1, 0})
    EXPECT_FALSE(RunPlayerKey(e(), code)) << code;
}

}  // namespace
}  // namespace hotaru
