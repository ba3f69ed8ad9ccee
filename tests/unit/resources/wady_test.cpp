#include "resources/wady.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/bytes.h"

namespace hotaru {
namespace {

using Bytes = std::vector<uint8_t>;

struct HeaderFields {
  const char *magic = "WADY";
  uint8_t scale = 2;
  uint16_t channels = 2;
  uint32_t rate = 44100;
  uint32_t dataLength = 0;
  uint32_t loopStart = 0;
  int16_t loopFirst = 0;
  int16_t loopSecond = 0;
};

Bytes MakeHeader(const HeaderFields &f) {
  Bytes h(kWadyHeaderSize, 0);
  for (int i = 0; i < 4; ++i) h[i] = static_cast<uint8_t>(f.magic[i]);
  h[5] = f.scale;
  WriteLE16(h.data() + 6, f.channels);
  WriteLE32(h.data() + 8, f.rate);
  WriteLE32(h.data() + 12, f.dataLength);
  WriteLE32(h.data() + 24, f.loopStart);
  WriteLE16(h.data() + 28, static_cast<uint16_t>(f.loopFirst));
  WriteLE16(h.data() + 30, static_cast<uint16_t>(f.loopSecond));
  return h;
}

std::vector<int16_t> Decode(WadyDecoder &d, const Bytes &in) {
  std::vector<int16_t> out(in.size());
  d.Decode(in, out.data());
  return out;
}

TEST(WadyHeaderTest, ReadsEveryField) {
  HeaderFields f;
  f.scale = 7;
  f.rate = 48000;
  f.dataLength = 123456;
  f.loopStart = 2000;
  f.loopFirst = -1234;
  f.loopSecond = 32000;
  std::optional<WadyHeader> h = ParseWadyHeader(MakeHeader(f));
  ASSERT_TRUE(h);
  EXPECT_EQ(h->scale, 7);
  EXPECT_EQ(h->channels, 2);
  EXPECT_EQ(h->rate, 48000u);
  EXPECT_EQ(h->dataLength, 123456u);
  EXPECT_EQ(h->loopStart, 2000u);
  EXPECT_EQ(h->loopPredictors[0], -1234);
  EXPECT_EQ(h->loopPredictors[1], 32000);
}

TEST(WadyHeaderTest, RefusesWhatCannotBePlayedAndSaysWhy) {
  struct Case {
    const char *what;
    Bytes entry;
    const char *problemMentions;  // nullptr: accepted
  };
  Bytes shortHeader = MakeHeader({});
  shortHeader.pop_back();
  const Case cases[] = {
      {"wrong magic", MakeHeader({.magic = "WADZ"}), "not a WADY stream"},
      {"magic in lower case", MakeHeader({.magic = "wady"}), "not a WADY stream"},
      {"empty", {}, "not a WADY stream"},
      {"47 bytes", shortHeader, "cut short"},
      {"rate 0", MakeHeader({.rate = 0}), "rate of 0 Hz"},
      {"rate 192000", MakeHeader({.rate = 192000}), nullptr},
      {"rate 192001", MakeHeader({.rate = 192001}), "rate of 192001 Hz"},
      {"rate 0xFFFFFFFF", MakeHeader({.rate = 0xFFFFFFFF}), "rate"},
      {"rate 1", MakeHeader({.rate = 1}), nullptr},
      {"no channels", MakeHeader({.channels = 0}), "0 channels"},
      {"mono", MakeHeader({.channels = 1}), nullptr},
      {"three channels", MakeHeader({.channels = 3}), "3 channels"},
      {"65535 channels", MakeHeader({.channels = 65535}), "65535 channels"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ParseWadyHeader(c.entry).has_value(), c.problemMentions == nullptr);
    std::string problem = WadyHeaderProblem(c.entry);
    if (c.problemMentions) {
      EXPECT_NE(problem.find(c.problemMentions), std::string::npos) << problem;
    } else {
      EXPECT_EQ(problem, "");
    }
  }
}

TEST(WadyHeaderTest, DataLengthAndLoopPointStayInsideTheEntry) {
  struct Case {
    const char *what;
    uint16_t channels;
    uint32_t dataLength;
    uint64_t entrySize;
    uint32_t loopStart;
    uint32_t expectedLength;
    uint32_t expectedLoop;
    bool keepsPredictors;
  };
  const Case cases[] = {
      {"as written", 2, 1000, 48 + 1000, 400, 1000, 400, true},
      {"entry longer than the data", 2, 1000, 48 + 5000, 400, 1000, 400, true},
      {"truncated entry", 2, 1000, 48 + 600, 400, 600, 400, true},
      {"truncated inside a stereo frame", 2, 1000, 48 + 601, 400, 600, 400, true},
      {"odd stereo length", 2, 999, 48 + 999, 0, 998, 0, true},
      {"odd mono length", 1, 999, 48 + 999, 0, 999, 0, true},
      {"header only", 2, 1000, 48, 0, 0, 0, false},
      {"shorter than a header", 1, 1000, 20, 0, 0, 0, false},
      {"length beyond 4 GiB of entry", 1, 0xFFFFFFFF, 48ull + 0x1FFFFFFFFull, 0, 0xFFFFFFFF, 0,
       true},
      {"loop start inside a stereo frame", 2, 1000, 48 + 1000, 401, 1000, 400, true},
      {"loop start on the last frame", 2, 1000, 48 + 1000, 998, 1000, 998, true},
      {"loop start at the end", 2, 1000, 48 + 1000, 1000, 1000, 0, false},
      {"loop start past a truncated end", 2, 1000, 48 + 600, 800, 600, 0, false},
      {"loop start far away", 1, 1000, 48 + 1000, 0xFFFFFFFF, 1000, 0, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    HeaderFields f;
    f.channels = c.channels;
    f.dataLength = c.dataLength;
    f.loopStart = c.loopStart;
    f.loopFirst = 111;
    f.loopSecond = -222;
    std::optional<WadyHeader> h = ParseWadyHeader(MakeHeader(f));
    ASSERT_TRUE(h);
    uint32_t length = WadyDataLength(*h, c.entrySize);
    EXPECT_EQ(length, c.expectedLength);
    WadyLoopPoint loop = WadyLoop(*h, length);
    EXPECT_EQ(loop.start, c.expectedLoop);
    if (c.keepsPredictors) {
      EXPECT_EQ(loop.predictors, (std::array<int16_t, 2>{111, -222}));
    } else {
      EXPECT_EQ(loop.predictors, (std::array<int16_t, 2>{0, 0}));
    }
  }
}

TEST(WadyDecoderTest, SamplesFromSingleBytes) {
  struct Case {
    const char *what;
    uint8_t scale;
    int16_t predictor;
    uint8_t byte;
    int16_t expected;
  };
  const Case cases[] = {
      {"0xC0 is the lowest sample", 1, 0, 0xC0, -32768},
      {"0xBF is the highest absolute sample", 1, 0, 0xBF, 32256},
      {"0x80 is silence whatever came before", 1, 12345, 0x80, 0},
      {"0xFF is -512", 9, 100, 0xFF, -512},
      {"absolute bytes ignore the scale", 200, 0, 0x81, 512},
      {"0x05 with scale 2 adds 20", 2, 100, 0x05, 120},
      {"0x45 with scale 2 subtracts 20", 2, 100, 0x45, 80},
      {"code 0 keeps the predictor", 50, -77, 0x00, -77},
      {"code 64 keeps the predictor", 50, -77, 0x40, -77},
      {"code 63, the largest step, scale 1", 1, 0, 0x3F, 1000},
      {"code 127, the largest step down, scale 3", 3, 0, 0x7F, -3000},
      {"32760 + 20 wraps", 2, 32760, 0x05, -32756},
      {"-32760 - 20 wraps", 2, -32760, 0x45, 32756},
      {"a step beyond 16 bits wraps", 255, 0, 0x3F, static_cast<int16_t>(255000 - 4 * 65536)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    WadyDecoder d(c.scale, 1);
    d.Restart({c.predictor, 0});
    EXPECT_EQ(Decode(d, {c.byte}), std::vector<int16_t>{c.expected});
    EXPECT_EQ(d.predictors()[0], c.expected);
  }
}

TEST(WadyDecoderTest, EveryDeltaCodeAddsItsScaledStep) {
  for (int scale : {0, 1, 2, 37, 255}) {
    for (int b = 0; b < 0x80; ++b) {
      WadyDecoder d(static_cast<uint8_t>(scale), 1);
      d.Restart({1000, 0});
      int16_t expected = static_cast<int16_t>(
          static_cast<uint16_t>(1000 + scale * (b < 64 ? kWadySteps[b] : -kWadySteps[b - 64])));
      EXPECT_EQ(Decode(d, {static_cast<uint8_t>(b)})[0], expected) << scale << " " << b;
    }
  }
}

TEST(WadyDecoderTest, StereoBytesAlternateBetweenThePredictors) {
  WadyDecoder d(2, 2);
  // First channel: set to 512, +20, +20; second: set to -32768, -20 (wraps), +8.
  Bytes data = {0x81, 0xC0, 0x05, 0x45, 0x05, 0x02};
  EXPECT_EQ(Decode(d, data), (std::vector<int16_t>{512, -32768, 532, 32748, 552, 32756}));
  EXPECT_EQ(d.predictors(), (std::array<int16_t, 2>{552, 32756}));
  EXPECT_EQ(d.nextChannel(), 0);
}

TEST(WadyDecoderTest, PiecesOfAnyLengthDecodeAsTheWhole) {
  Bytes data;
  for (int i = 0; i < 301; ++i) data.push_back(static_cast<uint8_t>((i * 37 + i / 7) & 0xFF));
  for (uint16_t channels : {uint16_t{1}, uint16_t{2}}) {
    WadyDecoder whole(3, channels);
    std::vector<int16_t> expected = Decode(whole, data);
    for (size_t piece : {1u, 2u, 3u, 7u, 64u}) {
      SCOPED_TRACE(testing::Message() << channels << " channels, pieces of " << piece);
      WadyDecoder d(3, channels);
      std::vector<int16_t> got(data.size());
      for (size_t at = 0; at < data.size(); at += piece) {
        size_t n = std::min(piece, data.size() - at);
        d.Decode(std::span<const uint8_t>(data).subspan(at, n), got.data() + at);
      }
      EXPECT_EQ(got, expected);
      EXPECT_EQ(d.predictors(), whole.predictors());
    }
  }
}

TEST(WadyDecoderTest, RestartSetsThePredictorsAtAFramesFirstByte) {
  WadyDecoder d(1, 2);
  Decode(d, {0x81});  // half a frame: the next byte would be the second channel's
  EXPECT_EQ(d.nextChannel(), 1);
  d.Restart({-100, 200});
  EXPECT_EQ(d.nextChannel(), 0);
  EXPECT_EQ(Decode(d, {0x01, 0x41}), (std::vector<int16_t>{-98, 198}));
}

}  // namespace
}  // namespace hotaru
