// Input dispatch: the order of events, keys as clicks, key switches, the window menu and
// resizing, and the way back to the script.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "base/config_table.h"
#include "base/window_menu.h"
#include "core/input_dispatch.h"
#include "panel/panel.h"
#include "save/save_state.h"
#include "support/headless_engine.h"
#include "support/temp_dir.h"
#include "system/return_to_script.h"
#include "system/screen_mode.h"
#include "system/system.h"

namespace hotaru {
namespace {

using test::HeadlessEngine;
using test::TempDir;

class DispatchTest : public ::testing::Test {
 protected:
  void SetUp() override { Prepare(game); }
  static void Prepare(HeadlessEngine &g) {
    g.StartLibrary();
    g.e().core.GameMode = GM_SCRIPT;
    g.e().vars.S[S_GAME_RUNNING] = 1;
    g.input().pointerX = 100;
    g.input().pointerY = 100;
  }
  Engine &e() { return game.e(); }
  int Pending(const std::string &op) {
    auto it = e().diagnostics.pendingCalls.find(op);
    return it == e().diagnostics.pendingCalls.end() ? 0 : it->second;
  }
  HeadlessEngine game;
};

// The same press given as a click and as its key must leave the engine in the same state.
TEST_F(DispatchTest, EnterIsALeftClickAndEscapeARightClick) {
  struct State {
    const char *what;
    int gameMode, systemScreen, waitState;
  };
  const State states[] = {
      {"click wait after text", GM_SCRIPT, SS_NONE, WS_CLICK_TEXT},
      {"click wait", GM_SCRIPT, SS_NONE, WS_CLICK},
      {"voice wait", GM_SCRIPT, SS_NONE, WS_VOICE},
      {"hidden window", GM_SCRIPT, SS_WINDOW_HIDDEN, WS_CLICK},
      {"panic picture", GM_SCRIPT, SS_PANIC, WS_CLICK},
      {"stopped", GM_STOPPED, SS_NONE, WS_CLICK},
  };
  const int pairs[][2] = {
      {kKeyEnter, kMouseLeft}, {kKeyPadEnter, kMouseLeft}, {kKeyEscape, kMouseRight}};
  for (const State &s : states) {
    for (auto [key, button] : pairs) {
      HeadlessEngine byKey, byClick;
      for (HeadlessEngine *g : {&byKey, &byClick}) {
        Prepare(*g);
        g->e().core.GameMode = s.gameMode;
        g->e().core.SystemScreen = s.systemScreen;
        g->e().core.WaitState = s.waitState;
        g->e().core.WaitTimerMs = 500;
      }
      byKey.input().keys[static_cast<size_t>(key)] = 1;
      byClick.input().buttons = button;
      int handledByKey = DispatchInput(byKey.e());
      int handledByClick = DispatchInput(byClick.e());
      EXPECT_EQ(handledByKey,
                key == kKeyEscape || key == kKeyEnter || key == kKeyPadEnter ? 1 : handledByClick)
          << s.what;
      EXPECT_EQ(byKey.e().core.WaitState, byClick.e().core.WaitState) << s.what << " key " << key;
      EXPECT_EQ(byKey.e().core.SystemScreen, byClick.e().core.SystemScreen) << s.what;
      EXPECT_EQ(byKey.e().core.WaitTimerMs, byClick.e().core.WaitTimerMs) << s.what;
    }
  }
}

TEST_F(DispatchTest, LeftClickEndsWaitsRightClickDoesNot) {
  e().core.WaitState = WS_CLICK;
  const bool inPlay = GameState(e(), S_GAME_RUNNING) != 0;
  EXPECT_EQ(MousePress(e(), kMouseRight), inPlay) << "a game in play opens the pop-up";
  EXPECT_EQ(e().core.WaitState, WS_CLICK);
  if (inPlay) {
    EXPECT_EQ(e().system.menu.kind, 1);
    EXPECT_TRUE(MousePress(e(), kMouseLeft)) << "the click closes the pop-up";
    EXPECT_EQ(e().core.WaitState, WS_CLICK);
  }
  EXPECT_TRUE(MousePress(e(), kMouseLeft));
  EXPECT_EQ(e().core.WaitState, WS_RUN);
}

TEST_F(DispatchTest, TwoKeysInOneFrameOnlyTheLowerCodeCounts) {
  e().core.WaitState = WS_CLICK;
  e().vars.S[S_LINE_READ] = 1;
  game.input().keys[kKeyEnter] = 1;
  game.input().keys[kKeyLeftCtrl] = 1;
  EXPECT_EQ(DispatchInput(e()), 1);
  EXPECT_EQ(e().core.WaitState, WS_RUN) << "Enter (28) was handled";
  EXPECT_FALSE(e().core.SkipMode) << "Control (29) was not reported";
  DispatchInput(e());
  EXPECT_FALSE(e().core.SkipMode) << "a key held since then is no change";
}

TEST_F(DispatchTest, ControlSkipsWhileHeld) {
  e().vars.S[S_LINE_READ] = 0;
  game.input().keys[kKeyLeftCtrl] = 1;
  DispatchInput(e());
  EXPECT_FALSE(e().core.SkipMode) << "unread text is not skipped in skip mode 0";

  game.input().keys[kKeyLeftCtrl] = 0;
  DispatchInput(e());
  e().vars.S[S_LINE_READ] = 1;
  game.input().keys[kKeyRightCtrl] = 1;
  DispatchInput(e());
  EXPECT_TRUE(e().core.SkipMode);
  game.input().keys[kKeyRightCtrl] = 0;
  EXPECT_EQ(DispatchInput(e()), 1);
  EXPECT_FALSE(e().core.SkipMode);

  e().core.SkipMode = true;  // switched on by the window's button
  game.input().keys[kKeyLeftCtrl] = 1;
  DispatchInput(e());
  game.input().keys[kKeyLeftCtrl] = 0;
  DispatchInput(e());
  EXPECT_FALSE(e().core.SkipMode) << "releasing Control stops any skipping";
}

TEST_F(DispatchTest, KeySwitchesDisableTheirKeys) {
  struct Case {
    int key, switchIndex;
    // What the key's command asks of a subsystem not built yet when enabled; the sound is
    // built, so the voice-replay and auto keys are seen by their answer only.
    const char *pending;
  };
  const Case cases[] = {
      {kKeyR, 3, nullptr},       // the voice replayed: nothing to replay, nothing plays
      {kKeyA, 2, nullptr},       // auto mode
      {kKeyS, 1, nullptr},       // a quick save: its file
      {kKeyL, 1, nullptr},       // a quick load: the damaged quick save is refused with a panel
      {kKeyPageUp, 5, nullptr},  // the backlog in the window
  };
  for (const Case &c : cases) {
    for (bool disabled : {false, true}) {
      HeadlessEngine g;
      Prepare(g);
      TempDir saves;
      g.e().saves.folder = saves.str();
      g.e().settings.config[ConfigOffset("save_screen", "quick_save_page")] = 1;
      saves.Write("save01.sav", "not a save");
      g.e().settings.config[1856 + c.switchIndex] = disabled ? 1 : 0;
      EXPECT_EQ(KeyDown(g.e(), c.key), !disabled) << "key " << c.key;
      if (c.pending) {
        EXPECT_EQ(g.e().diagnostics.pendingCalls.count(c.pending), disabled ? 0u : 1u)
            << "key " << c.key;
      } else if (c.key == kKeyS) {
        EXPECT_EQ(std::filesystem::exists(saves / "save02.sav"), !disabled)
            << "the damaged save moved on";
      } else if (c.key == kKeyL) {
        EXPECT_EQ(g.e().panel.kind, disabled ? 0 : kConfirmNotice);
      } else if (c.key == kKeyPageUp) {
        EXPECT_EQ(g.e().core.SystemScreen, disabled ? SS_NONE : SS_BACKLOG_WINDOW);
      }
    }
  }
  e().settings.config[1856 + 4] = 1;
  EXPECT_FALSE(KeyDown(e(), kKeyUp));
  EXPECT_FALSE(KeyDown(e(), kKeyDown));
  e().settings.config[1856] = 1;
  EXPECT_FALSE(KeyDown(e(), kKeyW));
  EXPECT_EQ(e().settings.ScreenMode, kScreenWindow);
}

TEST_F(DispatchTest, KeysThatNeedAGameInPlay) {
  e().vars.S[S_GAME_RUNNING] = 0;
  for (int key : {kKeyBackspace, kKeyR, kKeyA, kKeySpace, kKeyUp, kKeyDown})
    EXPECT_FALSE(KeyDown(e(), key)) << "key " << key;
  e().vars.S[S_GAME_RUNNING] = 2;
  EXPECT_FALSE(KeyDown(e(), kKeyS)) << "quick save only in an ordinary game";
  EXPECT_TRUE(KeyDown(e(), kKeyL));
  EXPECT_TRUE(KeyDown(e(), kKeySpace)) << "handled even with nothing to do";
  EXPECT_FALSE(KeyDown(e(), 100)) << "a key outside the table";
}

TEST_F(DispatchTest, EveryKeyIsSwallowedWhileThePanelIsOpen) {
  e().panel.kind = 2;
  e().core.WaitState = WS_CLICK;
  EXPECT_TRUE(KeyDown(e(), kKeyEnter));
  EXPECT_TRUE(KeyDown(e(), 100));
  EXPECT_EQ(e().core.WaitState, WS_CLICK);
}

TEST_F(DispatchTest, ClickAboveTheGameAreaIsIgnored) {
  e().core.WaitState = WS_CLICK;
  game.input().pointerY = -5;
  game.input().buttons = kMouseLeft;
  EXPECT_EQ(DispatchInput(e()), 0);
  EXPECT_EQ(e().core.WaitState, WS_CLICK);
}

TEST_F(DispatchTest, LetterboxOffsetsShiftThePointer) {
  e().core.letterboxX = 133;
  game.input().pointerX = 200;
  game.input().pointerY = 50;
  DispatchInput(e());
  EXPECT_EQ(e().core.MouseX, 67);
  EXPECT_EQ(e().core.rawMouseX, 200);
  EXPECT_EQ(e().core.MouseY, 50);
}

TEST_F(DispatchTest, MouseButtonsReachBankS) {
  game.input().buttons = kMouseRight | kMouseMiddle;
  DispatchInput(e());
  EXPECT_EQ(e().vars.S[S_MOUSE_BUTTONS], kMouseRight | kMouseMiddle);
}

// Clicks, keys and wheel turns made in the background are dropped, not acted on when the
// focus comes back; what is still held then is read as the window reads it.
TEST_F(DispatchTest, NothingIsReadWhileTheWindowIsInactive) {
  struct Case {
    const char *what;
    std::function<void(InputState &)> made;
    bool actedOnReturn;
  };
  const Case cases[] = {
      {"a click", [](InputState &in) { in.pressedButtons = kMouseLeft; }, false},
      {"a key tapped", [](InputState &in) { in.pressedKeys[kKeyEnter] = 1; }, false},
      {"the wheel turned back", [](InputState &in) { in.wheel = -1; }, false},
      {"a button still held", [](InputState &in) { in.buttons = kMouseLeft; }, true},
      {"a key still held", [](InputState &in) { in.keys[kKeyEnter] = 1; }, true},
  };
  for (const Case &c : cases) {
    HeadlessEngine fresh;
    Prepare(fresh);
    Engine &x = fresh.e();
    x.core.WaitState = WS_CLICK;
    fresh.input().active = false;
    c.made(fresh.input());
    EXPECT_EQ(DispatchInput(x), 0) << c.what;
    EXPECT_EQ(x.core.WaitState, WS_CLICK) << c.what;
    fresh.input().active = true;
    EXPECT_EQ(DispatchInput(x), c.actedOnReturn ? 1 : 0) << c.what;
    EXPECT_EQ(x.core.WaitState, c.actedOnReturn ? WS_RUN : WS_CLICK) << c.what;
  }
}

TEST_F(DispatchTest, ClickDuringATransitionCutsItShort) {
  e().core.EffectState = 2;
  e().graphics.transition.effect = 1;
  EXPECT_TRUE(MousePress(e(), kMouseLeft));
  EXPECT_EQ(e().vars.S[S_TRANSITION_SKIPPED], 1);
  EXPECT_EQ(e().graphics.transition.effect, 0);
  EXPECT_EQ(e().core.EffectState, 0);
}

TEST_F(DispatchTest, WheelNeedsAGameAndThePointerInside) {
  e().core.WaitState = WS_CLICK_TEXT;
  e().vars.S[S_GAME_RUNNING] = 0;
  EXPECT_FALSE(WheelTurned(e(), -1));
  e().vars.S[S_GAME_RUNNING] = 1;
  e().core.MouseX = 5000;
  EXPECT_FALSE(WheelTurned(e(), -1));
  e().core.MouseX = 10;
  EXPECT_TRUE(WheelTurned(e(), -1));
  EXPECT_EQ(e().core.WaitState, WS_RUN);
  EXPECT_TRUE(WheelTurned(e(), 1));
  EXPECT_EQ(e().core.SystemScreen, SS_BACKLOG_WINDOW);
  e().core.SystemScreen = SS_NONE;
  e().vars.G[PS_WHEEL_OPENS_BACKLOG] = 1;
  WheelTurned(e(), 1);
  EXPECT_EQ(e().core.SystemScreen, SS_BACKLOG);
}

TEST_F(DispatchTest, DroppedScriptStartsAfresh) {
  e().core.GameMode = GM_CHOICE;
  e().script.callDepth = 3;
  e().script.BlockDepth = 2;
  game.input().droppedFiles = {"/tmp/a.S", "/tmp/work/SCENE02.S"};
  EXPECT_EQ(DispatchInput(e()), 1);
  EXPECT_EQ(e().core.GameMode, GM_SCRIPT);
  EXPECT_EQ(e().script.callDepth, 0);
  EXPECT_EQ(e().script.BlockDepth, 0);
  EXPECT_TRUE(game.input().droppedFiles.empty());
}

TEST_F(DispatchTest, WindowMenuChoices) {
  BuildWindowMenu(e(), 1);
  game.platform().menu.Choose(menu_item::kExitGame);
  EXPECT_EQ(DispatchInput(e()), 1);
  EXPECT_EQ(e().panel.kind, kConfirmExit);
  ClickConfirmPanel(e(), 2);

  game.platform().menu.Choose(menu_item::kMaximise);
  EXPECT_EQ(DispatchInput(e()), 1);
  EXPECT_EQ(e().settings.ScreenMode, kScreenMaximised);
  EXPECT_TRUE(game.platform().menu.Empty()) << "a maximised window has no menu bar";
}

TEST_F(DispatchTest, ResizingFollowsThePolicy) {
  Backend &backend = game.platform().backend();
  WindowMenu &menu = game.platform().menu;
  BuildWindowMenu(e(), 1);

  e().settings.ResizePolicy = 2;  // enlarge only
  backend.SetExtendRate(0.5);
  DispatchInput(e());
  EXPECT_EQ(backend.ExtendRate(), 1.0) << "smaller than the game springs back";
  EXPECT_FALSE(menu.Has(menu_item::kStandardSize));
  backend.SetExtendRate(1.5);
  DispatchInput(e());
  EXPECT_EQ(backend.ExtendRate(), 1.5);
  EXPECT_TRUE(menu.Has(menu_item::kStandardSize));
  backend.SetExtendRate(2.0);
  DispatchInput(e());
  EXPECT_EQ(e().core.storedExtendRate, 2.0);

  menu.Choose(menu_item::kStandardSize);
  DispatchInput(e());
  EXPECT_EQ(backend.ExtendRate(), 1.0);
  EXPECT_FALSE(menu.Has(menu_item::kStandardSize));

  e().settings.ResizePolicy = 1;  // fixed
  backend.SetExtendRate(1.25);
  DispatchInput(e());
  EXPECT_EQ(backend.ExtendRate(), 1.0);
}

TEST_F(DispatchTest, ReturnToScriptClosesModesAndClearsTheClickLock) {
  e().core.GameMode = GM_CHOICE;
  e().script.CancelTarget = 5;
  e().core.WaitState = WS_CLICK;
  e().core.RepeatStep = 1;
  e().vars.S[S_CLICK_LOCK] = 1;
  e().vars.S[S_COLOUR_FILTER] = 3;
  e().vars.S[S_WINDOW_SETTING] = 1;
  e().core.SystemScreen = SS_WINDOW_HIDDEN;
  ReturnToScript(e());
  EXPECT_EQ(e().core.GameMode, GM_SCRIPT);
  EXPECT_EQ(e().core.SystemScreen, SS_NONE);
  EXPECT_EQ(e().core.WaitState, WS_RUN);
  EXPECT_EQ(e().core.RepeatStep, 0);
  EXPECT_EQ(e().vars.S[S_CLICK_LOCK], 0);
  EXPECT_EQ(e().vars.S[S_COLOUR_FILTER], 0);
  EXPECT_EQ(e().vars.S[S_WINDOW_SETTING], 0);
  EXPECT_EQ(e().vars.S[S_WINDOW_MODE], 0) << "window mode 0 is built again";
  EXPECT_EQ(e().script.CancelTarget, 0u) << "the menu closed";

  e().core.GameMode = GM_ROLL;
  ReturnToScript(e());
  EXPECT_EQ(e().core.GameMode, GM_ROLL) << "the staff roll keeps its mode";
}

TEST_F(DispatchTest, ClickLockStopsClicksInTheGame) {
  e().core.WaitState = WS_CLICK;
  e().vars.S[S_CLICK_LOCK] = 1;
  EXPECT_FALSE(MousePress(e(), kMouseLeft));
  EXPECT_EQ(e().core.WaitState, WS_CLICK);
}

}  // namespace
}  // namespace hotaru
