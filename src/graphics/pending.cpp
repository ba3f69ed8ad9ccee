// Operations of the graphics subsystem that are not built yet.

#include <string>

#include "core/diagnostics.h"
#include "core/engine.h"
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

}  // namespace hotaru
