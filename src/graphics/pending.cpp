// Operations of the graphics subsystem that are not built yet.

#include <string>

#include "base/diagnostics.h"
#include "base/engine.h"
#include "graphics/picture_loading.h"
#include "graphics/scene.h"

namespace hotaru {

// Without a movie player nothing ends a movie by itself: it shows until the player stops it.
bool IsMoviePlaying(Engine &) {
  return true;
}
bool PlayMovie(Engine &e, std::string_view name) {
  ReportPending(e, "PlayMovie", PendingText(name));
  return false;
}

int LoadPictureFile(Engine &e, std::string_view fileName) {
  ReportPending(e, "LoadPictureFile", PendingText(fileName));
  return -1;
}

}  // namespace hotaru
