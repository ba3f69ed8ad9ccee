#pragma once
// Shift-JIS (code page 932) is the engine's text encoding; conversion to and from UTF-8
// happens only where text meets the outside: fonts, text input, file names, the
// registry file and diagnostics.

#include <optional>
#include <string>
#include <string_view>

namespace hotaru {

// Bytes that are not valid Shift-JIS become U+FFFD, so a damaged name still prints.
std::string SjisToUtf8(std::string_view sjis);

// nullopt when the text holds a character that Shift-JIS cannot represent.
std::optional<std::string> Utf8ToSjis(std::string_view utf8);

// The UTF-32 code points of a Shift-JIS text (invalid bytes give U+FFFD).
std::u32string SjisToUtf32(std::string_view sjis);

// One code point in UTF-8; one that Unicode does not allow gives U+FFFD.
std::string CodePointToUtf8(char32_t c);

// The code points of a UTF-8 text; nullopt when a byte does not belong to a whole, shortest
// sequence of a code point Unicode allows (translations are checked with this when read).
std::optional<std::u32string> Utf8ToUtf32(std::string_view utf8);

}  // namespace hotaru
