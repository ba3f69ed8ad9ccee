#include "core/player_keys.h"

#include "base/diagnostics.h"
#include "core/engine_records.h"
#include "text/page_text.h"

namespace hotaru {

bool RunPlayerKey(Engine &e, int code) {
  switch (code) {
    case kKeyC: {
      const std::string text = PageReaderText(e);
      if (text.empty()) {
        Trace(e, "no text on the page to copy");
      } else {
        e.platform.SetClipboardText(text);
      }
      return true;
    }
    case kKeyF3:
      e.tools.overlayShown = !e.tools.overlayShown;
      return true;
    case kKeyF12:
      e.tools.screenshotWanted = true;
      return true;
    default:
      return false;
  }
}

}  // namespace hotaru
