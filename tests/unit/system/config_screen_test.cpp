// The configuration screen: slider geometry, arrows held down, the text-speed class, the
// font page's shape, and what cancelling puts back.

#include "system/config_screen.h"
#include "base/config_table.h"
#include "text/message_page.h"
#include "unit/system/system_fixture.h"

namespace hotaru::test {
namespace {

using namespace config_control;

// The expected values fit (x - left - knob / 2) * 255 / (right - left - knob), held between 0 and
// 255. With a knob of 16 the travel is 240, so x 228 gives 120 * 255 / 240 = 127.5, cut to 127.
// Half a knob is lost at each end, which is why 108 is already 0 and 348 already 255.
TEST(SliderValue, PointerAcrossTheSlider) {
  struct Case {
    int x, left, right, knob, value;
  };
  const Case cases[] = {
      {108, 100, 356, 16, 0}, {348, 100, 356, 16, 255}, {228, 100, 356, 16, 127},
      {50, 100, 356, 16, 0},  {400, 100, 356, 16, 255}, {109, 100, 356, 16, 1},
      {110, 100, 116, 16, 0},  // as wide as its knob: no travel, no division by zero
      {110, 100, 115, 16, 0},  // narrower than its knob
  };
  for (const Case &c : cases)
    EXPECT_EQ(SliderValue(c.x, c.left, c.right, c.knob), c.value) << c.x << " " << c.right;
}

TEST(TextSpeedClass, FromTheSpeedSliderOrTheAtOnceSwitch) {
  HeadlessEngine game;
  Engine &e = game.e();
  e.settings.configRects[kTextSpeed] = {10, 10, 200, 30, true};
  // Speed and class at the edges of bands 52 wide: 51 still gives class 1, 52 gives class 2, and
  // 52 * 4 = 208 begins the top band, whose class is 0 rather than 5.
  const std::pair<int, int> cases[] = {{0, 1}, {51, 1}, {52, 2}, {207, 4}, {208, 0}, {255, 0}};
  for (const auto &[speed, level] : cases) {
    e.vars.G[PS_TEXT_SPEED] = speed;
    EXPECT_EQ(TextSpeedClass(e), level) << speed;
  }
  // Without a valid slider rectangle the stored speed, still 255 from the loop, no longer counts:
  // the switch alone decides between class 2 and class 0.
  e.settings.configRects[kTextSpeed].valid = false;
  e.vars.G[PS_TEXT_AT_ONCE] = 0;
  EXPECT_EQ(TextSpeedClass(e), 2);
  e.vars.G[PS_TEXT_AT_ONCE] = 1;
  EXPECT_EQ(TextSpeedClass(e), 0);
}

TEST(FontPage, ColumnsOfSixteenAndPagesOfFortyEight) {
  struct Case {
    int names, columns, rows, pages;
  };
  // Once a second column is needed the rows stay at 16, so 20 names give 2 columns of 16, not of
  // 10. No names still make one column and one page; 60 names pass the 48 of a full page and need
  // a second.
  const Case cases[] = {{0, 1, 0, 1}, {5, 1, 5, 1}, {16, 1, 16, 1}, {20, 2, 16, 1}, {60, 3, 16, 2}};
  for (const Case &c : cases) {
    const FontPageShape shape = FontPageLayout(c.names);
    EXPECT_EQ(shape.columns, c.columns) << c.names;
    EXPECT_EQ(shape.rows, c.rows) << c.names;
    EXPECT_EQ(shape.pages, c.pages) << c.names;
  }
}

class ConfigTest : public SystemTest {
 protected:
  void SetUp() override {
    Install({{"sys_cfg1", Solid(640, 480, 0xFF101010)},
             {"sys_cfg2", Solid(640, 480, 0xFF808080)},
             {"sys_cfg3", Solid(16, 16, 0xFFFFFFFF)}});
    Control(kMasterVolume, 100, 50, 356, 66);
    Control(kCancel, 500, 400, 560, 430);
    Control(kKeep, 400, 400, 460, 430);
    Control(kScreenModeFirst + 1, 10, 10, 40, 30);
  }
  // Sets the held button as well as sending the click, because ConfigFrame is passed no button and
  // must find it still down for drags and held arrows.
  void Press(int x, int y) {
    PointAt(x, y);
    e().core.MouseButtons = kMouseLeft;
    ConfigClick(e(), kMouseLeft);
  }
  void Hold(int frames) {
    for (int i = 0; i < frames; ++i) ConfigFrame(e());
  }
  // Sends no event; the next ConfigFrame has to notice that the button is up.
  void Release() { e().core.MouseButtons = 0; }
};

TEST_F(ConfigTest, DraggingTheMasterVolumeFollowsThePointer) {
  OpenConfigScreen(e());
  ASSERT_EQ(e().core.SystemScreen, SS_CONFIG);
  Press(228, 55);
  EXPECT_EQ(e().vars.G[PS_MASTER_VOLUME], 127);
  PointAt(348, 55);
  Hold(1);
  EXPECT_EQ(e().vars.G[PS_MASTER_VOLUME], 255);
  Release();
  PointAt(108, 55);
  Hold(1);
  EXPECT_EQ(e().vars.G[PS_MASTER_VOLUME], 255) << "a slider follows only while held";
}

TEST_F(ConfigTest, AHeldRightArrowRaisesTheSliderEveryFrame) {
  Config16(ConfigOffset("config_screen", "arrow_width"), 12);
  Config16(ConfigOffset("config_screen", "arrow_height"), 16);
  // Arrow positions count from the slider's left edge at 100: with a width of 12 the left arrow
  // covers x 86 to 97 and the right one 358 to 369, both outside the slider itself.
  Config16(ConfigOffset("config_screen", "left_arrow_x"), -14);
  Config16(ConfigOffset("config_screen", "right_arrow_x"), 258);
  e().vars.G[PS_MASTER_VOLUME] = 200;
  OpenConfigScreen(e());
  EXPECT_EQ(e().system.config.type[kMasterVolume], 2);
  Press(100 + 260, 55);
  // The press already adds a step of 16 and each held frame adds another: 200, 216, 232, 248, then
  // 264 is cut to 255.
  EXPECT_EQ(e().vars.G[PS_MASTER_VOLUME], 216);
  Hold(2);
  EXPECT_EQ(e().vars.G[PS_MASTER_VOLUME], 248);
  Hold(3);
  EXPECT_EQ(e().vars.G[PS_MASTER_VOLUME], 255) << "not above 255";
  Release();
  Press(100 - 10, 55);
  EXPECT_EQ(e().vars.G[PS_MASTER_VOLUME], 239) << "the left arrow lowers it";
}

TEST_F(ConfigTest, CancelPutsBackWhatTheScreenChanged) {
  auto &g = e().vars.G;
  g[PS_MASTER_VOLUME] = 100;
  g[PS_SOUND_IN_BACKGROUND] = 1;
  OpenConfigScreen(e());
  Press(348, 55);
  Release();
  // Written straight to the variable with no control involved, so cancelling has to restore it
  // from the value it had when the screen opened.
  g[PS_SOUND_IN_BACKGROUND] = 0;
  g[PS_SKIP_AFTER_CHOICE] = 1;  // not the screen's to put back
  EXPECT_EQ(g[PS_MASTER_VOLUME], 255);
  Press(510, 410);
  EXPECT_EQ(e().core.SystemScreen, SS_NONE);
  EXPECT_EQ(g[PS_MASTER_VOLUME], 100);
  EXPECT_EQ(g[PS_SOUND_IN_BACKGROUND], 1);
  EXPECT_EQ(g[PS_SKIP_AFTER_CHOICE], 1);
  const EngineSettings &s = e().settings;
  // The default of -1 is neither 0 nor 1, so a value that was never written fails the check.
  EXPECT_EQ(game.platform().registry.ReadInt(s.GameRegistryKey(), s.registrySectionName,
                                             "SOUND_GLOBAL", -1),
            1)
      << "the registry gets the value put back";
}

TEST_F(ConfigTest, KeepingWritesTheSettingsAndTheTextSpeedClass) {
  // SetUp gives the speed slider no rectangle, and without a valid one TextSpeedClass would ignore
  // the speed set below.
  Control(kTextSpeed, 100, 100, 356, 116);
  OpenConfigScreen(e());
  Press(348, 108);
  Release();
  EXPECT_EQ(e().vars.G[PS_TEXT_SPEED], 255);
  Press(410, 410);
  EXPECT_EQ(e().core.SystemScreen, SS_NONE);
  EXPECT_EQ(e().vars.G[PS_TEXT_SPEED], 255);
  EXPECT_EQ(e().message.speed, 0) << "the fastest speed shows text at once";
}

}  // namespace
}  // namespace hotaru::test
