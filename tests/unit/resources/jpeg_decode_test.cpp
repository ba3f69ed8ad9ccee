#include <cstdio>  // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "resources/picture_codec.h"

namespace hotaru {
namespace {

using Bytes = std::vector<uint8_t>;

// A JPEG made with libjpeg: the left half one colour, the right half another (components
// in the colour space given), at high quality so that the colours survive.
Bytes MakeJpeg(int width, int height, J_COLOR_SPACE space, int components,
               const std::vector<uint8_t> &left, const std::vector<uint8_t> &right) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char *buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = components;
  cinfo.in_color_space = space;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 95, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(width) * components);
  for (int x = 0; x < width; ++x)
    for (int c = 0; c < components; ++c)
      row[x * components + c] = (x < width / 2 ? left : right)[c];
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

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
        DecodeJpeg(MakeJpeg(48, 17, c.space, c.components, c.left, c.right));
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
  const Bytes good = MakeJpeg(64, 64, JCS_RGB, 3, {250, 250, 250}, {10, 10, 10});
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
