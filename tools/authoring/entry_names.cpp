#include "authoring/entry_names.h"

#include "platform/encoding.h"
#include "resources/text_utils.h"

namespace hotaru {
namespace {

bool ValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    uint8_t b = static_cast<uint8_t>(s[i]);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<uint8_t>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

}  // namespace

std::optional<std::string> EntryNameForFile(std::string_view path, ArchiveKind kind) {
  size_t slash = path.find_last_of('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (kind != ArchiveKind::kFolder) {
    size_t dot = name.find_last_of('.');
    // A leading dot starts a hidden file's name, not an extension.
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  }
  // Scripts name their pictures in Shift-JIS; a UTF-8 file name is converted, a name
  // that is not UTF-8 is taken as Shift-JIS already.
  if (!ValidUtf8(name)) return std::string(name);
  return Utf8ToSjis(name);
}

std::string FileNameForEntry(std::string_view entryName) {
  std::string plain = PlainFileName(entryName);
  return SjisToUtf8(plain);
}

}  // namespace hotaru
