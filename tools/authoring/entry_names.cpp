#include "authoring/entry_names.h"

#include "resources/text_utils.h"

namespace hotaru {

std::string EntryNameForFile(std::string_view path, ArchiveKind kind) {
  size_t slash = path.find_last_of('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (kind == ArchiveKind::kFolder) return std::string(name);
  size_t dot = name.find_last_of('.');
  // A leading dot starts a hidden file's name, not an extension.
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return std::string(name);
}

}  // namespace hotaru
