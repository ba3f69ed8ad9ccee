#include "core/user_paths.h"

#include "base/engine.h"
#include "platform/game_list.h"
#include "platform/player_screenshots.h"
#include "save/save_files.h"
#include "text/glyph_cache_folder.h"
#include "text/translation.h"

namespace hotaru {

std::string DescribeUserPaths(Engine &e) {
  const FileSystem &files = e.platform.files;
  const std::string game = files.CurrentDir();
  const std::string &key = e.settings.registryKeyName;
  const std::string screenshots = PlayerScreenshotFolder();
  std::string text;
  auto line = [&text](const char *what, const std::string &where) {
    text += what;
    text.append(14 - std::string(what).size(), ' ');
    text += where + "\n";
  };
  line("game", game);
  line("settings", e.platform.ConfigDir() + "/registry.ini");
  line("game library", e.platform.ConfigDir() + "/" + kGameListFileName);
  line("saves", SaveFolderOf(files, game, key));
  line("glyph caches", GlyphCacheFolderOf(files, game, key));
  // The game's own translations first, then the player's.
  const std::vector<std::string> translations = TranslationFolders(e);
  for (size_t i = 0; i < translations.size(); ++i)
    line(i == 0 ? "translations" : "", i == 0 ? files.Resolve(translations[i]) : translations[i]);
  line("screenshots", screenshots.empty() ? "(no home folder)" : screenshots);
  return text;
}

}  // namespace hotaru
