#include "authoring/picture_encoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/sample_pictures.h"
#include "platform/png_file.h"
#include "resources/picture_codec.h"
#include "support/plain_bytes.h"

namespace hotaru {
namespace {

using Bytes = std::vector<uint8_t>;

// The pixels a picture should decode to: alpha forced opaque where it is not meaningful.
Bytes ExpectedPixels(const Image &image) {
  Bytes out;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      uint32_t argb = image.Pixel(x, y);
      if (!image.hasAlpha) argb |= 0xFF000000u;
      for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(argb >> (8 * i)));
    }
  }
  return out;
}

Image Gradient(int width, int height) {
  Image image = Image::Make32(width, height, true);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.SetPixel(x, y, 0xFF000000u | (x * 255 / width) << 16 | (y * 255 / height) << 8 | 0x40);
  return image;
}

struct RoundTrip {
  std::string what;
  Image image;
};

std::vector<RoundTrip> RoundTripCases() {
  Image opaque = MakeBackgroundPicture(97, 61, 5);
  opaque.hasAlpha = false;
  for (size_t i = 3; i < opaque.pixels.size(); i += 4) opaque.pixels[i] = 17;  // meaningless
  Image paletted = Image::Make8(13, 7);
  for (int i = 0; i < 256; ++i) paletted.palette[i] = 0x01000000u * (255 - i) + 0x00030507u * i;
  for (size_t i = 0; i < paletted.pixels.size(); ++i)
    paletted.pixels[i] = static_cast<uint8_t>(i * 37 / 3);
  Image wide = Image::Make32(kMaxImageSide, 1, true);
  for (int x = 0; x < wide.width; ++x)
    wide.SetPixel(x, 0, 0xFF000000u | static_cast<uint32_t>(x / 64));
  return {
      {"character", MakeCharacterPicture(320, 400, 1)},
      {"character, odd size", MakeCharacterPicture(131, 257, 2)},
      {"background", MakeBackgroundPicture(400, 240, 3)},
      {"flat colour", MakeFlatPicture(300, 200, 0xFF3366CC)},
      {"transparent", MakeFlatPicture(123, 45, 0)},
      {"gradient", Gradient(255, 129)},
      {"1x1", MakeFlatPicture(1, 1, 0x80FF8040)},
      {"1x3", MakeNoisePicture(1, 3, 9)},
      {"random bytes", MakeNoisePicture(211, 67, 7)},
      {"opaque without alpha", opaque},
      {"paletted", paletted},
      {"widest", wide},
  };
}

TEST(EncodePictureTest, DecodesToTheSamePixels) {
  for (const RoundTrip &c : RoundTripCases()) {
    SCOPED_TRACE(c.what);
    Bytes entry = EncodePicture(c.image);
    std::optional<Image> back = DecodePicture(entry);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, c.image.width);
    EXPECT_EQ(back->height, c.image.height);
    EXPECT_TRUE(test::PlainBytes(back->pixels) == ExpectedPixels(c.image));
  }
}

TEST(EncodePictureTest, EmptyImageGivesNothing) {
  EXPECT_TRUE(EncodePicture(Image{}).empty());
}

// Compression that matters for a game's thousands of pictures: well below the raw size,
// and below a PNG of the same picture at libpng's default level.
TEST(EncodePictureTest, CompressesBelowPng) {
  const std::pair<const char *, Image> cases[] = {
      {"character", MakeCharacterPicture(320, 400, 11)},
      {"flat colour", MakeFlatPicture(640, 480, 0xFF102030)},
      {"gradient", Gradient(256, 256)},
  };
  for (const auto &[what, image] : cases) {
    SCOPED_TRACE(what);
    size_t encoded = EncodePicture(image).size();
    std::optional<Bytes> png = EncodePng(image);
    ASSERT_TRUE(png);
    EXPECT_LT(encoded, png->size());
    EXPECT_LT(encoded * 4, image.pixels.size());
  }
  // Random bytes cannot be compressed; the LZ stage then costs little more than the data.
  Image noise = MakeNoisePicture(256, 256, 3);
  EXPECT_LT(EncodePicture(noise).size(), noise.pixels.size() * 9 / 8 + 64);
}

// Each stage alone is undone by its decoder stage, also on data where a stage has to use
// every kind of item: runs of each unit size, literal runs, far and near matches.
TEST(PictureStagesTest, EachStageRoundTrips) {
  Bytes data;
  for (int unit = 1; unit <= 4; ++unit)
    for (int k = 0; k < 9000; ++k) data.push_back(static_cast<uint8_t>(k % unit + unit * 16));
  for (int k = 0; k < 300; ++k) data.push_back(static_cast<uint8_t>(k * k * 31 >> 3));
  Bytes far(data.begin() + 100, data.begin() + 5000);
  data.insert(data.end(), far.begin(), far.end());
  data.insert(data.end(), {1, 2, 1, 2, 9, 1, 2, 7});

  Bytes runs = PackRuns(data);
  Bytes unpackedRuns(data.size());
  EXPECT_EQ(UnpackRuns(runs, unpackedRuns), data.size());
  EXPECT_TRUE(unpackedRuns == data);
  EXPECT_LT(runs.size(), data.size() / 4);

  Bytes lz = PackLz(data);
  Bytes unpackedLz(data.size());
  EXPECT_EQ(UnpackLz(lz, unpackedLz), data.size());
  EXPECT_TRUE(unpackedLz == data);

  Bytes delta = data;
  ApplyChannelDelta(delta);
  UndoChannelDelta(delta);
  EXPECT_TRUE(delta == data);

  for (const Bytes &tiny : {Bytes{}, Bytes{7}, Bytes{7, 7}, Bytes{7, 7, 7}}) {
    Bytes out(tiny.size());
    EXPECT_EQ(UnpackLz(PackLz(tiny), out), tiny.size());
    EXPECT_EQ(out, tiny);
    EXPECT_EQ(UnpackRuns(PackRuns(tiny), out), tiny.size());
    EXPECT_EQ(out, tiny);
  }
}

// The encoder reaches for the compact codes where they fit: the 4096- and 1024-byte lengths
// of the three-byte code for long repeats, and one code byte for a literal run.
TEST(PictureStagesTest, UsesTheCompactCodes) {
  // One literal, then codes of 4096, 4096 and 1024 bytes: a control byte, the literal and
  // three codes of three bytes.
  EXPECT_EQ(PackLz(Bytes(1 + 4096 + 4096 + 1024, 7)).size(), 11u);
  // Forty bytes with no repeats: a control byte, the run's code byte and the bytes.
  Bytes distinct(40);
  for (size_t i = 0; i < distinct.size(); ++i) distinct[i] = static_cast<uint8_t>(i * 7 + 3);
  EXPECT_EQ(PackLz(distinct).size(), 42u);
  // A two-byte pattern repeated: a control byte, two literals and one two-byte code.
  Bytes pattern;
  for (int i = 0; i < 10; ++i) pattern.insert(pattern.end(), {0x12, 0x34});
  EXPECT_EQ(PackLz(pattern).size(), 5u);
  // Four bytes repeated once, close by: one single-byte code for the repeat.
  EXPECT_EQ(PackLz(Bytes{1, 2, 3, 4, 9, 1, 2, 3, 4}).size(), 1u + 5 + 1);
}

}  // namespace
}  // namespace hotaru
