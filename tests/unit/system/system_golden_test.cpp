// The system menus, the panel, the configuration screen and its font page as the player sees
// them, compared pixel for pixel with tests/golden/ (rewritten only by tests/update-golden).

#include <filesystem>

#include "base/config_table.h"
#include "core/frame_composition.h"
#include "platform/png_file.h"
#include "support/golden.h"
#include "system/config_screen.h"
#include "text/fonts.h"
#include "unit/system/system_fixture.h"

namespace hotaru::test {
namespace {

using namespace config_control;

// "IPAゴシック"
constexpr const char *kIpaGothic = "\x49\x50\x41\x83\x53\x83\x56\x83\x62\x83\x4E";

// A screen of three looks: controls drawn as frames in the normal look, filled in the
// selected look, and filled in another colour in the hovered look.
Image ScreenLook(const std::vector<ConfigRect> &controls, uint32_t background, uint32_t fill) {
  Image image = Solid(640, 480, background);
  for (const ConfigRect &r : controls)
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const bool edge = x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1;
        if (edge || fill != background) image.SetPixel(x, y, edge ? 0xFFE0D080 : fill);
      }
  return image;
}

class SystemGolden : public SystemTest {
 protected:
  void SetUp() override {
    const std::vector<std::pair<int, ConfigRect>> controls = {
        {0, {40, 40, 100, 70, true}},
        {1, {110, 40, 170, 70, true}},
        {2, {180, 40, 240, 70, true}},
        {14, {40, 100, 80, 130, true}},
        {15, {90, 100, 130, 130, true}},
        {16, {140, 100, 180, 130, true}},
        {19, {300, 40, 340, 70, true}},
        {20, {300, 90, 340, 120, true}},
        {kMasterVolume, {360, 40, 616, 64, true}},
        {kMasterVolume + 1, {360, 90, 616, 114, true}},
        {kTextSpeed, {360, 140, 616, 164, true}},
        {kTextSample, {40, 300, 600, 360, true}},
        {kKeep, {400, 420, 480, 460, true}},
        {kCancel, {500, 420, 580, 460, true}},
        {kFontPage, {40, 420, 120, 460, true}}};
    std::vector<ConfigRect> rects;
    for (const auto &[n, r] : controls) rects.push_back(r);
    Install({{"sys_cfg1", ScreenLook(rects, 0xFF182040, 0xFF182040)},
             {"sys_cfg2", ScreenLook(rects, 0xFF182040, 0xFFC09030)},
             {"sys_cfg3", Solid(16, 24, 0xFFF0F0F0)},
             {"sys_cfg4", ScreenLook(rects, 0xFF182040, 0xFF4060C0)}});
    for (const auto &[n, r] : controls) e().settings.configRects[static_cast<size_t>(n)] = r;
    e().settings.fontName = kIpaGothic;
    e().settings.messageFontSize = 16;
    Config16(ConfigOffset("message_window", "pitch_x"), 16);
    e().settings.textColours[0] = 0xFFFFFFFF;
    CreateTextBuffers(e());
    chooseFont(e());
    BuildSmallFont(e());
    GameState(e(), S_LINE_READ) = 1;
    e().vars.G[PS_MASTER_VOLUME] = 200;
    e().vars.G[PS_BGM_VOLUME] = 64;
    e().vars.G[PS_TEXT_SPEED] = 128;
  }

  void Expect(const std::string &golden) {
    composeFrame(e());
    const std::string shot = (dir / (golden + ".png")).string();
    ASSERT_TRUE(WritePng(shot, e().platform.renderer.BackBuffer()));
    EXPECT_EQ(CompareWithGolden(golden, shot), "") << golden;
  }
};

TEST_F(SystemGolden, PopUpWithAGreyedItemAndTheHoveredOne) {
  GameState(e(), S_LINE_READ) = 0;  // "スキップ" is greyed on unread text
  PointAt(200, 150);
  OpenSystemMenu(e(), 1);
  PointAt(210, 150 + 20 * 3 + 5);
  UpdateSystemMenu(e());
  Expect("system_pop_up");
}

TEST_F(SystemGolden, TopBarWithTheHoveredItem) {
  e().settings.ScreenMode = kScreenFull;
  PointAt(130, 10);
  UpdateSystemMenu(e());
  UpdateSystemMenu(e());
  Expect("system_top_bar");
}

TEST_F(SystemGolden, YesNoPanelWithYesHovered) {
  OpenConfirmPanel(e(), kConfirmExit);
  const ConfirmPanel &p = e().panel;
  PointAt(p.yesX + 4, p.yesY + 4);
  UpdatePanelHover(e());
  Expect("system_yes_no_panel");
}

TEST_F(SystemGolden, ConfigurationScreenWithItsLitControlsKnobsAndHover) {
  OpenConfigScreen(e());
  PointAt(120, 50);
  ConfigHover(e());
  Expect("system_config_screen");
}

TEST_F(SystemGolden, FontPageOfTwoColumns) {
  std::vector<std::string> names;
  for (int i = 0; i < 20; ++i) names.push_back("Font " + std::to_string(i + 1));
  names[3] = kIpaGothic;
  e().fonts.installed = names;
  OpenConfigScreen(e());
  PointAt(60, 440);
  ConfigClick(e(), kMouseLeft);
  ASSERT_TRUE(e().system.config.fontPage.open);
  const FontPage &page = e().system.config.fontPage;
  PointAt(page.x + 210, page.y + 32 + 20 * 2 + 5);  // the name in column 2, row 3
  ConfigHover(e());
  Expect("system_font_page");
}

}  // namespace
}  // namespace hotaru::test
