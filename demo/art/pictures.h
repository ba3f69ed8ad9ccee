#pragma once
// The demo game's pictures, drawn by the painter: backgrounds, the heroine Hotaru with her
// faces and mouths, a firefly, rule pictures for transitions, and the window and screen parts.

#include <string>
#include <vector>

#include "canvas.h"

namespace demo_art {

struct Picture {
  std::string name;  // the entry name the scripts use
  Image image;
  bool jpeg = false;  // goes into the JPEG archive instead of the picture archive
};

std::vector<Picture> Backgrounds();
std::vector<Picture> Characters();
std::vector<Picture> RulePictures();
std::vector<Picture> InterfaceParts();
std::vector<Picture> SaveScreenParts();  // save and load screens, the panel, the town map
std::vector<Picture> ConfigScreenParts();
// The title menu, the dictionary, the gallery, music room and character viewer, the staff
// roll's backgrounds.
std::vector<Picture> ExtrasParts();

// The text (Shift-JIS) centred across the picture; its top at y, or centred when y is negative.
void Label(Canvas &c, const std::string &text, int size, Colour colour, int y = -1);

}  // namespace demo_art
