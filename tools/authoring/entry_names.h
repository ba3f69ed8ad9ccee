#pragma once
// Names between files on disk and archive entries.

#include <string>
#include <string_view>

#include "resources/archive_format.h"
#include "resources/media_names.h"

namespace hotaru {

// The entry name of a file packed into an archive of kind: the file's base name without its
// extension, letter case kept; folder archives (voices, effects) keep the extension, since
// the engine opens their files by full name.
std::string EntryNameForFile(std::string_view path, ArchiveKind kind);


}  // namespace hotaru
