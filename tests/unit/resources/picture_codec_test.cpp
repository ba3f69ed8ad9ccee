#include "resources/picture_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/bytes.h"
#include "support/plain_bytes.h"

namespace hotaru {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Unpack(const Bytes &stream, size_t target, size_t *written = nullptr) {
  Bytes out(target, 0xEE);
  size_t n = UnpackLz(stream, out);
  if (written) *written = n;
  return out;
}

// An LZ stream that holds data as plain literals (a control byte 0x00 before each eight).
Bytes LiteralStream(const Bytes &data) {
  Bytes out;
  for (size_t i = 0; i < data.size(); ++i) {
    if (i % 8 == 0) out.push_back(0x00);
    out.push_back(data[i]);
  }
  return out;
}

Bytes MakeEntry(uint8_t flags, int width, int height, const Bytes &stream, uint32_t runLength = 0) {
  Bytes entry(kPictureHeaderSize + stream.size(), 0);
  entry[2] = flags;
  entry[3] = 4;
  WriteLE32(entry.data() + 4, static_cast<uint32_t>(stream.size()));
  WriteLE32(entry.data() + 8, runLength);
  WriteLE16(entry.data() + 12, static_cast<uint32_t>(width));
  WriteLE16(entry.data() + 14, static_cast<uint32_t>(height));
  std::copy(stream.begin(), stream.end(), entry.begin() + kPictureHeaderSize);
  return entry;
}

struct LzCase {
  const char *what;
  Bytes stream;
  Bytes expected;
};

TEST(UnpackLzTest, DecodesEveryKindOfItem) {
  Bytes forty(40);
  for (size_t i = 0; i < forty.size(); ++i) forty[i] = static_cast<uint8_t>(i * 3);
  Bytes runOf40 = {0x80, 0x7F};
  runOf40.insert(runOf40.end(), forty.begin(), forty.end());

  const LzCase cases[] = {
      {"eight literals", {0x00, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"short match, distance 1, length 4", {0x40, 0x7F, 0x02}, {0x7F, 0x7F, 0x7F, 0x7F, 0x7F}},
      {"short match, distance 2, length 2", {0x20, 'a', 'b', 0x04}, {'a', 'b', 'a', 'b'}},
      {"short match repeats a pattern", {0x20, 'a', 'b', 0x06}, {'a', 'b', 'a', 'b', 'a', 'b'}},
      {"literal run of 9", {0x80, 0x03, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"literal run of 40", runOf40, forty},
      // 0x80 | (distance-1) >> 4, then (distance-1) & 15 in the high nibble and length-3.
      {"two-byte match, distance 3, length 18",
       {0x10, 'x', 'y', 'z', 0x80, 0x2F},
       {'x', 'y', 'z', 'x', 'y', 'z', 'x', 'y', 'z', 'x', 'y',
        'z', 'x', 'y', 'z', 'x', 'y', 'z', 'x', 'y', 'z'}},
      {"two-byte match overlapping itself, distance 10, length 18",
       {0x00, 0, 1, 2, 3, 4, 5, 6, 7, 0x20, 8, 9, 0x80, 0x9F},
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 7}},
      {"three-byte match, length 3", {0x40, 'q', 0xC0, 0x00, 0x00}, {'q', 'q', 'q', 'q'}},
      {"control bits continue after eight items",
       {0x00, 1, 2, 3, 4, 5, 6, 7, 8, 0x80, 0x1C},
       {1, 2, 3, 4, 5, 6, 7, 8, 1, 2}},
  };
  for (const LzCase &c : cases) {
    SCOPED_TRACE(c.what);
    size_t written = 0;
    EXPECT_EQ(Unpack(c.stream, c.expected.size(), &written), c.expected);
    EXPECT_EQ(written, c.expected.size());
  }
}

TEST(UnpackLzTest, ThreeByteCodesHaveSpecialLengths) {
  const std::pair<uint8_t, size_t> cases[] = {{253, 256}, {254, 1024}, {255, 4096}};
  for (const auto &[e, length] : cases) {
    Bytes out = Unpack({0x40, 0x5A, 0xC0, 0x00, e}, 1 + length + 1);
    Bytes expected(1 + length, 0x5A);
    expected.push_back(0xEE);  // untouched: the stream ended
    EXPECT_EQ(out, expected) << "e = " << int(e);
  }
}

TEST(UnpackLzTest, ReachesTheFarthestDistance) {
  // 16384 bytes counting up, then a copy of the first three from 16384 bytes back.
  Bytes data(16384);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
  Bytes stream = LiteralStream(data);
  stream.insert(stream.end(), {0x80, 0xFF, 0xFF, 0x00});
  Bytes out = Unpack(stream, data.size() + 3);
  EXPECT_TRUE(std::equal(data.begin(), data.end(), out.begin()));
  EXPECT_EQ(Bytes(out.end() - 3, out.end()), Bytes(data.begin(), data.begin() + 3));
}

TEST(UnpackLzTest, CutsTheLastItemAtTheTarget) {
  // A 4096-byte match into a target of 10 bytes, then input that must be ignored.
  size_t written = 0;
  Bytes out = Unpack({0x40, 0x11, 0xC0, 0x00, 0xFF, 0x22, 0x33}, 10, &written);
  EXPECT_EQ(written, 10u);
  EXPECT_EQ(out, Bytes(10, 0x11));
  // A literal run passing the target is cut too.
  out = Unpack({0x80, 0x03, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 4, &written);
  EXPECT_EQ(out, (Bytes{1, 2, 3, 4}));
}

TEST(UnpackLzTest, StopsAtDamagedOrShortStreams) {
  const std::pair<const char *, Bytes> cases[] = {
      {"match before the start", {0x40, 0x01, 0x04}},
      {"far match before the start", {0xC0, 0xC0, 0x05, 0x00}},
      {"literal run cut short", {0x80, 0x03, 1, 2}},
      {"two-byte code cut short", {0x40, 0x01, 0x80}},
      {"three-byte code cut short", {0x40, 0x01, 0xC0, 0x00}},
      {"no control byte", {}},
      {"control byte only", {0xFF}},
  };
  for (const auto &[what, stream] : cases) {
    SCOPED_TRACE(what);
    size_t written = 99;
    Bytes out = Unpack(stream, 64, &written);
    EXPECT_LT(written, 64u);
    EXPECT_EQ(out[written], 0xEE);
  }
}

TEST(UnpackRunsTest, DecodesCopiesAndRuns) {
  const std::pair<Bytes, Bytes> cases[] = {
      {{0xA0, 0x01, 0x12, 0x34}, {0x12, 0x34, 0x12, 0x34}},
      {{0xE0, 0x00, 1, 2, 3, 4}, {1, 2, 3, 4}},
      {{0x02, 7, 8, 9}, {7, 8, 9}},
      {{0x80, 0x04, 0x55}, Bytes(5, 0x55)},
      {{0xC0, 0x01, 1, 2, 3}, {1, 2, 3, 1, 2, 3}},
      {{0x00, 0xAA, 0x81, 0x00, 0xBB},
       [] {
         Bytes b(1, 0xAA);
         b.insert(b.end(), 257, 0xBB);
         return b;
       }()},
  };
  for (const auto &[stream, expected] : cases) {
    Bytes out(expected.size());
    EXPECT_EQ(UnpackRuns(stream, out), expected.size());
    EXPECT_EQ(out, expected);
  }
}

TEST(UnpackRunsTest, KeepsWholeUnitsAtTheEnd) {
  // Four units of two bytes into five bytes: two units fit; the fifth byte comes next.
  Bytes out(5, 0xEE);
  EXPECT_EQ(UnpackRuns(Bytes{0xA0, 0x03, 0x12, 0x34, 0x00, 0x99}, out), 5u);
  EXPECT_EQ(out, (Bytes{0x12, 0x34, 0x12, 0x34, 0x99}));
  // A copy item passing the end is cut.
  out.assign(3, 0xEE);
  EXPECT_EQ(UnpackRuns(Bytes{0x04, 1, 2, 3, 4, 5}, out), 3u);
  EXPECT_EQ(out, (Bytes{1, 2, 3}));
  // A stream that ends early leaves the rest alone.
  out.assign(4, 0xEE);
  EXPECT_EQ(UnpackRuns(Bytes{0x03, 1, 2}, out), 2u);
  EXPECT_EQ(out, (Bytes{1, 2, 0xEE, 0xEE}));
}

TEST(UndoChannelDeltaTest, SumsEachChannelAcrossRows) {
  Bytes pixels = {1, 2, 3, 4, 1, 1, 1, 1, 255, 0, 0, 0, 0x80, 0x80, 0xFF, 0x01};
  UndoChannelDelta(pixels);
  EXPECT_EQ(pixels, (Bytes{1, 2, 3, 4, 2, 3, 4, 5, 1, 3, 4, 5, 0x81, 0x83, 0x03, 0x06}));
}

TEST(DecodePictureTest, RunsTheStagesTheFlagsAsk) {
  const Bytes pixels = {10, 20, 30, 255, 1, 1, 1, 0, 2, 2, 2, 0, 250, 0, 0, 1};
  Bytes summed = pixels;
  UndoChannelDelta(summed);
  // Run-length streams: one copy item of all sixteen bytes; one run of a four-byte unit.
  Bytes runs = {0x0F};
  runs.insert(runs.end(), pixels.begin(), pixels.end());
  Bytes runsOfUnits = {0xE0, 0x03, 9, 8, 7, 6};

  struct Case {
    uint8_t flags;
    Bytes stage1;
    Bytes expected;
  } cases[] = {
      {0x00, pixels, pixels},
      {0x80, pixels, summed},  // the delta runs over the LZ output directly
      {0x40, runs, pixels},
      {0xC0, runs, summed},
      {0x40, runsOfUnits, {9, 8, 7, 6, 9, 8, 7, 6, 9, 8, 7, 6, 9, 8, 7, 6}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(int(c.flags));
    uint32_t runLength = (c.flags & kPictureFlagRuns) ? static_cast<uint32_t>(c.stage1.size()) : 0;
    std::optional<Image> image =
        DecodePicture(MakeEntry(c.flags, 2, 2, LiteralStream(c.stage1), runLength));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->bytesPerPixel, 4);
    EXPECT_EQ(test::PlainBytes(image->pixels), c.expected);
  }
}

TEST(DecodePictureTest, RefusesUnusableHeaders) {
  Bytes stream = LiteralStream(Bytes(16, 1));
  auto withField = [&](size_t offset, int bytes, uint32_t value, uint8_t flags = 0) {
    Bytes entry = MakeEntry(flags, 2, 2, stream, 16);
    if (bytes == 1) entry[offset] = static_cast<uint8_t>(value);
    if (bytes == 2) WriteLE16(entry.data() + offset, value);
    if (bytes == 4) WriteLE32(entry.data() + offset, value);
    return entry;
  };
  const Bytes whole = MakeEntry(0, 2, 2, stream);
  const std::pair<const char *, Bytes> cases[] = {
      {"empty", {}},
      {"header cut short", Bytes(whole.begin(), whole.begin() + 15)},
      {"three bytes a pixel", withField(3, 1, 3)},
      {"width 0", withField(12, 2, 0)},
      {"height 0", withField(14, 2, 0)},
      {"width too large", withField(12, 2, kMaxImageSide + 1)},
      {"height too large", withField(14, 2, 65535)},
      {"stream past the entry", withField(4, 4, static_cast<uint32_t>(stream.size() + 1))},
      {"stream length huge", withField(4, 4, 0xFFFFFFFFu)},
      {"run-length stream too long", withField(8, 4, 3 * 16 + 1, kPictureFlagRuns)},
  };
  for (const auto &[what, entry] : cases) EXPECT_FALSE(DecodePicture(entry)) << what;
  // The limits themselves are accepted.
  EXPECT_TRUE(DecodePicture(withField(8, 4, 3 * 16, kPictureFlagRuns)));
  EXPECT_TRUE(DecodePicture(withField(4, 4, static_cast<uint32_t>(stream.size()))));
}

TEST(DecodePictureTest, TruncatedStreamsGivePartPictures) {
  Bytes pixels(8 * 8 * 4);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 13);
  Bytes full = MakeEntry(0, 8, 8, LiteralStream(pixels));
  for (size_t cut = kPictureHeaderSize; cut <= full.size(); ++cut) {
    Bytes entry(full.begin(), full.begin() + cut);
    WriteLE32(entry.data() + 4, static_cast<uint32_t>(cut - kPictureHeaderSize));
    std::optional<Image> image = DecodePicture(entry);
    ASSERT_TRUE(image);
    size_t literals = (cut - kPictureHeaderSize) - (cut - kPictureHeaderSize + 8) / 9;
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.begin() + literals, image->pixels.begin()));
    EXPECT_TRUE(std::all_of(image->pixels.begin() + literals, image->pixels.end(),
                            [](uint8_t b) { return b == 0; }));
  }
}

}  // namespace
}  // namespace hotaru
