// Operations of the graphics subsystem that are not built yet.

#include <string>

#include "base/diagnostics.h"
#include "base/engine.h"
#include "graphics/picture_loading.h"
#include "graphics/scene.h"

namespace hotaru {

int LoadPictureFile(Engine &e, std::string_view fileName) {
  ReportPending(e, "LoadPictureFile", PendingText(fileName));
  return -1;
}

}  // namespace hotaru
