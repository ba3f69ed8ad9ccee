// The message window: its modes and layouts, its fades, the name box, the click-wait mark
// and the choice picture made when the game has none.

#include <gtest/gtest.h>

#include "interpreter/new_game.h"
#include "text/message_text.h"
#include "text/message_window.h"
#include "text/window_pictures.h"
#include "text_test_engine.h"

namespace hotaru {
namespace {

using test::kKan;
using test::kTextX;
using test::kTextY;
using test::kWindowX;
using test::kWindowY;
using test::Solid;
using test::TextTestEngine;

constexpr uint32_t kRed = 0xFFFF0000;
constexpr int kWindowWidth = 300;

TextTestEngine::Pictures WindowPictures() {
  return {{"sys_tw", Solid(kWindowWidth, 100, kRed)},
          {"TW_A", Solid(100, 50, 0xFF00FF00)},
          {"TW_B", Solid(200, 60, 0xFF0000FF)}};
}

TEST(WindowModes, EachModeTakesItsLayout) {
  TextTestEngine t(WindowPictures());
  Engine &e = t.e();
  t.W(560, 20);  // the whole-screen layout
  t.W(562, 40);
  t.W(564, 30);
  t.W(566, 10);
  t.W(576, 640);
  t.W(578, 480);
  t.W(580, 5);
  t.W(582, 6);
  auto S = [&](int i) { return e.vars.S[static_cast<size_t>(i)]; };
  EXPECT_EQ(S(803), 0);
  EXPECT_EQ(S(184), kWindowX);
  EXPECT_EQ(S(190), test::kCharsPerLine);
  EXPECT_EQ(e.window.frame.width, kWindowWidth);

  buildWindowMode(e, 1);
  EXPECT_EQ(S(803), 1);
  EXPECT_EQ((std::vector<int>{S(184), S(185), S(186), S(187), S(188), S(189), S(190), S(191),
                              S(192), S(193)}),
            (std::vector<int>{0, 0, 5, 6, 640, 480, 30, 10, 20, 40}));
  int width = 0;
  e.platform.softImages.Size(e.window.textLayer.softImage, &width, nullptr);
  EXPECT_EQ(width, 640) << "the text layer is made at the text area's size";

  t.B(523, 1);  // characters and lines from the text area
  buildWindowMode(e, 0);
  EXPECT_EQ(S(190), 600 / test::kFontSize - 1);
  EXPECT_EQ(S(191), (160 - 10) / test::kLineHeight);
  buildWindowMode(e, 7);
  EXPECT_EQ(S(803), 0) << "there is no mode 7";
}

// A new game fills the layout from the configuration; a grid derived from the text area
// stays derived, since the window of mode 0 is not built again.
TEST(WindowModes, ANewGameKeepsTheDerivedGrid) {
  TextTestEngine t(WindowPictures());
  Engine &e = t.e();
  t.B(523, 1);
  t.W(532, 0);
  t.W(534, 0);
  NewGameState(e);
  EXPECT_EQ(e.vars.S[190], 600 / test::kFontSize - 1);
  EXPECT_EQ(e.vars.S[191], (160 - 10) / test::kLineHeight);
}

// CHG_TW stores its picture and layout, then asks for mode 2; in mode 2 already, the mode
// does not change, so the picture and the text layer stay.
TEST(WindowModes, ChangingThePictureTwiceInMode2) {
  TextTestEngine t(WindowPictures());
  Engine &e = t.e();
  SetWindowPicture(e, "TW_A");
  e.vars.S[184] = 50;
  buildWindowMode(e, 2);
  EXPECT_EQ(e.window.frame.width, 100);
  EXPECT_EQ(e.vars.S[192], test::kFontSize);
  const int layer = e.window.textLayer.softImage;

  SetWindowPicture(e, "TW_B");
  e.vars.S[184] = 70;
  buildWindowMode(e, 2);
  EXPECT_EQ(e.window.frame.width, 100) << "the old picture stays";
  EXPECT_EQ(e.window.textLayer.softImage, layer);
  EXPECT_EQ(e.vars.S[184], 70) << "the new layout values are kept";
  EXPECT_EQ(e.window.changedPictureName, "TW_B");

  buildWindowMode(e, 0);
  buildWindowMode(e, 2);
  EXPECT_EQ(e.window.frame.width, 200) << "a new change of mode loads the new picture";
}

TEST(WindowModes, AMissingPictureKeepsTheConfiguredSize) {
  TextTestEngine t;
  t.W(536, 321);
  t.W(538, 123);
  t.SetUpWindow();
  EXPECT_EQ(t.e().window.frame.width, 321);
  EXPECT_EQ(t.e().window.frame.height, 123);
}

TEST(WindowModes, ASolidWindowTakesThePlayersColourAndKeepsItsShape) {
  TextTestEngine t({{"sys_tw", Solid(10, 10, 0x80FF0000)}});
  Engine &e = t.e();
  e.vars.G[PS_WINDOW_SOLID] = 1;
  e.vars.G[PS_WINDOW_RED] = 0x11;
  e.vars.G[PS_WINDOW_GREEN] = 0x22;
  e.vars.G[PS_WINDOW_BLUE] = 0x33;
  ResetMessageWindowMode(e);
  EXPECT_EQ(e.platform.softImages.Get(e.window.frame.softImage)->Pixel(3, 3), 0x80112233u);
  EXPECT_EQ(e.platform.graphs.Get(e.window.frame.graph)->image.Pixel(3, 3), 0x80112233u);
}

TEST(WindowDrawing, TheWindowFadesInAndOut) {
  TextTestEngine t(WindowPictures());
  Engine &e = t.e();
  WindowFadeIn(e, 1000);  // 1000 / 60 Hz: 16 frames of 65535 / 16
  EXPECT_TRUE(IsWindowFading(e));
  std::vector<int> red;
  for (int frame = 0; frame < 16; ++frame) {
    EXPECT_EQ(e.vars.S[S_WINDOW_SETTING], 0) << "not shown until the fade ends";
    t.DrawWindow();
    red.push_back(static_cast<int>(t.Pixel(kWindowX, kWindowY) >> 16 & 0xFF));
  }
  EXPECT_EQ(red.front(), 4095 * 255 >> 16);
  EXPECT_EQ(red[7], 8 * 4095 * 255 >> 16);
  EXPECT_EQ(red.back(), 255);
  EXPECT_EQ(e.vars.S[S_WINDOW_SETTING], 1);
  EXPECT_FALSE(IsWindowFading(e));

  WindowFadeOut(e, 1000);
  EXPECT_EQ(e.vars.S[S_WINDOW_SETTING], 0) << "hidden at once, then faded";
  t.DrawWindow();
  EXPECT_EQ(t.Pixel(kWindowX, kWindowY) >> 16 & 0xFF, (65535 - 4095) * 255u >> 16);
  for (int frame = 1; frame < 16; ++frame) t.DrawWindow();
  t.DrawWindow();
  EXPECT_EQ(t.Pixel(kWindowX, kWindowY), 0xFF000000u) << "nothing is drawn once hidden";
}

TEST(WindowDrawing, ShortFadesAndSkippingShowAtOnce) {
  struct Case {
    int timeMs;
    bool skipping;
  };
  for (const Case &c : {Case{0, false}, Case{30, false}, Case{1000, true}}) {
    TextTestEngine t(WindowPictures());
    Engine &e = t.e();
    e.core.SkipMode = c.skipping;
    WindowFadeIn(e, c.timeMs);
    EXPECT_EQ(e.vars.S[S_WINDOW_SETTING], 1) << c.timeMs;
    EXPECT_FALSE(IsWindowFading(e)) << c.timeMs;
    WindowFadeOut(e, c.timeMs);
    EXPECT_EQ(e.vars.S[S_WINDOW_SETTING], 0) << c.timeMs;
    EXPECT_EQ(e.window.fade.value, 0) << c.timeMs;
  }
  TextTestEngine t(WindowPictures());
  Engine &e = t.e();
  e.window.fade.value = 1234;
  WindowFadeOut(e, 1000);
  EXPECT_FALSE(IsWindowFading(e)) << "closing a hidden window does nothing";
  EXPECT_EQ(e.window.fade.value, 1234);
  e.vars.S[S_REFRESH_RATE] = 0;
  WindowFadeIn(e, 1000);
  EXPECT_EQ(e.window.fade.framesLeft, 1000 / 60) << "a display without a rate counts as 60 Hz";
}

TEST(WindowDrawing, TextAndNameBoxStandWhereTheLayoutSays) {
  TextTestEngine t({{"sys_np", Solid(200, 40, 0xFF0000FF)}});
  Engine &e = t.e();
  t.B(525, 1);  // centred names
  t.SetUpWindow();
  setSpeakerName(e, "AB", 0xFF00FF00);
  const Image &name = *e.platform.softImages.Get(e.window.nameText.softImage);
  const int start = 200 / 2 - 2 * test::kFontSize / 4 - test::kFontSize / 2;  // 84
  EXPECT_EQ(name.Pixel(start, 0), 0xFF00FF00u);
  EXPECT_EQ(name.Pixel(start - 1, 0), 0u);

  SetMessageSpeedLevel(e, 0);
  t.Show(std::string(kKan), 0xFFFFFF00);
  t.DrawWindow();
  const int textLeft = kWindowX + kTextX, textTop = kWindowY + kTextY + 12;
  EXPECT_EQ(t.Pixel(textLeft, textTop), 0xFFFFFF00u);
  EXPECT_EQ(t.Pixel(textLeft + test::kCellWidth, textTop), 0xFF000000u);
  EXPECT_EQ(t.Pixel(kWindowX, kWindowY - 40), 0xFF0000FFu) << "the box above the window";
  EXPECT_EQ(t.Pixel(kWindowX + start, kWindowY - 40), 0xFF00FF00u) << "the name in it";

  e.vars.G[PS_WINDOW_OPACITY] = 0;
  t.DrawWindow();
  EXPECT_EQ(t.Pixel(kWindowX, kWindowY - 40), 0xFF000000u) << "the box is as opaque as the window";
  EXPECT_EQ(t.Pixel(textLeft, textTop), 0xFFFFFF00u) << "the text is not";
}

TEST(WindowDrawing, TheClickMarkShowsEachFrameForItsPeriod) {
  Image strip = Image::Make32(32, 8);
  const uint32_t colours[4] = {0xFF110000, 0xFF220000, 0xFF330000, 0xFF440000};
  for (int x = 0; x < 32; ++x)
    for (int y = 0; y < 8; ++y) strip.SetPixel(x, y, colours[x / 8]);
  TextTestEngine t({{"sys_clickw", strip}});
  Engine &e = t.e();
  t.B(589, 4);
  t.B(590, 8);
  t.W(616, 500);
  t.W(618, 100);
  e.core.WaitState = WS_CLICK_TEXT;
  const int x = kWindowX + 500, y = kWindowY + 100;
  for (int frame = 0; frame < 40; ++frame) {
    e.platform.renderer.Clear();
    drawClickMark(e);
    ASSERT_EQ(t.Pixel(x, y), colours[frame / 8 % 4]) << frame;
    ASSERT_EQ(t.Pixel(x + 8, y), 0xFF000000u) << "one frame of the strip";
  }
  struct Hidden {
    const char *why;
    int wait, screen;
    bool skipping;
  };
  for (const Hidden &h : {Hidden{"no wait", WS_RUN, SS_NONE, false},
                          Hidden{"a system screen", WS_CLICK, SS_BACKLOG_WINDOW, false},
                          Hidden{"skipping", WS_CLICK, SS_NONE, true}}) {
    e.core.WaitState = h.wait;
    e.core.SystemScreen = h.screen;
    e.core.SkipMode = h.skipping;
    e.platform.renderer.Clear();
    drawClickMark(e);
    EXPECT_EQ(t.Pixel(x, y), 0xFF000000u) << h.why;
  }
}

TEST(WindowDrawing, InOtherModesTheMarkFollowsTheText) {
  TextTestEngine t({{"sys_clickw", Solid(8, 8, kRed)}});
  Engine &e = t.e();
  t.B(589, 1);
  t.B(590, 1);
  t.W(560, test::kFontSize);
  t.W(562, test::kLineHeight);
  t.W(564, 20);
  buildWindowMode(e, 1);
  SetMessageSpeedLevel(e, 0);
  t.ShowWhole(std::string(kKan));
  t.ShowWhole(std::string(kKan));
  e.core.WaitState = WS_CLICK_TEXT;
  drawClickMark(e);
  EXPECT_EQ(t.Pixel(0, 2 * test::kLineHeight + 12), kRed) << "below the last line, at x 0";
}

TEST(WindowPictures, TheDefaultChoicePicture) {
  TextTestEngine t;
  Engine &e = t.e();
  const Image &grey = *e.platform.softImages.Get(e.window.choicePicture);
  ASSERT_EQ(grey.width, 500);
  ASSERT_EQ(grey.height, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 500; ++x) ASSERT_EQ(grey.Pixel(x, y), 0x80404040u) << x << "," << y;

  // Parts of 3 x 3 cells of 16, each cell its own colour, the inside block another.
  Image parts = Image::Make32(48, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x)
      parts.SetPixel(x, y, 0xFF000000u | static_cast<uint32_t>(x / 16 + 3 * (y / 16)) << 4);
  for (int y = 8; y < 24; ++y)
    for (int x = 8; x < 24; ++x) parts.SetPixel(x, y, 0xFFFFFFFF);
  TextTestEngine withParts({{"win_parts", parts}});
  const Image &built = *withParts.e().platform.softImages.Get(withParts.e().window.choicePicture);
  auto cell = [](int column, int row) {
    return 0xFF000000u | static_cast<uint32_t>(column + 3 * row) << 4;
  };
  EXPECT_EQ(built.Pixel(0, 0), cell(0, 0));
  EXPECT_EQ(built.Pixel(499, 0), cell(2, 0));
  EXPECT_EQ(built.Pixel(0, 39), cell(0, 2));
  EXPECT_EQ(built.Pixel(499, 39), cell(2, 2));
  EXPECT_EQ(built.Pixel(250, 0), cell(1, 0));
  EXPECT_EQ(built.Pixel(250, 39), cell(1, 2));
  EXPECT_EQ(built.Pixel(0, 20), cell(0, 1));
  EXPECT_EQ(built.Pixel(499, 20), cell(2, 1));
  EXPECT_EQ(built.Pixel(250, 20), 0xFFFFFFFFu) << "the inside";
}

TEST(WindowPictures, TheGamesChoicePicturesWin) {
  TextTestEngine t({{"sys_sel", Solid(300, 30, kRed)}, {"sys_sel2", Solid(300, 30, 0xFF00FF00)}});
  Engine &e = t.e();
  EXPECT_EQ(e.platform.softImages.Get(e.window.choicePicture)->width, 300);
  EXPECT_NE(e.window.choiceHoverPicture, -1);
}

// After every graph was dropped (a lost drawing device, a script reset), the window's
// pictures and the backlog's scroll bar come back from their soft images.
TEST(WindowPictures, GraphsComeBackAfterEveryGraphWasDropped) {
  TextTestEngine t({{"sys_bl_bar", Solid(12, 200, kRed)}});
  Engine &e = t.e();
  e.platform.graphs.DeleteAll();
  RestoreWindowGraphs(e);
  const Graph *bar = e.platform.graphs.Get(e.backlog.parts[0].graph);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->image.Pixel(5, 100), kRed);
  EXPECT_NE(e.platform.graphs.Get(e.window.textLayer.graph), nullptr);
}

}  // namespace
}  // namespace hotaru
