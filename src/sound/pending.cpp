// Operations of the sound subsystem that are not built yet: each says so in a trace and
// in the state dump.

#include <string>

#include "base/diagnostics.h"
#include "sound/sound.h"

namespace hotaru {

void StreamArchivedMusic(Engine &e, const std::string &path, uint32_t offset, uint32_t size) {
  ReportPending(e, "StreamArchivedMusic",
                path + " at " + std::to_string(offset) + ", " + std::to_string(size) + " bytes");
}

}  // namespace hotaru
