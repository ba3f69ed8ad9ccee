#pragma once
// Names between files on disk and archive entries.

#include <string>
#include <string_view>

#include "resources/archive_format.h"

namespace hotaru {

// The entry name of a file packed into an archive of kind: the file's base name without its
// extension, letter case kept; folder archives (voices, effects) keep the extension, since
// the engine opens their files by full name.
std::string EntryNameForFile(std::string_view path, ArchiveKind kind);

// An entry name reduced to a plain file name that cannot leave the folder it is written to:
// only what follows the last "/" or "\" (a "\" that is the second byte of a double-byte
// character is part of the name), without control bytes. Empty when nothing usable is left
// (an empty name, "." or "..").
std::string PlainFileName(std::string_view entryName);

}  // namespace hotaru
