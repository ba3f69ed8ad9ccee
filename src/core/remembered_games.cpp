#include "core/remembered_games.h"

#include "base/diagnostics.h"
#include "base/engine.h"
#include "platform/encoding.h"
#include "platform/game_list.h"

namespace hotaru {

void RememberThisGame(Engine &e) {
  const std::string &configDir = e.platform.ConfigDir();
  if (configDir.empty()) return;
  const RememberedGame game{e.core.BaseDir, SjisToUtf8(e.settings.windowTitle), SecondsSince1970()};
  if (!RememberGame(configDir + "/" + kGameListFileName, game))
    Trace(e, std::string(kGameListFileName) +
                 " could not be written; the game library will not "
                 "show this game");
}

}  // namespace hotaru
