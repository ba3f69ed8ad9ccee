// Operations of the resources subsystem that are not built yet.

#include "core/diagnostics.h"
#include "resources/archives.h"

namespace hotaru {

int LoadPictureFile(Engine &e, std::string_view fileName) {
  ReportPending(e, "LoadPictureFile", PendingText(fileName));
  return -1;
}

}  // namespace hotaru
