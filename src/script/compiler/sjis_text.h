#pragma once
// Character-wise reading of Shift-JIS script text. The bytes "@", "\", "[", "]", "{", "}",
// "|" and the letters can be the second byte of a double-byte character, so the compiler
// looks for them character by character; ",", ":", ";", "/", blanks and tabs never are, and
// are found byte by byte.

#include <cstddef>
#include <string>
#include <string_view>

#include "resources/text_utils.h"

namespace hotaru {

// The byte offset of the first single-byte character c, or npos.
inline size_t FindSjisChar(std::string_view s, char c) {
  for (size_t i = 0; i < s.size(); i += SjisCharLength(s, i))
    if (s[i] == c) return i;
  return std::string_view::npos;
}

// The byte offset of the first occurrence of the character ch (one or two bytes) that
// starts on a character boundary, or npos.
inline size_t FindSjisCharacter(std::string_view s, std::string_view ch) {
  for (size_t i = 0; i < s.size(); i += SjisCharLength(s, i))
    if (s.substr(i, ch.size()) == ch) return i;
  return std::string_view::npos;
}

// The text after its first n characters (empty when it has no more).
inline std::string_view SkipSjisChars(std::string_view s, size_t n) {
  size_t i = 0;
  for (size_t k = 0; k < n && i < s.size(); ++k) i += SjisCharLength(s, i);
  return s.substr(i);
}

// The byte offset of the last character, or npos for an empty text.
inline size_t LastSjisChar(std::string_view s) {
  size_t last = std::string_view::npos;
  for (size_t i = 0; i < s.size(); i += SjisCharLength(s, i)) last = i;
  return last;
}

// The text up to the first ";;" and then up to the first "//", searched from byte `from`.
inline std::string_view CutComments(std::string_view s, size_t from = 0) {
  size_t p = s.find(";;", from);
  if (p != std::string_view::npos) s = s.substr(0, p);
  p = s.find("//", from);
  if (p != std::string_view::npos) s = s.substr(0, p);
  return s;
}

// The text without any byte c.
inline std::string Without(std::string_view s, char c) {
  std::string out;
  out.reserve(s.size());
  for (char b : s)
    if (b != c) out += b;
  return out;
}

}  // namespace hotaru
