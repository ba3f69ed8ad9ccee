#pragma once
// The records of the game library, the screen hotaru opens when it is started without a
// game: the games played, the folder chooser, the path being typed, the game chosen.

#include <memory>
#include <string>
#include <vector>

#include "core/library_entries.h"
#include "platform/folder_chooser.h"
#include "platform/font_renderer.h"

namespace hotaru {

struct LibraryState {
  std::vector<LibraryEntry> entries;
  int firstShown = 0;   // the entry on the list's first card
  std::string message;  // UTF-8: why the folder last chosen is no game
  FolderChooser chooser;
  bool typing = false;  // no chooser on this desktop: the player types the folder
  std::string typed;    // UTF-8
  std::string chosen;   // the game to open once the library closes
  std::unique_ptr<FontRenderer> titleFont, nameFont, textFont;
};

}  // namespace hotaru
