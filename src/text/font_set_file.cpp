/*
 * Lays out and checks the bytes of two cache files, the glyph set and the small font, which share
 * one header form. New files start as a header over zeroed records for the caller to fill. A check
 * rebuilds the header it expects and compares it byte for byte, after the size has matched
 * exactly, and then tests the records. The glyph set's header and single records can also be
 * checked on their own, without the whole file in memory.
 */
#include "text/font_set_file.h"

#include <algorithm>
#include <array>

#include "text/font_state.h"
#include "text/glyph_index.h"

namespace hotaru {
namespace {

std::array<uint8_t, kFontSetHeaderSize> Header(int cellWidth, int cellHeight,
                                               std::string_view fontName) {
  // Zeroed first, so the bytes after a short name compare as zero and leftovers in a file make it
  // fail.
  std::array<uint8_t, kFontSetHeaderSize> header{};
  header[0] = static_cast<uint8_t>(cellWidth);
  header[1] = static_cast<uint8_t>(cellHeight);
  // Names that agree in their first 120 bytes give the same header.
  const size_t n = std::min<size_t>(fontName.size(), kFontNameFieldSize);
  std::copy_n(fontName.begin(), n, header.begin() + 2);
  return header;
}

bool AllZero(const uint8_t *p, size_t n) {
  return std::all_of(p, p + n, [](uint8_t b) { return b == 0; });
}

// Tests the first and last rows whole, then the two end pixels of each row between. Both sides
// must be at least 1.
bool AlphaBorderClear(const uint8_t *alpha, int width, int height) {
  if (!AllZero(alpha, static_cast<size_t>(width)) ||
      !AllZero(alpha + static_cast<size_t>(height - 1) * width, static_cast<size_t>(width)))
    return false;
  for (int y = 1; y < height - 1; ++y)
    if (alpha[static_cast<size_t>(y) * width] != 0 ||
        alpha[static_cast<size_t>(y) * width + width - 1] != 0)
      return false;
  return true;
}

// The small font's cells that stay blank: as the glyph set's records, and the single bytes
// that it does not draw.
bool SmallCellAlwaysBlank(int index) {
  if (index >= kGlyphRecordsUsed) return true;
  if (index < 192) return !SmallFontDrawsCell(index);
  // After 192 single-byte cells come 189 cells for each lead byte, starting at trail byte 0x40.
  // Trail 0x7F is therefore offset 63 in each group: indices 255, 444 and so on.
  return (index - 192) % 189 == 0x7F - 0x40;
}

}  // namespace

size_t SmallFontFileSize() {
  return kFontSetHeaderSize + kSmallCellBytes * kGlyphRecords;
}

std::vector<uint8_t> NewSmallFontFile(std::string_view family) {
  std::vector<uint8_t> file(SmallFontFileSize(), 0);
  const auto header = Header(kSmallCellSide, kSmallCellSide, family);
  std::copy(header.begin(), header.end(), file.begin());
  return file;
}

bool SmallFontFileFits(const std::vector<uint8_t> &bytes, std::string_view family) {
  if (bytes.size() != SmallFontFileSize()) return false;
  const auto header = Header(kSmallCellSide, kSmallCellSide, family);
  if (!std::equal(header.begin(), header.end(), bytes.begin())) return false;
  // The exact size checked above keeps this loop inside the buffer.
  for (int i = 0; i < kGlyphRecords; ++i)
    if (SmallCellAlwaysBlank(i) &&
        !AllZero(bytes.data() + kFontSetHeaderSize + kSmallCellBytes * static_cast<size_t>(i),
                 kSmallCellBytes))
      return false;
  return true;
}

size_t FontSetFileSize(int cellWidth, int cellHeight) {
  return kFontSetHeaderSize + GlyphRecordSize(cellWidth, cellHeight) * kGlyphRecords;
}

std::vector<uint8_t> NewFontSet(int cellWidth, int cellHeight, std::string_view fontName) {
  std::vector<uint8_t> set(FontSetFileSize(cellWidth, cellHeight), 0);
  const auto header = Header(cellWidth, cellHeight, fontName);
  std::copy(header.begin(), header.end(), set.begin());
  return set;
}

bool FontSetHeaderFits(const uint8_t *header, uint64_t fileSize, int cellWidth, int cellHeight,
                       std::string_view fontName) {
  // Must come before the size and header are computed: a negative side would wrap as size_t, and
  // 256 would be stored in its header byte as 0.
  if (cellWidth < 1 || cellHeight < 1 || cellWidth > 255 || cellHeight > 255) return false;
  if (fileSize != FontSetFileSize(cellWidth, cellHeight)) return false;
  const auto expected = Header(cellWidth, cellHeight, fontName);
  return std::equal(expected.begin(), expected.end(), header);
}

// The single bytes 127-160 and 162-223, the trail byte 0x7F of every lead byte, and the
// records past the last code.
bool FontSetRecordAlwaysBlank(int index) {
  if (index >= kGlyphRecordsUsed) return true;
  if (index < 192) return !FontSetDrawsRecord(index);
  return (index - 192) % 189 == 0x7F - 0x40;
}

bool FontSetRecordFits(const uint8_t *record, int index, int cellWidth, int cellHeight) {
  const size_t stride = GlyphRecordSize(cellWidth, cellHeight);
  // The alpha plane is the second half of the record: a 36 x 44 cell takes 3168 bytes, with alpha
  // from byte 1584.
  return FontSetRecordAlwaysBlank(index)
             ? AllZero(record, stride)
             : AlphaBorderClear(record + stride / 2, cellWidth, cellHeight);
}

bool FontSetFileFits(const std::vector<uint8_t> &bytes, int cellWidth, int cellHeight,
                     std::string_view fontName) {
  // The length test comes first because the header check reads kFontSetHeaderSize bytes from the
  // pointer.
  if (bytes.size() < kFontSetHeaderSize ||
      !FontSetHeaderFits(bytes.data(), bytes.size(), cellWidth, cellHeight, fontName))
    return false;
  const size_t stride = GlyphRecordSize(cellWidth, cellHeight);
  for (int i = 0; i < kGlyphRecords; ++i)
    if (!FontSetRecordFits(bytes.data() + kFontSetHeaderSize + stride * static_cast<size_t>(i), i,
                           cellWidth, cellHeight))
      return false;
  return true;
}

}  // namespace hotaru
