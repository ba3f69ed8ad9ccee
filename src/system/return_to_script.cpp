#include "system/return_to_script.h"

#include "base/engine.h"
#include "choices/choices.h"
#include "graphics/scene.h"
#include "save/save.h"
#include "script/contexts.h"
#include "sound/sound.h"
#include "system/system.h"
#include "text/backlog.h"
#include "text/message_text.h"
#include "text/message_window.h"
#include "title/title.h"
#include "viewer/viewer.h"

namespace hotaru {

void ReturnToScript(Engine &e) {
  CoreState &c = e.core;
  // A question or a menu of the state being left has nothing left to answer for.
  if (ConfirmPanelOpen(e)) CloseConfirmPanel(e);
  CloseSystemMenu(e);
  switch (c.SystemScreen) {
    case SS_WINDOW_HIDDEN:
      c.SystemScreen = SS_NONE;
      break;
    case SS_BACKLOG:
      CloseFullBacklog(e);
      break;
    case SS_BACKLOG_WINDOW:
      CloseWindowBacklog(e);
      break;
    case SS_CONFIG:
      CloseConfigScreen(e, false);
      break;
    case SS_SAVELOAD:
      CloseSaveLoadScreen(e);
      break;
    case SS_DICTIONARY:
      CloseDictionary(e);
      break;
    default:
      break;
  }
  ClearSceneForScript(e);
  c.RepeatStep = 0;
  StopAllSound(e);
  ClearCancelTarget(e);
  GameState(e, S_COLOUR_FILTER) = 0;
  GameState(e, S_CLICK_LOCK) = 0;
  GameState(e, S_WINDOW_SETTING) = 0;
  GameState(e, S_WINDOW_MODE) = -1;
  ResetMessageWindowMode(e);
  if (GameState(e, S_GAME_RUNNING) == 2) {
    LeaveViewer(e);
    GameState(e, S_GAME_RUNNING) = 0;
  }
  switch (c.GameMode) {
    case GM_CHOICE:
      CloseChoice(e);
      c.GameMode = GM_SCRIPT;
      break;
    case GM_CLICKMAP:
      CloseClickMap(e);
      c.GameMode = GM_SCRIPT;
      break;
    case GM_TITLE:
      CloseTitle(e);
      c.GameMode = GM_SCRIPT;
      break;
    case GM_VIEWER:
      LeaveViewer(e);
      c.GameMode = GM_SCRIPT;
      break;
    default:
      break;
  }
  c.WaitState = WS_RUN;
  FinishPage(e);
}

}  // namespace hotaru
