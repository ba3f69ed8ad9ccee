#pragma once
// hotaru-tool lint's checks of a source folder's files, beside what the scripts name:
// files "build" leaves out (in a subfolder) or that the engine never plays (a sound effect
// or voice that is not Ogg Vorbis, music not named as MUSIC n looks for it), PNG files that
// cannot be read, and the size of every picture, for the checks of what shows them.

#include <filesystem>

#include "authoring/game_contents.h"

namespace hotaru {

void CheckSourceFolderFiles(GameContents &g, const std::filesystem::path &root);

}  // namespace hotaru
