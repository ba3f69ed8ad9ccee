#include "resources/media_names.h"

#include "resources/text_utils.h"

namespace hotaru {

std::string MediaLookupName(std::string_view name) {
  std::string upper = UpperAscii(name);
  size_t mpg = upper.find(".MPG");
  if (mpg != std::string::npos) upper.erase(mpg, 4);
  return upper;
}

std::string PlainFileName(std::string_view name) {
  std::string plain;
  for (size_t i = 0; i < name.size(); ++i) {
    uint8_t b = static_cast<uint8_t>(name[i]);
    if (IsSjisLead(b) && i + 1 < name.size()) {
      plain += name.substr(i, 2);  // a trail byte may look like "\" but is part of a character
      ++i;
    } else if (b == '/' || b == '\\') {
      plain.clear();  // only the last path component counts
    } else if (b >= 0x20 && b != 0x7F) {
      plain += static_cast<char>(b);
    }
  }
  if (plain.empty() || plain == "." || plain == "..") plain = "media";
  return plain;
}

}  // namespace hotaru
