#include "core/user_paths.h"

#include "base/engine.h"
#include "platform/game_list.h"
#include "platform/player_screenshots.h"
#include "save/save_files.h"
#include "text/glyph_cache_folder.h"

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
  line("screenshots", screenshots.empty() ? "(no home folder)" : screenshots);
  return text;
}

}  // namespace hotaru
