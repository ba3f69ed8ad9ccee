// The quick buttons: which the pointer may hover (by the game's save control and state),
// their growth, and the system commands behind them.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "base/config_table.h"
#include "panel/panel.h"
#include "save/save_state.h"
#include "support/temp_dir.h"
#include "system/system.h"
#include "system/system_commands.h"
#include "text/message_text.h"
#include "text/message_window.h"
#include "text_test_engine.h"

namespace hotaru {
namespace {

using test::Solid;
using test::TempDir;
using test::TextTestEngine;

constexpr uint32_t kNormal = 0xFF0000FF;
constexpr uint32_t kHover = 0xFF00FF00;
constexpr int kSide = 10;

// Buttons 1, 2, 4-8 exist (3 does not), each a square of kSide at (10 + 20 (n - 1), 10)
// inside the window.
class QuickButtonTest : public ::testing::Test {
 protected:
  QuickButtonTest() : t(Pictures()) {
    for (int n = 1; n <= kQuickButtons; ++n) {
      t.W(624 + 4 * (n - 1), 10 + 20 * (n - 1));
      t.W(626 + 4 * (n - 1), 10);
    }
    e().vars.S[S_WINDOW_SETTING] = 1;
    e().vars.S[S_GAME_RUNNING] = 1;
  }
  static TextTestEngine::Pictures Pictures() {
    TextTestEngine::Pictures pictures;
    for (int n : {1, 2, 4, 5, 6, 7, 8}) {
      char name[16];
      std::snprintf(name, sizeof name, "SYS_QB%02dA", n);
      pictures.push_back({name, Solid(kSide, kSide, kNormal)});
      std::snprintf(name, sizeof name, "SYS_QB%02dB", n);
      pictures.push_back({name, Solid(kSide, kSide, kHover)});
    }
    return pictures;
  }
  Engine &e() { return t.e(); }
  int ScreenX(int n) { return test::kWindowX + 10 + 20 * (n - 1); }
  int ScreenY() { return test::kWindowY + 10; }
  // The button hovered with the pointer in the middle of button n.
  int HoverOver(int n) {
    e().core.MouseX = ScreenX(n) + kSide / 2;
    e().core.MouseY = ScreenY() + kSide / 2;
    updateQuickButtons(e());
    return e().window.hoveredButton;
  }

  TextTestEngine t;
};

TEST_F(QuickButtonTest, SaveAndLoadButtonsFollowTheSaveControlAndTheGame) {
  struct Case {
    int saveControl, game;
    bool save, load;  // buttons 5 and 7, buttons 6 and 8
  };
  const Case cases[] = {
      {0, 1, true, true},  {1, 1, true, false}, {2, 1, false, false},
      {0, 2, false, true}, {0, 0, false, true}, {3, 1, true, false},
  };
  for (const Case &c : cases) {
    e().vars.S[S_SAVE_CONTROL] = c.saveControl;
    e().vars.S[S_GAME_RUNNING] = c.game;
    for (int n : {5, 7})
      EXPECT_EQ(HoverOver(n), c.save ? n : 0) << "S0 " << c.saveControl << " S1 " << c.game;
    for (int n : {6, 8})
      EXPECT_EQ(HoverOver(n), c.load ? n : 0) << "S0 " << c.saveControl << " S1 " << c.game;
  }
}

TEST_F(QuickButtonTest, WhenNoButtonIsHovered) {
  EXPECT_EQ(HoverOver(2), 2);
  EXPECT_EQ(e().window.buttons[1].state, kButtonHover);
  EXPECT_EQ(HoverOver(3), 0) << "a button without its picture is absent";
  EXPECT_EQ(e().window.buttons[2].state, kButtonAbsent);
  EXPECT_EQ(e().window.buttons[1].state, kButtonNormal);

  e().vars.S[S_CLICK_LOCK] = 5;
  EXPECT_EQ(HoverOver(2), 0) << "forced auto mode";
  e().vars.S[S_CLICK_LOCK] = 0;
  e().core.EffectState = 2;
  EXPECT_EQ(HoverOver(2), 0) << "a transition";
  e().core.EffectState = 0;
  e().core.GameMode = GM_TITLE;
  EXPECT_EQ(HoverOver(2), 0);
  e().core.GameMode = GM_CHOICE;
  EXPECT_EQ(HoverOver(2), 2);

  e().vars.G[PS_SKIP_MODE] = 0;
  e().vars.S[S_LINE_READ] = 0;
  EXPECT_EQ(HoverOver(1), 0) << "nothing to skip";
  e().vars.S[S_LINE_READ] = 1;
  EXPECT_EQ(HoverOver(1), 1);
  e().vars.S[S_LINE_READ] = 0;
  e().vars.G[PS_SKIP_MODE] = 1;
  EXPECT_EQ(HoverOver(1), 1);

  e().core.SystemScreen = SS_CONFIG;
  e().window.hoveredButton = 4;
  updateQuickButtons(e());
  EXPECT_EQ(e().window.hoveredButton, 4) << "not while a screen above the window is open";
}

TEST_F(QuickButtonTest, SkipAndAutoShowPressed) {
  e().core.MouseX = 0;
  e().core.SkipMode = true;
  e().core.AutoMode = true;
  updateQuickButtons(e());
  EXPECT_EQ(e().window.buttons[0].state, kButtonPressed);
  EXPECT_EQ(e().window.buttons[3].state, kButtonPressed);
  e().core.SkipMode = false;
  e().window.skipRequest = true;
  updateQuickButtons(e());
  EXPECT_EQ(e().window.buttons[0].state, kButtonPressed) << "a skip asked for";
}

TEST_F(QuickButtonTest, AHoveredButtonGrowsAboutItsCentre) {
  t.B(622, 30);
  HoverOver(2);
  std::vector<int> growth;
  for (int frame = 0; frame < 4; ++frame) {
    t.DrawWindow();
    growth.push_back(e().window.buttons[1].growth);
  }
  EXPECT_EQ(growth, (std::vector<int>{10, 20, 30, 30}));
  // 10 x (30 + 100) / 200 = 6 each side of the centre: one pixel beyond the square.
  EXPECT_EQ(t.Pixel(ScreenX(2) - 1, ScreenY() - 1), kHover);
  EXPECT_EQ(t.Pixel(ScreenX(2) - 2, ScreenY() - 2), 0xFF000000u);
  EXPECT_EQ(t.Pixel(ScreenX(4), ScreenY()), kNormal) << "the others at their size";
  EXPECT_EQ(t.Pixel(ScreenX(4) - 1, ScreenY()), 0xFF000000u);
  HoverOver(5);
  t.DrawWindow();
  EXPECT_EQ(e().window.buttons[1].growth, 25);
}

TEST_F(QuickButtonTest, AClickRunsTheHoveredButtonWhileTheWindowShows) {
  HoverOver(4);
  e().vars.S[S_WINDOW_SETTING] = 0;
  EXPECT_FALSE(clickQuickButton(e()));
  e().vars.S[S_WINDOW_SETTING] = 1;
  e().core.EffectState = 1;
  EXPECT_FALSE(clickQuickButton(e())) << "a movie or a shake";
  e().core.EffectState = 0;
  EXPECT_TRUE(clickQuickButton(e()));
  EXPECT_TRUE(e().core.AutoMode);
  HoverOver(3);
  EXPECT_FALSE(clickQuickButton(e()));
}

TEST_F(QuickButtonTest, TheSkipToggleByTheSkipMode) {
  struct Case {
    int mode;
    bool read, skipping, request;
    bool skippingAfter, requestAfter;
  };
  const Case cases[] = {
      {0, true, false, true, true, false},   {0, true, true, false, false, false},
      {0, false, false, true, false, false}, {1, true, false, false, true, true},
      {1, true, true, true, false, false},   {1, false, false, false, false, true},
      {1, false, false, true, false, false}, {2, false, false, true, true, false},
      {2, true, true, false, false, false},
  };
  for (const Case &c : cases) {
    e().vars.G[PS_SKIP_MODE] = c.mode;
    e().vars.S[S_LINE_READ] = c.read ? 1 : 0;
    e().core.SkipMode = c.skipping;
    e().core.AutoMode = true;
    e().window.skipRequest = c.request;
    RunSystemCommand(e(), 1);
    EXPECT_EQ(e().core.SkipMode, c.skippingAfter) << "mode " << c.mode << " read " << c.read;
    EXPECT_EQ(SkipRequested(e()), c.requestAfter) << "mode " << c.mode << " read " << c.read;
    EXPECT_FALSE(e().core.AutoMode);
  }
}

TEST_F(QuickButtonTest, AutoModeByTheButton) {
  e().vars.G[PS_AUTO_SPEED] = 127;
  e().core.SkipMode = true;
  e().core.WaitState = WS_CLICK_TEXT;
  RunSystemCommand(e(), 4);
  EXPECT_TRUE(e().core.AutoMode);
  EXPECT_FALSE(e().core.SkipMode);
  EXPECT_EQ(e().message.autoWait, (255 - 127) / 16 + 1);
  EXPECT_EQ(e().core.AutoCountdown, (10 / 15 + 5) * (9 + 1)) << "the wait under way counts";
  RunSystemCommand(e(), 4);
  EXPECT_FALSE(e().core.AutoMode);
}

TEST_F(QuickButtonTest, CommandsThatOpenOrAsk) {
  TempDir saves;
  e().saves.folder = saves.str();
  e().settings.config[ConfigOffset("save_screen", "quick_save_page")] = 1;
  e().vars.S[S_GAME_RUNNING] = 1;
  RunSystemCommand(e(), 5);
  EXPECT_TRUE(std::filesystem::exists(saves / "save01.sav"));
  EXPECT_EQ(e().panel.kind, kConfirmSaved) << "the notice that it was saved";
  CloseConfirmPanel(e());
  e().saves.folder = (saves / "missing").string();
  RunSystemCommand(e(), 5);
  EXPECT_EQ(e().panel.kind, kConfirmNotice) << "a save not written is never shown saved";
  CloseConfirmPanel(e());
  e().vars.S[S_SAVE_CONTROL] = 1;
  RunSystemCommand(e(), 5);
  RunSystemCommand(e(), 7);
  EXPECT_EQ(e().panel.kind, 0);
  EXPECT_EQ(e().core.SystemScreen, SS_NONE) << "SAVECTRL 1 keeps the save screen shut";
  RunSystemCommand(e(), 13);
  EXPECT_EQ(e().panel.kind, kConfirmExit);
  CloseConfirmPanel(e());
  e().vars.S[S_GAME_RUNNING] = 2;
  RunSystemCommand(e(), 15);
  EXPECT_EQ(e().panel.kind, kConfirmEndRecollection) << "a replayed scene asks to end it";
  CloseConfirmPanel(e());

  RunSystemCommand(e(), 2);
  EXPECT_EQ(e().core.SystemScreen, SS_WINDOW_HIDDEN);
  EXPECT_TRUE(IsWindowFading(e()));
  RunSystemCommand(e(), 9);
  EXPECT_EQ(e().core.SystemScreen, SS_WINDOW_HIDDEN) << "nothing while a screen is open";
  ShowMessageWindow(e());
  e().core.SystemScreen = SS_NONE;

  RunSystemCommand(e(), 16);
  EXPECT_EQ(e().core.SystemScreen, SS_NONE) << "no panic picture to show";
}

}  // namespace
}  // namespace hotaru
