#include "system/panic_picture.h"

#include "base/engine.h"
#include "graphics/picture_loading.h"
#include "sound/sound.h"
#include "system/system_state.h"
#include "text/message_text.h"

namespace hotaru {
namespace {

constexpr const char *kPanicPicture = "PANIC.BMP";

}  // namespace

void ShowPanicPicture(Engine &e) {
  FinishText(e);
  e.core.SystemScreen = SS_PANIC;
  ApplyVolumes(e);
  ScreenPicture &panic = e.system.panicPicture;
  FreeScreenPicture(e, panic);
  panic.softImage = LoadPictureFile(e, kPanicPicture);
  MakeScreenGraph(e, panic);
  if (panic.graph == -1) {
    FreeScreenPicture(e, panic);
    e.core.SystemScreen = SS_NONE;
  }
}

void DrawPanicPicture(Engine &e) {
  e.platform.renderer.Draw(e.core.letterboxX, e.core.letterboxY, e.system.panicPicture.graph,
                           false);
}

void RestorePanicGraph(Engine &e) {
  MakeScreenGraph(e, e.system.panicPicture);
}

void ClosePanicPicture(Engine &e) {
  e.core.SystemScreen = SS_NONE;
  RestoreVolumes(e);
  FreeScreenPicture(e, e.system.panicPicture);
}

}  // namespace hotaru
