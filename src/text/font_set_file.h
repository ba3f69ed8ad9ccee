#pragma once
// The glyph set's cache file "_FONTSET.KTD": a 128-byte header (cell width and height as
// bytes, the font name in 120 zero-padded Shift-JIS bytes, 6 zero bytes), then the records
// in index order. The engine keeps the set in exactly this form, so a start with an unchanged
// font reads one block and uses it as it is.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace hotaru {

inline constexpr const char *kFontSetFileName = "_FONTSET.KTD";

// The bytes of a glyph record: a grey plane and an alpha plane of the cell.
constexpr size_t GlyphRecordSize(int cellWidth, int cellHeight) {
  return static_cast<size_t>(cellWidth) * static_cast<size_t>(cellHeight) * 2;
}
size_t FontSetFileSize(int cellWidth, int cellHeight);

// The header for the cell and font, followed by blank records. A name longer than its field
// is cut.
std::vector<uint8_t> NewFontSet(int cellWidth, int cellHeight, std::string_view fontName);

// Whether a file of fileSize bytes that starts with this header (kFontSetHeaderSize bytes)
// holds a glyph set for this cell and font: the size is exact and the header names this cell
// and font and holds nothing else.
bool FontSetHeaderFits(const uint8_t *header, uint64_t fileSize, int cellWidth, int cellHeight,
                       std::string_view fontName);
// Whether the records of this index stay blank in every glyph set (no character reaches them).
bool FontSetRecordAlwaysBlank(int index);
// Whether bytes read from the file can be the record of this index: a record no character
// reaches is blank, and every alpha plane's border is clear (the smoothing never writes it).
bool FontSetRecordFits(const uint8_t *record, int index, int cellWidth, int cellHeight);
// Whether a whole file's bytes are a glyph set for this cell and font: the header fits and
// so does every record. Anything else, such as a file cut short or overwritten, is built anew.
bool FontSetFileFits(const std::vector<uint8_t> &bytes, int cellWidth, int cellHeight,
                     std::string_view fontName);

// The small system font's cache file beside it: the same header (the cell side twice and the
// font family in UTF-8), then kGlyphRecords cells of coverage bytes.
inline constexpr const char *kSmallFontFileName = "_SMALLFONT.KTD";
size_t SmallFontFileSize();
std::vector<uint8_t> NewSmallFontFile(std::string_view family);
// Whether a file's bytes are small-font cells of this family: the size is exact, the header
// names the cell and the family and nothing else, and the cells that no character of the
// font reaches are blank.
bool SmallFontFileFits(const std::vector<uint8_t> &bytes, std::string_view family);

}  // namespace hotaru
