#include "system/leave_story.h"

#include "base/engine.h"
#include "graphics/scene.h"
#include "script/contexts.h"
#include "system/return_to_script.h"
#include "text/message_text.h"
#include "viewer/viewer.h"

namespace hotaru {
namespace {

constexpr const char *kTitleBackground = "S000";
constexpr int kTitleEffect = 133;
constexpr const char *kTitleScript = "stitle";

}  // namespace

void ConfirmReturnToTitle(Engine &e) {
  ReturnToScript(e);
  GameState(e, S_GAME_RUNNING) = 0;
  ShowBackground(e, kTitleBackground, kTitleEffect, false);
  clearPage(e);
  ClearCarriedText(e);
  e.core.GameMode = GM_SCRIPT;
  ResetCallAndBlockDepth(e);
  GotoScript(e, kTitleScript, false);
}

void ConfirmEndRecollection(Engine &e) {
  ReturnToScript(e);
  EndRecollection(e);
}

}  // namespace hotaru
