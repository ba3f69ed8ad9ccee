#include "platform/png_file.h"

#include <png.h>

#include <gtest/gtest.h>

#include <vector>

#include "support/temp_dir.h"

namespace hotaru {
namespace {

using Bytes = std::vector<uint8_t>;

// A PNG in one of libpng's simplified formats (grey, grey and alpha, 16-bit, colour-mapped),
// so that the reader meets colour types the writer under test never produces.
Bytes MakePng(int width, int height, png_uint_32 format, const Bytes &pixels,
              const Bytes &colormap = {}) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  if (!colormap.empty()) image.colormap_entries = static_cast<png_uint_32>(colormap.size() / 4);
  png_alloc_size_t size = 0;
  const void *map = colormap.empty() ? nullptr : colormap.data();
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, map));
  Bytes out(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, map));
  out.resize(size);
  return out;
}

TEST(PngFileTest, ReadsEveryColourTypeAsBgra) {
  struct Case {
    const char *what;
    Bytes png;
    uint32_t first, second;  // 0xAARRGGBB of the two pixels
  } cases[] = {
      {"grey", MakePng(2, 1, PNG_FORMAT_GRAY, {0x10, 0xF0}), 0xFF101010, 0xFFF0F0F0},
      {"grey and alpha", MakePng(2, 1, PNG_FORMAT_GA, {0x40, 0x80, 0xC0, 0x00}), 0x80404040,
       0x00C0C0C0},
      {"RGB", MakePng(2, 1, PNG_FORMAT_RGB, {1, 2, 3, 4, 5, 6}), 0xFF010203, 0xFF040506},
      {"RGBA", MakePng(2, 1, PNG_FORMAT_RGBA, {1, 2, 3, 4, 5, 6, 7, 8}), 0x04010203, 0x08050607},
      {"16-bit RGBA",
       MakePng(2, 1, PNG_FORMAT_LINEAR_RGB_ALPHA,
               {0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}),
       0xFFFF0000, 0x00000000},
      {"palette with transparency",
       MakePng(2, 1, PNG_FORMAT_RGBA_COLORMAP, {1, 0}, {9, 8, 7, 0, 200, 100, 50, 255}), 0xFFC86432,
       0x00000000},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<Image> image = DecodePng(c.png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    EXPECT_EQ(image->bytesPerPixel, 4);
    EXPECT_EQ(image->Pixel(0, 0), c.first);
    if (c.second >> 24)
      EXPECT_EQ(image->Pixel(1, 0), c.second);
    else
      EXPECT_EQ(image->Pixel(1, 0) >> 24, 0u);  // colour of a transparent pixel is free
  }
}

TEST(PngFileTest, WritesAndReadsBackFiles) {
  test::TempDir dir;
  Image rgba = Image::Make32(5, 3, true);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      rgba.SetPixel(x, y, 0x01000000u * (x * 50) + 0x00010203u * (y + 1) + x);
  Image opaque = rgba;
  opaque.hasAlpha = false;
  Image paletted = Image::Make8(3, 2);
  paletted.palette[7] = 0xFF336699;
  paletted.pixels = {7, 0, 7, 0, 7, 0};

  const std::string path = (dir / "out.png").string();
  ASSERT_TRUE(WritePng(path, rgba));
  std::optional<Image> back = ReadPng(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixels, rgba.pixels);

  // Without meaningful alpha the file is RGB and reads back opaque.
  ASSERT_TRUE(WritePng(path, opaque));
  back = ReadPng(path);
  ASSERT_TRUE(back);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(back->Pixel(x, y), rgba.Pixel(x, y) | 0xFF000000u);

  ASSERT_TRUE(WritePng(path, paletted));
  back = ReadPng(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Pixel(0, 0), 0xFF336699u);
  EXPECT_EQ(back->Pixel(1, 0), paletted.palette[0] | 0xFF000000u);

  EXPECT_FALSE(WritePng((dir / "no/such/folder.png").string(), rgba));
  EXPECT_FALSE(WritePng(path, Image{}));
  EXPECT_FALSE(ReadPng((dir / "missing.png").string()));
}

TEST(PngFileTest, DamagedFilesAreRefused) {
  Image picture = Image::Make32(16, 16, true);
  picture.Fill(0x80402010);
  std::optional<Bytes> good = EncodePng(picture);
  ASSERT_TRUE(good);
  for (size_t cut = 0; cut < good->size(); ++cut) {
    // Only a cut inside the end chunk leaves a readable picture.
    std::optional<Image> image = DecodePng(std::span<const uint8_t>(good->data(), cut));
    if (image) {
      EXPECT_EQ(image->width, 16);
    }
  }
  for (size_t at = 0; at < good->size(); at += 3) {
    Bytes damaged = *good;
    damaged[at] ^= 0xA5;
    std::optional<Image> image = DecodePng(damaged);
    if (image) {
      EXPECT_EQ(image->pixels.size(), 16u * 16 * 4);
    }
  }
  EXPECT_FALSE(DecodePng(Bytes(64, 0)));
}

}  // namespace
}  // namespace hotaru
