// Every graph made again after they were all dropped (a lost drawing device, the reset of a
// game): the window's, the scene's and those of the open menu, screen and mode.

#include "choices/choices.h"
#include "core/engine_records.h"
#include "core/frame_composition.h"
#include "graphics/graphics_state.h"
#include "graphics/scene.h"
#include "system/system.h"
#include "text/face.h"
#include "text/message_window.h"
#include "title/title.h"
#include "viewer/viewer.h"

namespace hotaru {

void RestoreEveryGraph(Engine &e, bool full) {
  e.platform.graphs.DeleteAll();
  RestoreWindowGraphs(e);
  DropSceneGraphs(e);
  RestoreSystemMenuGraphs(e);
  if (!full) return;

  if (e.core.SystemScreen != SS_NONE) RestoreSystemScreenGraphs(e);
  switch (e.core.GameMode) {
    case GM_SCRIPT:
      ShowSceneAgain(e);
      ShowFace(e, e.graphics.face.name, -1);
      break;
    case GM_CHOICE:
      ShowSceneAgain(e);
      RestoreChoiceGraphs(e);
      break;
    case GM_CLICKMAP:
      RestoreChoiceGraphs(e);
      break;
    case GM_TITLE:
      RestoreTitleGraphs(e);
      break;
    case GM_VIEWER:
      RestoreViewerGraphs(e);
      break;
    default:
      break;
  }
}

}  // namespace hotaru
