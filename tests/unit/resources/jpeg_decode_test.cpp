#include <gtest/gtest.h>

#include <vector>

#include "resources/picture_codec.h"
#include "support/jpeg_maker.h"

namespace hotaru {
namespace {

using Bytes = std::vector<uint8_t>;

bool FullyOpaque(const Image &image) {
  for (size_t i = 3; i < image.pixels.size(); i += 4)
    if (image.pixels[i] != 255) return false;
  return true;
}

// The pixel at (x, y) is within tolerance of 0xRRGGBB.
void ExpectNear(const Image &image, int x, int y, uint32_t rgb) {
  uint32_t got = image.Pixel(x, y);
  for (int shift : {0, 8, 16}) {
    int want = (rgb >> shift) & 0xFF;
    int have = (got >> shift) & 0xFF;
    EXPECT_NEAR(have, want, 6) << "at " << x << "," << y << " channel shift " << shift;
  }
}

TEST(DecodeJpegTest, DecodesColourSpacesIntoOpaquePictures) {
  struct Case {
    const char *what;
    J_COLOR_SPACE space;
    int components;
    std::vector<uint8_t> left, right;
    uint32_t leftRgb, rightRgb;
  } cases[] = {
      {"RGB", JCS_RGB, 3, {200, 40, 30}, {20, 60, 220}, 0xC8281E, 0x143CDC},
      {"grey", JCS_GRAYSCALE, 1, {30}, {220}, 0x1E1E1E, 0xDCDCDC},
      // libjpeg marks CMYK with the Adobe marker; such files store ink inverted.
      {"CMYK", JCS_CMYK, 4, {255, 0, 0, 255}, {255, 255, 255, 0}, 0xFF0000, 0x000000},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<Image> image =
        DecodeJpeg(test::MakeJpeg(48, 17, c.space, c.components, c.left, c.right));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 48);
    EXPECT_EQ(image->height, 17);
    EXPECT_EQ(image->bytesPerPixel, 4);
    EXPECT_TRUE(FullyOpaque(*image));
    ExpectNear(*image, 4, 8, c.leftRgb);
    ExpectNear(*image, 44, 8, c.rightRgb);
  }
}

TEST(DecodeJpegTest, DamagedFilesNeverCrash) {
  const Bytes good = test::MakeJpeg(64, 64, JCS_RGB, 3, {250, 250, 250}, {10, 10, 10});
  // Not a JPEG at all: refused.
  for (const Bytes &junk : {Bytes{}, Bytes{0xFF}, Bytes{0xFF, 0xD8}, Bytes(100, 0x41)})
    EXPECT_FALSE(DecodeJpeg(junk));
  // Cut anywhere, or with bytes overwritten: either refused or a whole-size opaque picture.
  for (size_t cut = 0; cut < good.size(); cut += 7) {
    std::optional<Image> image = DecodeJpeg(std::span<const uint8_t>(good.data(), cut));
    if (!image) continue;
    EXPECT_EQ(image->width, 64);
    EXPECT_EQ(image->height, 64);
    EXPECT_TRUE(FullyOpaque(*image));
  }
  for (size_t at = 2; at < good.size(); at += 11) {
    Bytes damaged = good;
    damaged[at] ^= 0x5A;
    std::optional<Image> image = DecodeJpeg(damaged);
    if (image) {
      EXPECT_TRUE(FullyOpaque(*image)) << "damaged at " << at;
    }
  }
}

}  // namespace
}  // namespace hotaru
