/*
 * Hands out glyph records from one of two sources: a whole set in memory, or a cache file whose
 * records are loaded on first request and then kept. Record picks the source by whether file_ is
 * set, and a cell width of 0 means there is no set. Replacing or clearing the set invalidates the
 * record pointers handed out before.
 */
#include "text/glyph_records.h"

#include <algorithm>
#include <array>

#include "text/font_set_file.h"
#include "text/font_state.h"

namespace hotaru {

void GlyphRecords::Clear() {
  cellWidth_ = cellHeight_ = 0;
  whole_.clear();
  whole_.shrink_to_fit();
  file_.reset();
  read_.clear();
  read_.shrink_to_fit();
}

void GlyphRecords::Hold(std::vector<uint8_t> fileImage, int cellWidth, int cellHeight) {
  Clear();
  whole_ = std::move(fileImage);
  cellWidth_ = cellWidth;
  cellHeight_ = cellHeight;
}

bool GlyphRecords::Open(const std::string &nativePath, int cellWidth, int cellHeight,
                        std::string_view fontName) {
  auto file = std::make_unique<FileReader>(nativePath);
  std::array<uint8_t, kFontSetHeaderSize> header{};
  const std::optional<uint64_t> size = file->Size();
  if (!size || !file->ReadAt(0, header.data(), header.size()) ||
      !FontSetHeaderFits(header.data(), *size, cellWidth, cellHeight, fontName))
    return false;
  // The old set goes only after the new file has passed its checks, so a failed open leaves it
  // usable.
  Clear();
  file_ = std::move(file);
  read_.resize(kGlyphRecords);
  cellWidth_ = cellWidth;
  cellHeight_ = cellHeight;
  return true;
}

uint8_t *GlyphRecords::Record(int index, bool *damaged) {
  *damaged = false;
  if (empty() || index < 0 || index >= kGlyphRecords) return nullptr;
  const size_t stride = GlyphRecordSize(cellWidth_, cellHeight_);
  if (!file_) return whole_.data() + kFontSetHeaderSize + stride * static_cast<size_t>(index);

  std::unique_ptr<uint8_t[]> &record = read_[static_cast<size_t>(index)];
  // A kept record comes back with *damaged false even if its load failed, so the caller has to
  // render it at the call that reports the damage.
  if (record) return record.get();
  record = std::make_unique<uint8_t[]>(stride);
  // Records no character reaches are blank in every set and need no read.
  if (FontSetRecordAlwaysBlank(index)) return record.get();
  if (!file_->ReadAt(kFontSetHeaderSize + stride * static_cast<uint64_t>(index), record.get(),
                     stride) ||
      !FontSetRecordFits(record.get(), index, cellWidth_, cellHeight_)) {
    std::fill_n(record.get(), stride, uint8_t{0});
    *damaged = true;
  }
  return record.get();
}

}  // namespace hotaru
