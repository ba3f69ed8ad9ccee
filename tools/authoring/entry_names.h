#pragma once
// Names between files on disk and archive entries.

#include <optional>
#include <string>
#include <string_view>

#include "resources/archive_format.h"
#include "resources/media_names.h"

namespace hotaru {

// The entry name of a file packed into an archive of kind: the file's base name without its
// extension, letter case kept; folder archives (voices, effects) keep the extension, since
// the engine opens their files by full name.
// A UTF-8 file name becomes Shift-JIS, as scripts write names; nothing when it holds a
// character Shift-JIS cannot represent.
std::optional<std::string> EntryNameForFile(std::string_view path, ArchiveKind kind);

// The file name an unpacked entry is written under: the plain file name in UTF-8 (empty when
// nothing usable is left).
std::string FileNameForEntry(std::string_view entryName);

}  // namespace hotaru
