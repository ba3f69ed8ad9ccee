#pragma once
// Picture names: solid colours ("S" and hexadecimal digits), GRA entries ("#" names of the
// character and background definitions) and everything else, a picture of the archives.
// Names are upper-cased before they reach these operations.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resources/media_names.h"

namespace hotaru {

struct Engine;

// 0xAARRGGBB of the digits after the "S": digit d gives d x 16, any other character 255.
// Without alpha digits the colour is opaque.
uint32_t SolidColour(std::string_view name, bool alphaDigit);
// A new soft image of screen size filled with the colour.
int MakeColourImage(Engine &e, uint32_t argb);

// A picture line of a GRA entry: a name, then optionally "," x "," y.
struct PictureLine {
  std::string name;
  int x = 0;
  int y = 0;
};
PictureLine ParsePictureLine(std::string_view line);

// The lines after the entry line `name` up to the next "#" line or the end of the list, at
// most maxLines of them; nothing when the list has no such entry.
std::optional<std::vector<std::string>> FindGraEntry(const std::vector<std::string> &list,
                                                     std::string_view name, size_t maxLines);
// Whether a "#" name is an entry of the sprite or the background definitions.
bool GraEntryExists(const Engine &e, std::string_view name);
// "GRA:" + name + " がない" through the script report.
void ReportMissingGra(Engine &e, std::string_view name);

}  // namespace hotaru
