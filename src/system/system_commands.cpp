// The system commands that the quick buttons, the keys and the system menu share: skip and
// auto mode, hiding the window, the backlog, saves and loads, the screens, the voice again,
// leaving the game, and the panic picture.

#include <algorithm>

#include "base/engine.h"
#include "panel/panel.h"
#include "save/save.h"
#include "save/save_files.h"
#include "script/script_state.h"
#include "sound/sound.h"
#include "system/panic_picture.h"
#include "system/system.h"
#include "system/system_commands.h"
#include "text/backlog.h"
#include "text/message_page.h"
#include "text/message_text.h"
#include "text/message_window.h"
#include "text/window_state.h"
#include "title/title.h"

namespace hotaru {
namespace {

using namespace system_command;

constexpr int kClickSound = 1;
constexpr int kHideWindowMs = 1000;
constexpr int kAutoClickWaitCharacters = 10;

// Skip mode 0 skips read text only; 1 also remembers a request made on unread text, which
// starts skipping at the next read line; 2 skips everything.
void ToggleSkip(Engine &e) {
  CoreState &c = e.core;
  WindowState &w = e.window;
  c.AutoMode = false;
  PlaySystemSe(e, kClickSound);
  const bool read = GameState(e, S_LINE_READ) != 0;
  const bool wasSkipping = c.SkipMode;
  switch (e.vars.G[PS_SKIP_MODE]) {
    case 0:
      c.SkipMode = read && !c.SkipMode;
      w.skipRequest = false;
      break;
    case 1:
      if (read) {
        c.SkipMode = !c.SkipMode;
        w.skipRequest = c.SkipMode;
      } else {
        w.skipRequest = !w.skipRequest;
        c.SkipMode = false;
      }
      break;
    default:
      c.SkipMode = !c.SkipMode;
      w.skipRequest = false;
      break;
  }
  if (c.SkipMode && !wasSkipping) StopVoice(e);
}

void ToggleAuto(Engine &e) {
  CoreState &c = e.core;
  c.SkipMode = false;
  PlaySystemSe(e, kClickSound);
  if (c.AutoMode) {
    c.AutoMode = false;
    if (IsTextAppearing(e)) FinishText(e);
    return;
  }
  e.message.autoWait = (255 - std::clamp(e.vars.G[PS_AUTO_SPEED], 0, 255)) / 16 + 1;
  c.AutoMode = true;
  if (c.WaitState == WS_CLICK_TEXT || c.WaitState == WS_CLICK)
    setAutoCountdown(e, kAutoClickWaitCharacters);
}

}  // namespace

void RunSystemCommand(Engine &e, int command) {
  CoreState &c = e.core;
  if (c.SystemScreen != SS_NONE || !ModeRow(e).systemCommands) return;
  const int saveControl = GameState(e, S_SAVE_CONTROL);
  switch (command) {
    case kSkip:
      ToggleSkip(e);
      break;
    case kHideWindow:
      if (GameState(e, S_WINDOW_SETTING) != 0) {
        WindowFadeOut(e, kHideWindowMs);
        c.SystemScreen = SS_WINDOW_HIDDEN;
      }
      break;
    case kBacklog:
      FinishText(e);
      OpenFullBacklog(e);
      break;
    case kAuto:
      ToggleAuto(e);
      break;
    case kQuickSave:
      if (saveControl == 0 && GameState(e, S_GAME_RUNNING) == 1) {
        FinishText(e);
        // A save that was not written is never shown as saved.
        if (QuickSave(e)) {
          OpenConfirmPanel(e, kConfirmSaved);
        } else if (QuickSavePage(e) >= 0) {
          OpenNoticePanel(e, kSaveFailedText);
        }
      }
      break;
    case kQuickLoad:
      if (saveControl <= 1) {
        FinishText(e);
        QuickLoad(e);
      }
      break;
    case kSaveScreen:
      if (saveControl == 0) OpenSaveScreen(e);
      break;
    case kLoadScreen:
      FinishText(e);
      if (saveControl <= 1) OpenLoadScreen(e);
      break;
    case kConfigScreen:
      if (saveControl <= 2) OpenConfigScreen(e);
      break;
    case kReplayVoice:
      PlayVoice(e, e.script.message.lastVoice);
      break;
    case kDictionary:
    case kDictionaryToo:
      OpenDictionary(e);
      break;
    case kExit:
    case kExitToo:
    case kExitAsWell:
      OpenConfirmPanel(e,
                       GameState(e, S_GAME_RUNNING) == 2 ? kConfirmEndRecollection : kConfirmExit);
      break;
    case kPanic:
      ShowPanicPicture(e);
      break;
    default:
      return;
  }
  e.window.hoveredButton = 0;
  updateQuickButtons(e);
}

bool clickQuickButton(Engine &e) {
  const int command = PressQuickButton(e);
  if (command == 0) return false;
  RunSystemCommand(e, command);
  return true;
}

}  // namespace hotaru
