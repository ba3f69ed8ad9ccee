#include "text/glyph_index.h"

#include <string>

#include "platform/encoding.h"
#include "text/font_state.h"

namespace hotaru {
namespace {

constexpr bool DrawnByAFont(int code) {
  if (code < 256) return (code >= 32 && code <= 126) || (code >= 161 && code <= 223);
  const int trail = code & 0xFF;
  return GlyphIndex(code) >= 0 && trail != 0x7F;
}

}  // namespace

std::vector<char32_t> RecordCharacters() {
  // Every code on a line of its own, converted in one pass: a line break can never be part
  // of a two-byte character, so an unassigned code spoils only its own line.
  std::vector<int> codes;
  std::string text;
  for (int code = 32; code <= 0xEFFF; ++code) {
    if (!DrawnByAFont(code)) continue;
    codes.push_back(code);
    if (code >= 256) text += static_cast<char>(code >> 8);
    text += static_cast<char>(code & 0xFF);
    text += '\n';
  }
  const std::u32string converted = SjisToUtf32(text);
  std::vector<char32_t> characters(kGlyphRecords, 0);
  size_t line = 0, start = 0;
  for (size_t i = 0; i < converted.size() && line < codes.size(); ++i) {
    if (converted[i] != U'\n') continue;
    if (i - start == 1 && converted[start] != U'\uFFFD')
      characters[static_cast<size_t>(GlyphIndex(codes[line]))] = converted[start];
    ++line;
    start = i + 1;
  }
  return characters;
}

}  // namespace hotaru
