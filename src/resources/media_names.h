#pragma once
// Names of media entries as they are looked up and as they become temporary files.

#include <string>
#include <string_view>

namespace hotaru {

// A movie or Ogg name as the archives know it: upper-cased, its first ".MPG" removed.
std::string MediaLookupName(std::string_view name);

// An entry name reduced to a plain file name that cannot leave the folder it is written to:
// only what follows the last "/" or "\" (a "\" that is the second byte of a double-byte
// character is part of the name), without control bytes. Empty when nothing usable is left
// (an empty name, "." or "..").
std::string PlainFileName(std::string_view entryName);

}  // namespace hotaru
