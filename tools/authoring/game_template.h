#pragma once
// The sources of a new game, as "hotaru-tool new" writes them: a configuration, a first
// script with a page of text and a choice, a background and the message window's and the
// choice menu's pictures, all drawn here. "hotaru-tool build --utf8" turns them into a
// game that plays.

#include <string>
#include <string_view>
#include <vector>

#include "platform/image.h"

namespace hotaru {

struct TemplateText {
  std::string path;  // relative to the game's source folder
  std::string text;  // UTF-8
};

struct TemplatePicture {
  std::string path;  // relative, a PNG file
  Image image;
};

struct GameTemplate {
  std::vector<TemplateText> texts;
  std::vector<TemplatePicture> pictures;
};

// The files of a new game named after its folder: the title is the folder's name, the
// registry key its letters and digits.
GameTemplate MakeGameTemplate(std::string_view folderName);

}  // namespace hotaru
