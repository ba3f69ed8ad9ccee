// Windows bitmaps as a game keeps its panic picture: row order, padding, palettes, and files
// that lie about their size.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <vector>

#include "platform/bmp_file.h"

namespace hotaru {
namespace {

void Put32(std::vector<uint8_t> &b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A bitmap file with the given header fields around the given palette and pixel rows.
std::vector<uint8_t> Bitmap(int32_t width, int32_t height, uint16_t bits, uint32_t compression,
                            const std::vector<uint8_t> &palette, const std::vector<uint8_t> &rows) {
  std::vector<uint8_t> b(54 + palette.size() + rows.size(), 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 10, static_cast<uint32_t>(54 + palette.size()));
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<uint32_t>(width));
  Put32(b, 22, static_cast<uint32_t>(height));
  b[26] = 1;
  b[28] = static_cast<uint8_t>(bits);
  Put32(b, 30, compression);
  Put32(b, 46, static_cast<uint32_t>(palette.size() / 4));
  std::copy(palette.begin(), palette.end(), b.begin() + 54);
  std::copy(rows.begin(), rows.end(), b.begin() + 54 + static_cast<long>(palette.size()));
  return b;
}

uint32_t Pixel(const Image &image, int x, int y) {
  const uint8_t *p = image.pixels.data() + static_cast<size_t>(y) * image.Pitch() + x * 4;
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

TEST(BmpFile, TwentyFourBitRowsAreBottomUpAndPaddedToFourBytes) {
  // 2 × 2: the bottom row first, each row 6 bytes of pixels and 2 of padding.
  const std::vector<uint8_t> rows = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xEE, 0xEE,
                                     0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0xEE, 0xEE};
  std::optional<Image> image = DecodeBmp(Bitmap(2, 2, 24, 0, {}, rows));
  ASSERT_TRUE(image);
  EXPECT_EQ(Pixel(*image, 0, 0), 0xFF131211u);
  EXPECT_EQ(Pixel(*image, 1, 0), 0xFF161514u);
  EXPECT_EQ(Pixel(*image, 0, 1), 0xFF030201u);
  EXPECT_EQ(Pixel(*image, 1, 1), 0xFF060504u);
}

TEST(BmpFile, PalettedTopDownAndThirtyTwoBitFilesAreOpaque) {
  const std::vector<uint8_t> palette = {0x10, 0x20, 0x30, 0x00, 0x40, 0x50, 0x60, 0x00};
  std::optional<Image> paletted = DecodeBmp(Bitmap(1, -2, 8, 0, palette, {1, 0, 0, 0, 0, 0, 0, 0}));
  ASSERT_TRUE(paletted);
  EXPECT_EQ(Pixel(*paletted, 0, 0), 0xFF605040u) << "top row first";
  EXPECT_EQ(Pixel(*paletted, 0, 1), 0xFF302010u);
  std::optional<Image> wide = DecodeBmp(Bitmap(1, 1, 32, 3, {}, {0xAA, 0xBB, 0xCC, 0x00}));
  ASSERT_TRUE(wide);
  EXPECT_EQ(Pixel(*wide, 0, 0), 0xFFCCBBAAu);
}

TEST(BmpFile, FilesThatCannotBeReadWholeAreRefused) {
  const std::vector<uint8_t> row = {1, 2, 3, 0};
  std::vector<uint8_t> notBitmap = Bitmap(1, 1, 24, 0, {}, row);
  notBitmap[0] = 'X';
  std::vector<uint8_t> cut = Bitmap(1, 2, 24, 0, {}, row);
  std::vector<uint8_t> pastEnd = Bitmap(1, 1, 24, 0, {}, row);
  Put32(pastEnd, 10, 0xFFFFFFF0u);
  const std::vector<uint8_t> bad[] = {
      notBitmap,
      cut,                                     // one row of two
      pastEnd,                                 // pixels beyond the file
      Bitmap(1, 1, 8, 1, {}, row),             // run-length compressed
      Bitmap(1, 1, 16, 0, {}, row),            // 16-bit
      Bitmap(100000, 100000, 24, 0, {}, row),  // a size the file cannot hold
      Bitmap(0, 1, 24, 0, {}, row),
      Bitmap(1, INT32_MIN, 24, 0, {}, row),
      std::vector<uint8_t>(notBitmap.begin(), notBitmap.begin() + 20),
  };
  for (size_t i = 0; i < std::size(bad); ++i) EXPECT_FALSE(DecodeBmp(bad[i])) << "case " << i;
}

}  // namespace
}  // namespace hotaru
