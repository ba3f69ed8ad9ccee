#pragma once
// The records of the message font's glyph set. A set built in this session is held whole
// until its cache file is written; a set in the cache file is read a record at a time, the
// first time a character needs it, so a start reads one header instead of tens of megabytes
// and memory holds only the glyphs the game has shown.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace hotaru {

class GlyphRecords {
 public:
  // No set: every record is absent.
  void Clear();
  // A set in the cache file's form (header, then every record), made in memory.
  void Hold(std::vector<uint8_t> fileImage, int cellWidth, int cellHeight);
  // The cache file at this native path, when its size and header fit the cell and font;
  // otherwise false and nothing changed.
  bool Open(const std::string &nativePath, int cellWidth, int cellHeight,
            std::string_view fontName);

  bool empty() const { return cellWidth_ == 0; }
  // Whether the records come from the cache file.
  bool readFromFile() const { return file_ != nullptr; }

  // The record of an index below kGlyphRecords, to read or to render into; null without a
  // set. A record of the file that is not a glyph record (the file was cut short or
  // overwritten since the start) comes back blank with *damaged set, for the caller to
  // render afresh.
  uint8_t *Record(int index, bool *damaged);

 private:
  int cellWidth_ = 0;
  int cellHeight_ = 0;
  std::vector<uint8_t> whole_;
  std::unique_ptr<FileReader> file_;
  std::vector<std::unique_ptr<uint8_t[]>> read_;  // by index; null until first needed
};

}  // namespace hotaru
