#pragma once
// Names of media entries as they are looked up and as they become temporary files, and the
// picture names that stand for a colour rather than an entry. The engine and hotaru-tool
// lint look things up by these same rules.

#include <string>
#include <string_view>

namespace hotaru {

// A movie or Ogg name as the archives know it: upper-cased, its first ".MPG" removed.
std::string MediaLookupName(std::string_view name);

// The file a voice or sound effect named in a script is read from, in a voice or effect
// folder (or the folder archive standing in for it): the name with ".ogg" after it.
std::string ClipFileName(std::string_view name);

// The entry of music track n: "M01" in the music archive (WADY), "BGM01" in the Ogg archive.
std::string MusicTrackEntry(int track, bool ogg);

// A background colour: "S" and three digits (red, green, blue), 4 or 5 characters.
bool IsBackgroundColourName(std::string_view name);
// An overlay colour: "S" and four digits (red, green, blue, alpha), exactly 5 characters.
bool IsOverlayColourName(std::string_view name);

// An entry name reduced to a plain file name that cannot leave the folder it is written to:
// only what follows the last "/" or "\" (a "\" that is the second byte of a double-byte
// character is part of the name), without control bytes. Empty when nothing usable is left
// (an empty name, "." or "..").
std::string PlainFileName(std::string_view entryName);

}  // namespace hotaru
