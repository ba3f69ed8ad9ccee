#include "system/return_to_script.h"
#include "panel/panel.h"

#include "base/engine.h"
#include "graphics/scene.h"
#include "script/contexts.h"
#include "sound/sound.h"
#include "system/system.h"
#include "text/message_text.h"
#include "text/message_window.h"
#include "viewer/viewer.h"

namespace hotaru {

void ReturnToScript(Engine &e) {
  CoreState &c = e.core;
  // A question or a menu of the state being left has nothing left to answer for.
  if (ConfirmPanelOpen(e)) CloseConfirmPanel(e);
  CloseSystemMenu(e);
  ScreenRow(e).close(e);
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
  ModeRow(e).close(e);
  c.WaitState = WS_RUN;
  FinishPage(e);
}

}  // namespace hotaru
