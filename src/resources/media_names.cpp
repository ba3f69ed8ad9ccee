/*
 * Turns names from scripts and archives into lookup keys, entry names and plain file names, each
 * result depending on the arguments alone.
 */
#include "resources/media_names.h"

#include <cstdio>

#include "resources/text_utils.h"

namespace hotaru {

std::string MediaLookupName(std::string_view name) {
  std::string upper = UpperAscii(name);
  // Searching the upper-cased copy catches ".mpg" in any case, wherever it stands: "a.mpg.bak"
  // becomes "A.BAK".
  size_t mpg = upper.find(".MPG");
  if (mpg != std::string::npos) upper.erase(mpg, 4);
  return upper;
}

std::string ClipFileName(std::string_view name) {
  return std::string(name) + ".ogg";
}

std::string MusicTrackEntry(int track, bool ogg) {
  char name[16];
  // The width is a minimum: track 7 gives "M07", track 100 "M100".
  std::snprintf(name, sizeof name, ogg ? "BGM%02d" : "M%02d", track);
  return name;
}

bool IsBackgroundColourName(std::string_view name) {
  return (name.size() == 4 || name.size() == 5) && name[0] == 'S';
}

bool IsOverlayColourName(std::string_view name) {
  return name.size() == 5 && name[0] == 'S';
}

std::string PlainFileName(std::string_view entryName) {
  std::string out;
  for (size_t i = 0; i < entryName.size(); ++i) {
    uint8_t b = static_cast<uint8_t>(entryName[i]);
    // Only a real trail byte joins its lead: a lead before "/" must not hide the separator.
    if (IsSjisLead(b) && i + 1 < entryName.size() &&
        IsSjisTrail(static_cast<uint8_t>(entryName[i + 1]))) {
      out += entryName[i];
      out += entryName[++i];
      continue;
    }
    if (b == '/' || b == '\\') {
      // Each separator drops what was gathered, so "a/b.ogg" leaves "b.ogg" and "a/" leaves
      // nothing.
      out.clear();
    } else if (b >= 0x20 && b != 0x7F) {
      out += static_cast<char>(b);
    }
  }
  // Tested after control bytes are gone, since dropping one can leave "..".
  if (out == "." || out == "..") return std::string();
  return out;
}

}  // namespace hotaru
