#pragma once
// Operations on the engine's Shift-JIS byte strings shared by every definition reader:
// the field reader of comma- or colon-separated lines, the integer parser, name
// upper-casing, the CRC-32 of the system save file and the folder-name normalisation.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace hotaru {

// The first byte of a double-byte Shift-JIS character.
inline bool IsSjisLead(uint8_t b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF);
}

// A byte that can follow a lead byte as the second byte of a double-byte character.
inline bool IsSjisTrail(uint8_t b) {
  return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

// The length in bytes of the character at i (1 or 2; a lead byte at the end counts as 1).
inline size_t SjisCharLength(std::string_view s, size_t i) {
  return IsSjisLead(static_cast<uint8_t>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

// Upper-cases ASCII letters only; both bytes of a double-byte character are kept, since a
// trail byte can fall in the range of the ASCII letters.
std::string UpperAscii(std::string_view text);

// Field n (0-based) of a line whose fields are separated by "," or ":". Leading spaces and
// tabs of the whole line are skipped; blanks inside a field stay. A missing field (fewer
// than n separators, or n < 0) is the empty text.
std::string TextField(std::string_view text, int n);

// What FieldOrEol answers for a field beyond the end of the text.
inline constexpr std::string_view kEndOfLine = "_EOL_";

// As TextField, but a missing field is kEndOfLine, so that a reader can tell a present
// empty field ("A,,C") from the end of the line.
std::string FieldOrEol(std::string_view text, int n);

// The engine's integer parser: leading blanks, an optional "-", an optional "$" for
// hexadecimal, then digits up to the first other character. Anything else gives 0.
// Wraps around modulo 2^32 like the 32-bit arithmetic it stands for.
int32_t ParseInt(std::string_view text);

// ParseInt of TextField(text, n).
int32_t IntField(std::string_view text, int n);

// The reflected CRC-32 update (polynomial 0xEDB88320), with no inversion before or after:
// callers choose the starting value.
uint32_t Crc32Update(const uint8_t *bytes, size_t length, uint32_t value);

// The path with each component spelled as it is on disk. Names are matched without regard
// to letter case, as on the file systems the games were made for; "/" and "\" both
// separate components, and the result uses "/". A trailing separator is kept. A path that
// does not exist (in any letter case) comes back unchanged.
std::string NormalizeFolder(std::string_view path);

}  // namespace hotaru
