// The open system screen makes its graphs again after every graph was dropped.

#include "save/save.h"
#include "system/config_screen.h"
#include "system/system.h"
#include "title/title.h"

namespace hotaru {

void RestoreSystemScreenGraphs(Engine &e) {
  switch (e.core.SystemScreen) {
    case SS_SAVELOAD:
      RestoreSaveScreenGraphs(e);
      break;
    case SS_CONFIG:
      RestoreConfigGraphs(e);
      break;
    case SS_DICTIONARY:
      RestoreDictGraphs(e);
      break;
    default:  // the backlogs draw from the window's pictures, which came back with the window
      break;
  }
}

}  // namespace hotaru
