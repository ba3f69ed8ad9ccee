// The glyph-set caches "_FONTSET.KTD" and "_SMALLFONT.KTD" as a start finds them: a file is
// used as it is only when it fits the cell and font exactly. The input is the file as it is,
// and, so that the fuzzer reaches the checks past the size, the same bytes zero-filled to the
// size of the cell its header names.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "text/font_set_file.h"
#include "text/font_state.h"

using namespace hotaru;

namespace {

// Larger cells are as valid but cost megabytes per input.
constexpr int kMaxFuzzedCellPixels = 16 * 16;
constexpr size_t kNameField = 120;

// The font name the header holds (its bytes up to the first zero).
std::string HeaderName(const std::vector<uint8_t> &bytes) {
  std::string name;
  for (size_t i = 2; i < std::min(bytes.size(), 2 + kNameField) && bytes[i] != 0; ++i)
    name.push_back(static_cast<char>(bytes[i]));
  return name;
}

void Check(const std::vector<uint8_t> &bytes, int cellWidth, int cellHeight) {
  const std::string name = HeaderName(bytes);
  if (FontSetFileFits(bytes, cellWidth, cellHeight, name) &&
      bytes.size() != FontSetFileSize(cellWidth, cellHeight))
    std::abort();
  if (SmallFontFileFits(bytes, name) && bytes.size() != SmallFontFileSize()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  const int cellWidth = size > 0 ? data[0] : 0;
  const int cellHeight = size > 1 ? data[1] : 0;
  Check(bytes, cellWidth, cellHeight);

  if (cellWidth * cellHeight <= kMaxFuzzedCellPixels) {
    bytes.resize(FontSetFileSize(cellWidth, cellHeight), 0);
    Check(bytes, cellWidth, cellHeight);
  }
  if (cellWidth == kSmallCellSide && cellHeight == kSmallCellSide) {
    bytes.assign(data, data + size);
    bytes.resize(SmallFontFileSize(), 0);
    Check(bytes, cellWidth, cellHeight);
  }
  return 0;
}
