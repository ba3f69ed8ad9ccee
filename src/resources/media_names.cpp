#include "resources/media_names.h"

#include "resources/text_utils.h"

namespace hotaru {

std::string MediaLookupName(std::string_view name) {
  std::string upper = UpperAscii(name);
  size_t mpg = upper.find(".MPG");
  if (mpg != std::string::npos) upper.erase(mpg, 4);
  return upper;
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
      out.clear();
    } else if (b >= 0x20 && b != 0x7F) {
      out += static_cast<char>(b);
    }
  }
  if (out == "." || out == "..") return std::string();
  return out;
}

}  // namespace hotaru
