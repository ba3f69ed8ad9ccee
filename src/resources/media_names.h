#pragma once
// Names of media entries as they are looked up and as they become temporary files.

#include <string>
#include <string_view>

namespace hotaru {

// A movie or Ogg name as the archives know it: upper-cased, its first ".MPG" removed.
std::string MediaLookupName(std::string_view name);

// An entry name reduced to a plain file name for the temporary folder: no folder parts,
// no ".." and no control bytes, so a name from an archive cannot write anywhere else.
std::string PlainFileName(std::string_view name);

}  // namespace hotaru
