#include "text/glyph_cache_folder.h"

#include "base/diagnostics.h"
#include "base/engine.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "text/font_state.h"

namespace hotaru {

std::string GlyphCacheFolderOf(const FileSystem &files, const std::string &gameFolder,
                               const std::string &registryKeyName) {
  if (files.IsWritableFolder(EnginePath(gameFolder))) return gameFolder;
  return CacheHomeFolder() + "/hotaru/" + GameFolderName(registryKeyName);
}

void ChooseGlyphCacheFolder(Engine &e) {
  const std::string native =
      GlyphCacheFolderOf(e.platform.files, e.core.BaseDir, e.settings.registryKeyName);
  e.fonts.cacheFolder = EnginePath(native);
  e.platform.files.MakeFolders(e.fonts.cacheFolder);
  Trace(e, "glyph caches are kept in " + native);
}

std::string GlyphCacheFile(const Engine &e, const char *name) {
  return e.fonts.cacheFolder.empty() ? std::string(name) : e.fonts.cacheFolder + "/" + name;
}

}  // namespace hotaru
