// Every graph made again after they were all dropped (a lost drawing device, the reset of a
// game): the window's, the scene's and those of the open menu, screen and mode.

#include "core/engine_records.h"
#include "core/frame_composition.h"
#include "graphics/scene.h"
#include "system/system.h"
#include "text/face.h"
#include "text/message_window.h"

namespace hotaru {

void RestoreEveryGraph(Engine &e, bool full) {
  e.platform.graphs.DeleteAll();
  RestoreWindowGraphs(e);
  DropSceneGraphs(e);
  RestoreSystemMenuGraphs(e);
  if (!full) return;
  ScreenRow(e).restoreGraphs(e);
  ModeRow(e).restoreGraphs(e);
}

void ShowStoryAgain(Engine &e) {
  ShowSceneAgain(e);
  ShowFace(e, e.graphics.face.name, -1);
}

}  // namespace hotaru
