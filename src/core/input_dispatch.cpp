#include "core/input_dispatch.h"

#include <filesystem>

#include "base/config_table.h"
#include "base/engine.h"
#include "base/window_menu.h"
#include "core/pad_play.h"
#include "core/player_keys.h"
#include "core/story_mode.h"
#include "graphics/scene.h"
#include "panel/panel.h"
#include "platform/encoding.h"
#include "save/save.h"
#include "script/contexts.h"
#include "sound/sound.h"
#include "system/return_to_script.h"
#include "system/screen_mode.h"
#include "system/system.h"
#include "system/system_commands.h"
#include "text/backlog.h"
#include "text/message_window.h"
#include "text/translation.h"

namespace hotaru {
namespace {

// The configuration's key switches: nonzero disables the keys.
enum KeySwitch : int {
  kSwitchWindowKey = ConfigOffset("keys", "disable_window_key"),
  kSwitchQuickSaveLoad = ConfigOffset("keys", "disable_quick_save_keys"),
  kSwitchAutoKey = ConfigOffset("keys", "disable_auto_key"),
  kSwitchVoiceReplay = ConfigOffset("keys", "disable_voice_replay_key"),
  kSwitchUpDown = ConfigOffset("keys", "disable_arrow_keys"),
  kSwitchPageKeys = ConfigOffset("keys", "disable_page_keys"),
};

bool InPlay(const Engine &e) {
  return GameState(e, S_GAME_RUNNING) != 0;
}

bool KeyDisabled(const Engine &e, KeySwitch which) {
  return e.settings.B(which) != 0;
}

bool DropFiles(Engine &e) {
  InputState &input = e.platform.input;
  if (input.droppedFiles.empty() || ModeRow(e).ownDrops) return false;
  std::string stem = std::filesystem::path(input.droppedFiles.back()).stem().string();
  std::string name = Utf8ToSjis(stem).value_or(stem);
  ReturnToScript(e);
  e.core.GameMode = GM_SCRIPT;
  ResetCallAndBlockDepth(e);
  GotoScript(e, name, false);
  input.droppedFiles.clear();
  return true;
}

bool WindowMenuChoices(Engine &e) {
  if (e.settings.ScreenMode != kScreenWindow) return false;
  WindowMenu &menu = e.platform.menu;
  if (menu.TakeChosen(menu_item::kSave)) {
    OpenSaveScreen(e);
    return true;
  }
  if (menu.TakeChosen(menu_item::kLoad)) {
    OpenLoadScreen(e);
    e.core.MouseButtons = 0;
    return true;
  }
  if (menu.TakeChosen(menu_item::kSettings)) {
    OpenConfigScreen(e);
    return true;
  }
  if (menu.TakeChosen(menu_item::kExit) || menu.TakeChosen(menu_item::kExitGame)) {
    OpenConfirmPanel(e, kConfirmExit);
    return true;
  }
  if (menu.TakeChosen(menu_item::kEndRecollection)) {
    OpenConfirmPanel(e, kConfirmEndRecollection);
    return true;
  }
  if (menu.TakeChosen(menu_item::kBackToTitle)) {
    OpenConfirmPanel(e, kConfirmTitle);
    return true;
  }
  if (menu.TakeChosen(menu_item::kStandardSize)) {
    menu.Remove(menu_item::kStandardSize);
    e.core.storedExtendRate = 1.0;
    e.core.standardSizeItemShown = false;
    e.platform.backend().SetExtendRate(1.0);
  }
  if (menu.TakeChosen(menu_item::kMaximise)) {
    SetScreenMode(e, kScreenMaximised);
    return true;
  }
  if (menu.TakeChosen(menu_item::kOwnLanguage)) {
    SwitchLanguage(e, "");
    return true;
  }
  for (const std::string &language : e.settings.languages) {
    if (menu.TakeChosen(language)) {
      SwitchLanguage(e, language);
      return true;
    }
  }
  return false;
}

void FollowWindowResize(Engine &e) {
  if (e.settings.ScreenMode != kScreenWindow) return;
  Backend &backend = e.platform.backend();
  double rate = backend.ExtendRate();
  if (rate == e.core.storedExtendRate) return;
  bool accept = e.settings.ResizePolicy == 0 || (e.settings.ResizePolicy == 2 && rate >= 1.0);
  if (!accept) {
    backend.SetExtendRate(e.core.storedExtendRate);  // fixed size, or smaller than the game
    return;
  }
  if (rate != 1.0 && !e.core.standardSizeItemShown) {
    e.platform.menu.Add("", menu_item::kStandardSize);
    e.core.standardSizeItemShown = true;
  }
  e.core.storedExtendRate = rate;
}

bool ReadMouse(Engine &e) {
  CoreState &c = e.core;
  InputState &input = e.platform.input;
  c.rawMouseX = input.pointerX;
  c.rawMouseY = input.pointerY;
  int x = input.pointerX - c.letterboxX, y = input.pointerY - c.letterboxY;
  if (x != c.MouseX || y != c.MouseY) {
    c.MouseX = x;
    c.MouseY = y;
    MouseMove(e);
  }
  int buttons = e.platform.input.ReadButtons();
  GameState(e, S_MOUSE_BUTTONS) = buttons;
  int pressed = buttons & ~c.MouseButtons;
  int released = c.MouseButtons & ~buttons;
  c.MouseButtons = buttons;
  if (pressed != 0 && MousePress(e, pressed)) return true;
  return released != 0 && MouseRelease(e, released);
}

bool ReadWheel(Engine &e) {
  e.core.WheelDelta = e.platform.input.wheel;
  e.platform.input.wheel = 0;
  return e.core.WheelDelta != 0 && WheelTurned(e, e.core.WheelDelta);
}

bool ReadKeys(Engine &e) {
  CoreState &c = e.core;
  const auto &previous = c.keyBuffers[static_cast<size_t>(c.currentKeyBuffer)];
  c.currentKeyBuffer ^= 1;
  auto &keys = c.keyBuffers[static_cast<size_t>(c.currentKeyBuffer)];
  keys = e.platform.input.ReadKeys();
  c.ShiftHeld = keys[kKeyLeftShift] || keys[kKeyRightShift];
  c.CtrlHeld = keys[kKeyLeftCtrl] || keys[kKeyRightCtrl];
  for (int code = 0; code < 256; ++code) {
    size_t i = static_cast<size_t>(code);
    if (keys[i] == previous[i]) continue;
    if (keys[i] ? KeyDown(e, code) : KeyUp(e, code)) return true;
  }
  return false;
}

}  // namespace

int DispatchInput(Engine &e) {
  if (DropFiles(e)) return 1;
  if (!e.platform.IsActive()) {  // no input is read while the window is in the background
    e.platform.input.DropPresses();
    return 0;
  }
  if (WindowMenuChoices(e)) return 1;
  FollowWindowResize(e);
  HopPointer(e);
  if (ReadMouse(e)) return 1;
  if (ReadWheel(e)) return 1;
  if (ReadKeys(e)) return 1;
  return PadMenu(e) ? 1 : 0;
}

bool MousePress(Engine &e, int buttons) {
  CoreState &c = e.core;
  if (ModeRow(e).systemMenu && CancelTarget(e) == 0 && ClickSystem(e, buttons)) return true;
  if (c.MouseY < 0) return false;  // above the game area, on the window menu
  if (ConfirmPanelOpen(e)) {
    AnswerConfirmPanel(e, buttons);
    return true;
  }
  if (c.EffectState == 1) {
    StopMovie(e);
    return false;
  }
  if (c.EffectState == 2) {
    EndTransitionNow(e);
    GameState(e, S_TRANSITION_SKIPPED) = 1;
    return true;
  }
  c.WaitTimerMs = 0;
  StopVoiceOnAdvance(e);
  return ScreenRow(e).press(e, buttons);
}

bool MouseRelease(Engine &e, int buttons) {
  return ScreenRow(e).release(e, buttons);
}

void MouseMove(Engine &e) {
  if (ConfirmPanelOpen(e)) {
    UpdatePanelHover(e);
    return;
  }
  ScreenRow(e).hover(e);
}

bool WheelTurned(Engine &e, int delta) {
  if (ConfirmPanelOpen(e)) return true;
  const GameModeRow &mode = ModeRow(e);
  if (mode.wheelBeforeScreens) return mode.wheel(e, delta);
  if (!InPlay(e)) return false;
  return ScreenRow(e).wheel(e, delta);
}

bool PressInGameMode(Engine &e, int buttons) {
  if (GameState(e, S_CLICK_LOCK) != 0) return false;
  return ModeRow(e).press(e, buttons);
}

void HoverOverGame(Engine &e) {
  UpdateSystemMenu(e);
  ModeRow(e).hover(e);
}

bool WheelInGameMode(Engine &e, int delta) {
  return ModeRow(e).wheel(e, delta);
}

void ShowHiddenWindow(Engine &e) {
  ShowMessageWindow(e);
  e.core.SystemScreen = SS_NONE;
}

bool KeyDown(Engine &e, int code) {
  if (RunPlayerKey(e, code)) return false;
  if (ConfirmPanelOpen(e)) return true;
  CoreState &c = e.core;
  switch (code) {
    case kKeyEscape:
      MousePress(e, kMouseRight);
      return true;
    case kKeyBackspace:
      if (!InPlay(e)) return false;
      RunSystemCommand(e, system_command::kBacklog);
      return true;
    case kKeyW:
      if (KeyDisabled(e, kSwitchWindowKey)) return false;
      SetScreenMode(e,
                    e.settings.ScreenMode == kScreenMaximised ? kScreenWindow : kScreenMaximised);
      return true;
    case kKeyR:
      if (KeyDisabled(e, kSwitchVoiceReplay) || !InPlay(e)) return false;
      RunSystemCommand(e, system_command::kReplayVoice);
      return true;
    case kKeyEnter:
    case kKeyPadEnter:
      MousePress(e, kMouseLeft);
      return true;
    case kKeyLeftCtrl:
    case kKeyRightCtrl:
      if (GameState(e, S_LINE_READ) != 0 || e.vars.G[PS_SKIP_MODE] == 2) {
        StopVoice(e);
        c.SkipMode = true;
      }
      return true;
    case kKeyA:
      if (KeyDisabled(e, kSwitchAutoKey) || !InPlay(e)) return false;
      RunSystemCommand(e, system_command::kAuto);
      return true;
    case kKeyS:
      if (KeyDisabled(e, kSwitchQuickSaveLoad) || GameState(e, S_GAME_RUNNING) != 1) return false;
      RunSystemCommand(e, system_command::kQuickSave);
      return true;
    case kKeyL:
      if (KeyDisabled(e, kSwitchQuickSaveLoad)) return false;
      RunSystemCommand(e, system_command::kQuickLoad);
      return true;
    case kKeySpace:
      if (!InPlay(e)) return false;
      if (c.SystemScreen == SS_WINDOW_HIDDEN) {
        ShowHiddenWindow(e);
      } else if (GameState(e, S_WINDOW_SETTING) != 0) {
        RunSystemCommand(e, system_command::kHideWindow);
      }
      return true;
    case kKeyUp:
      if (KeyDisabled(e, kSwitchUpDown) || !InPlay(e)) return false;
      WheelTurned(e, 2);
      return true;
    case kKeyDown:
      if (KeyDisabled(e, kSwitchUpDown) || !InPlay(e)) return false;
      WheelTurned(e, -2);
      return true;
    case kKeyPageUp:
      if (KeyDisabled(e, kSwitchPageKeys)) return false;
      if (c.SystemScreen == SS_BACKLOG_WINDOW) {
        WindowBacklogWheel(e, 2);
      } else if (ModeRow(e).story) {
        OpenWindowBacklog(e);
      }
      return true;
    case kKeyPageDown:
      if (KeyDisabled(e, kSwitchPageKeys)) return false;
      if (c.SystemScreen == SS_BACKLOG_WINDOW) WindowBacklogWheel(e, -2);
      return true;
    default:
      return false;
  }
}

bool KeyUp(Engine &e, int code) {
  if (code != kKeyLeftCtrl && code != kKeyRightCtrl) return false;
  e.core.SkipMode = false;
  return true;
}

}  // namespace hotaru
