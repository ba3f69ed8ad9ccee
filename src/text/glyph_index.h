#pragma once
// Where a character code's glyph lives: the record of the message font's glyph set and the
// cell of the small font share one numbering. Single-byte codes 32-223 come first, then 189
// records per Shift-JIS lead byte (trail bytes 0x40-0xFC), lead bytes 0x81-0x9F before
// 0xE0-0xEF.

#include <vector>

namespace hotaru {

// The record of a code (a byte, or lead byte x 256 + trail byte); -1 for a code without one.
constexpr int GlyphIndex(int code) {
  if (code >= 32 && code <= 223) return code - 32;
  if (code < 0x8140 || code > 0xEFFF || (code >= 0xA000 && code < 0xE040)) return -1;
  const int lead = code >> 8, trail = code & 0xFF;
  if (trail < 0x40 || trail > 0xFC) return -1;
  const int index = trail + lead * 189 - 36349;
  return code < 0xA000 ? index + 12096 : index;  // the lead bytes 0xA0-0xDF take no records
}

// The single-byte records each font draws: the message font only ASCII and the
// half-width full stop 0xA1, the small font every half-width katakana too.
constexpr bool FontSetDrawsRecord(int index) {
  return index < 95 || index == 129 || index >= 192;
}
constexpr bool SmallFontDrawsCell(int index) {
  return index < 95 || index >= 129;
}

// The Unicode character of every record (kGlyphRecords entries): 0 for the records of no
// character (single bytes 127-160, trail byte 0x7F, codes that Shift-JIS leaves unassigned,
// the records past the last code).
std::vector<char32_t> RecordCharacters();

}  // namespace hotaru
