#pragma once
// Where the glyph caches ("_FONTSET.KTD", "_SMALLFONT.KTD") are kept.

#include <string>

namespace hotaru {

struct Engine;
class FileSystem;

// The game folder when files can be made there (where the games keep them), else
// $XDG_CACHE_HOME/hotaru/<the game's registry key>. Native paths; the folder is not made.
std::string GlyphCacheFolderOf(const FileSystem &files, const std::string &gameFolder,
                               const std::string &registryKeyName);
// Chooses that folder for the engine's game and makes it.
void ChooseGlyphCacheFolder(Engine &e);
// The engine path of a cache file in the chosen folder.
std::string GlyphCacheFile(const Engine &e, const char *name);

}  // namespace hotaru
