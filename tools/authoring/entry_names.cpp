#include "authoring/entry_names.h"

#include "resources/text_utils.h"

namespace hotaru {

static bool IsSjisTrail(char c) {
  uint8_t b = static_cast<uint8_t>(c);
  return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

std::string EntryNameForFile(std::string_view path, ArchiveKind kind) {
  size_t slash = path.find_last_of('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (kind == ArchiveKind::kFolder) return std::string(name);
  size_t dot = name.find_last_of('.');
  // A leading dot starts a hidden file's name, not an extension.
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return std::string(name);
}

std::string PlainFileName(std::string_view entryName) {
  std::string out;
  for (size_t i = 0; i < entryName.size(); ++i) {
    uint8_t b = static_cast<uint8_t>(entryName[i]);
    // Only a real trail byte joins its lead: a lead before "/" must not hide the separator.
    if (IsSjisLead(b) && i + 1 < entryName.size() && IsSjisTrail(entryName[i + 1])) {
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
