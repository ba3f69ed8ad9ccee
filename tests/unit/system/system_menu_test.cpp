// The engine's menus: the right-click pop-up, the top bar and the window menu bar, and the
// items the save control value S0 greys.

#include "base/window_menu.h"
#include "unit/system/system_fixture.h"

namespace hotaru::test {
namespace {

class MenuTest : public SystemTest {
 protected:
  std::vector<bool> Enabled() {
    const auto &flags = e().system.menu.enabled;
    return std::vector<bool>(flags.begin(), flags.end());
  }
  // A missing item is reported as a failure of its own; returning false alone would let an
  // EXPECT_FALSE pass for an item that does not exist.
  bool WindowItemEnabled(const char *name) {
    for (const MenuItem &item : e().platform.menu.Items())
      if (item.name == name) return item.enabled;
    ADD_FAILURE() << "no item";
    return false;
  }
};

TEST_F(MenuTest, SaveControlGreysThePopUpAndTheBar) {
  struct Case {
    int saveControl;
    std::vector<bool> popUp;  // 窓消 スキップ オート ログ Ｑセーブ Ｑロード
    std::vector<bool> bar;  // ゲーム終了 タイトルヘ セーブ ロード 設定 ウィンドウ
  };
  // Each step greys what the step before did and one thing more: 1 saving, 2 loading too, 3 the
  // settings too. The pop-up has no settings item, so 2 and 3 look the same there.
  const Case cases[] = {
      {0, {true, true, true, true, true, true}, {true, true, true, true, true, true}},
      {1, {true, true, true, true, false, true}, {true, true, false, true, true, true}},
      {2, {true, true, true, true, false, false}, {true, true, false, false, true, true}},
      {3, {true, true, true, true, false, false}, {true, true, false, false, false, true}},
  };
  // Unread text would grey "スキップ" by itself and hide what the save control does.
  GameState(e(), S_LINE_READ) = 1;
  for (const Case &c : cases) {
    GameState(e(), S_SAVE_CONTROL) = c.saveControl;
    OpenSystemMenu(e(), 1);
    EXPECT_EQ(Enabled(), c.popUp) << c.saveControl;
    OpenSystemMenu(e(), 2);
    EXPECT_EQ(Enabled(), c.bar) << c.saveControl;
  }
}

TEST_F(MenuTest, GreyedItemIsNeverHighlighted) {
  GameState(e(), S_SAVE_CONTROL) = 1;
  GameState(e(), S_LINE_READ) = 1;
  PointAt(100, 100);
  OpenSystemMenu(e(), 1);
  // A reference, so the place and the hovered item read below follow each update.
  const SystemMenu &menu = e().system.menu;
  PointAt(menu.x + 10, menu.y + 20 * 4 + 5);  // "Ｑセーブ"
  UpdateSystemMenu(e());
  // Hovered items count from 1 and 0 means none: the greyed fifth row gives 0, while the fourth
  // row below gives 4.
  EXPECT_EQ(menu.hovered, 0);
  PointAt(menu.x + 10, menu.y + 20 * 3 + 5);  // "ログ"
  UpdateSystemMenu(e());
  EXPECT_EQ(menu.hovered, 4);
}

TEST_F(MenuTest, SavingIsOfferedOnlyWhileAGameRuns) {
  // The value 2 still allows loading but not saving, unlike 1, which SetUp gives.
  GameState(e(), S_GAME_RUNNING) = 2;  // a recollection
  OpenSystemMenu(e(), 2);
  EXPECT_FALSE(Enabled()[2]);
  EXPECT_TRUE(Enabled()[3]);
}

TEST_F(MenuTest, PopUpStaysOnTheScreen) {
  PointAt(630, 470);
  OpenSystemMenu(e(), 1);
  const SystemMenu &menu = e().system.menu;
  // Opened at x 630 the 80-pixel menu would reach 710, so it is moved left to 560. Vertically,
  // rows of 20 and 2 extra pixels must end exactly at the bottom edge, 480.
  EXPECT_EQ(menu.x, 640 - 80);
  EXPECT_EQ(menu.y + 20 * menu.items + 2, 480);
}

TEST_F(MenuTest, RightClickFollowsThePlayersSetting) {
  e().vars.G[PS_RIGHT_CLICK] = 0;
  PointAt(100, 100);
  // The result tells whether the click was used. With the setting at 0 the first right click opens
  // the pop-up and the next one closes it.
  EXPECT_TRUE(ClickSystem(e(), kMouseRight));
  EXPECT_EQ(e().system.menu.kind, 1);
  EXPECT_TRUE(ClickSystem(e(), kMouseRight));
  EXPECT_EQ(e().system.menu.kind, 0) << "any click closes the pop-up";
  e().vars.G[PS_RIGHT_CLICK] = 3;
  EXPECT_TRUE(ClickSystem(e(), kMouseRight));
  EXPECT_EQ(e().core.SystemScreen, SS_CONFIG);
  GameState(e(), S_GAME_RUNNING) = 0;
  // The configuration screen opened above is taken down by hand, so that the refusal below comes
  // from no game running and not from an open screen.
  e().core.SystemScreen = SS_NONE;
  EXPECT_FALSE(ClickSystem(e(), kMouseRight)) << "not while no game runs";
}

TEST_F(MenuTest, TopBarOpensAtTheTopEdgeOutsideWindowMode) {
  PointAt(300, 10);
  UpdateSystemMenu(e());
  EXPECT_EQ(e().system.menu.kind, 0) << "window mode has its menu bar";
  e().settings.ScreenMode = kScreenFull;
  // The pointer has not moved since the first update; the screen mode alone makes the bar open,
  // without a click.
  UpdateSystemMenu(e());
  EXPECT_EQ(e().system.menu.kind, 2);
  PointAt(300, 24);
  UpdateSystemMenu(e());
  EXPECT_EQ(e().system.menu.kind, 0);
}

TEST_F(MenuTest, WindowMenuGreyingByTypeAndSaveControl) {
  struct Case {
    int type, saveControl;
    bool save, load, settings;
  };
  // The type and the save control grey the same items by the same steps, and each is tried with
  // the other at 0. Going from type 3 to the case after it also shows that an update enables items
  // again.
  const Case cases[] = {{0, 0, true, true, true},   {1, 0, false, true, true},
                        {2, 0, false, false, true}, {3, 0, false, false, false},
                        {0, 1, false, true, true},  {0, 2, false, false, true},
                        {0, 3, false, false, false}};
  BuildWindowMenu(e(), 1);
  for (const Case &c : cases) {
    GameState(e(), S_SAVE_CONTROL) = c.saveControl;
    UpdateWindowMenu(e(), c.type);
    EXPECT_EQ(WindowItemEnabled(menu_item::kSave), c.save) << c.type << " " << c.saveControl;
    EXPECT_EQ(WindowItemEnabled(menu_item::kLoad), c.load) << c.type << " " << c.saveControl;
    EXPECT_EQ(WindowItemEnabled(menu_item::kSettings), c.settings)
        << c.type << " " << c.saveControl;
    // This item follows the settings item here, whereas the top bar keeps "タイトルヘ" enabled even
    // when the save control is 3.
    EXPECT_EQ(WindowItemEnabled(menu_item::kBackToTitle), c.settings);
  }
  // With the save control back at 0 and type 0, the open screen is the one reason left for
  // greying.
  GameState(e(), S_SAVE_CONTROL) = 0;
  e().core.SystemScreen = SS_BACKLOG;
  UpdateWindowMenu(e(), 0);
  EXPECT_FALSE(WindowItemEnabled(menu_item::kExit)) << "everything is greyed under a screen";
}

}  // namespace
}  // namespace hotaru::test
