// What the confirmation panel's answers do: the panel hands back the question the player
// said yes to, and the system layer, which reaches every screen, acts for the one who asked.

#include "base/engine.h"
#include "panel/panel.h"
#include "save/save.h"
#include "system/leave_story.h"
#include "system/return_to_script.h"
#include "system/system.h"

namespace hotaru {

void AnswerConfirmPanel(Engine &e, int buttons) {
  const int kind = ClickConfirmPanel(e, buttons);
  switch (kind) {
    case kConfirmExit:
      ReturnToScript(e);
      e.core.QuitRequested = 1;
      break;
    case kConfirmTitle:
      ConfirmReturnToTitle(e);
      break;
    case kConfirmEndRecollection:
      ConfirmEndRecollection(e);
      break;
    case kConfirmOverwrite:
    case kConfirmDelete:
    case kConfirmLoad:
    case kConfirmOverCopy:
      ConfirmedSaveAction(e, kind);
      break;
    default:
      break;
  }
}

}  // namespace hotaru
