#include "authoring/wady_encoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "base/bytes.h"
#include "resources/wady.h"

namespace hotaru {
namespace {

using Samples = std::vector<int16_t>;

// A signal as a function of the frame number, and the same for the second channel.
struct Signal {
  const char *what;
  std::function<int(size_t)> first;
  std::function<int(size_t)> second;
  int maxError;  // the largest error any sample may have
  double maxRms;
};

uint32_t Noise(size_t i) {
  uint32_t x = static_cast<uint32_t>(i) * 2654435761u + 12345u;
  x ^= x >> 15;
  x *= 2246822519u;
  return x ^ (x >> 13);
}

int Sine(size_t i, double hz, double amplitude) {
  return static_cast<int>(
      std::lround(amplitude * std::sin(2 * M_PI * hz * static_cast<double>(i) / 44100.0)));
}

Samples Interleave(const Signal &s, int channels, size_t frames) {
  Samples out;
  for (size_t i = 0; i < frames; ++i) {
    out.push_back(static_cast<int16_t>(s.first(i)));
    if (channels == 2) out.push_back(static_cast<int16_t>(s.second(i)));
  }
  return out;
}

Samples DecodeEntry(const std::vector<uint8_t> &entry) {
  std::optional<WadyHeader> h = ParseWadyHeader(entry);
  EXPECT_TRUE(h);
  if (!h) return {};
  uint32_t length = WadyDataLength(*h, entry.size());
  Samples out(length);
  WadyDecoder d(h->scale, h->channels);
  d.Decode(std::span<const uint8_t>(entry).subspan(kWadyHeaderSize, length), out.data());
  return out;
}

// The largest sample the absolute bytes reach is 32256, so a sample near the top may be as
// far as 511 from every absolute byte; the delta codes close the gap for smooth signals.
const Signal kSignals[] = {
    {"silence", [](size_t) { return 0; }, [](size_t) { return 0; }, 0, 0},
    {"a sine", [](size_t i) { return Sine(i, 440, 12000); },
     [](size_t i) { return Sine(i, 660, 8000); }, 64, 12},
    {"a loud sine", [](size_t i) { return Sine(i, 3000, 32767); },
     [](size_t i) { return Sine(i, 100, -32768); }, 511, 200},
    {"a square wave", [](size_t i) { return (i / 50) % 2 ? 12288 : -12288; },
     [](size_t i) { return (i / 73) % 2 ? -4096 : 20480; }, 0, 0},
    {"white noise", [](size_t i) { return static_cast<int16_t>(Noise(i)); },
     [](size_t i) { return static_cast<int16_t>(Noise(i + 99991)); }, 511, 160},
    {"full-scale steps", [](size_t i) { return (i / 300) % 2 ? 32767 : -32768; },
     [](size_t i) { return (i / 301) % 2 ? -32768 : 32767; }, 511, 40},
};

TEST(WadyEncoderTest, DecodedSoundStaysNearTheInput) {
  for (const Signal &s : kSignals) {
    for (int channels : {1, 2}) {
      SCOPED_TRACE(testing::Message() << s.what << ", " << channels << " channels");
      Samples input = Interleave(s, channels, 3000);
      WadyEncoded encoded = EncodeWady(input, channels, 44100);
      ASSERT_TRUE(encoded.problem.empty()) << encoded.problem;
      Samples decoded = DecodeEntry(encoded.entry);
      ASSERT_EQ(decoded.size(), input.size());
      int maxError = 0;
      uint64_t squared = 0;
      for (size_t i = 0; i < input.size(); ++i) {
        int error = std::abs(decoded[i] - input[i]);
        maxError = std::max(maxError, error);
        squared += static_cast<uint64_t>(error) * static_cast<uint64_t>(error);
      }
      EXPECT_LE(maxError, s.maxError);
      EXPECT_LE(std::sqrt(static_cast<double>(squared) / static_cast<double>(input.size())),
                s.maxRms);
      // The encoder's own account of its error is what the decoder really gives.
      EXPECT_EQ(encoded.squaredError, squared);
    }
  }
}

TEST(WadyEncoderTest, ChosenScaleHasTheSmallestError) {
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    Samples input;
    for (size_t i = 0; i < 3000; ++i)
      input.push_back(static_cast<int16_t>(Sine(i, 1000, 9000) + Noise(i) % 300));
    uint8_t chosen = ChooseWadyScale(input, channels);
    uint64_t best = 0;
    EncodeWadyData(input, channels, chosen, &best);
    for (int s = 0; s < 256; ++s) {
      uint64_t error = 0;
      EncodeWadyData(input, channels, static_cast<uint8_t>(s), &error);
      EXPECT_GE(error, best) << "scale " << s << " beats " << int{chosen};
      if (s < chosen) {
        EXPECT_GT(error, best) << "scale " << s << " ties with a larger one";
      }
    }
    EXPECT_EQ(EncodeWady(input, channels, 44100).entry[5], chosen);
  }
}

TEST(WadyEncoderTest, ALongSoundChoosesAScaleNearTheBest) {
  // Long enough to be measured on excerpts first.
  Samples input;
  for (size_t i = 0; i < 100000; ++i)
    input.push_back(static_cast<int16_t>(Sine(i, static_cast<double>(220 + i / 500), 15000)));
  uint8_t chosen = ChooseWadyScale(input, 1);
  uint64_t chosenError = 0;
  EncodeWadyData(input, 1, chosen, &chosenError);
  for (int s : {0, 1, 2, 4, 8, 16, 32, 64, 128, 255}) {
    uint64_t error = 0;
    EncodeWadyData(input, 1, static_cast<uint8_t>(s), &error);
    EXPECT_GE(error, chosenError) << "scale " << s << " beats " << int{chosen};
  }
}

TEST(WadyEncoderTest, AGivenScaleIsUsed) {
  Samples input = Interleave(kSignals[1], 2, 1000);
  WadyEncoded encoded = EncodeWady(input, 2, 22050, {.scale = 7});
  ASSERT_TRUE(encoded.problem.empty());
  EXPECT_EQ(encoded.scale, 7);
  std::optional<WadyHeader> h = ParseWadyHeader(encoded.entry);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->scale, 7);
  EXPECT_EQ(h->channels, 2);
  EXPECT_EQ(h->rate, 22050u);
  EXPECT_EQ(h->dataLength, 2000u);
  // The wave format record describes the decoded sound: PCM, 16 bits.
  const uint8_t *format = encoded.entry.data() + 32;
  EXPECT_EQ(ReadLE16(format), 1);
  EXPECT_EQ(ReadLE16(format + 2), 2);
  EXPECT_EQ(ReadLE32(format + 4), 22050u);
  EXPECT_EQ(ReadLE32(format + 8), 22050u * 4);
  EXPECT_EQ(ReadLE16(format + 12), 4);
  EXPECT_EQ(ReadLE16(format + 14), 16);
}

TEST(WadyEncoderTest, LoopPredictorsAreTheDecodersStateAtTheLoopPoint) {
  for (int channels : {1, 2}) {
    for (uint64_t loopFrame : {0u, 1u, 777u, 3999u}) {
      SCOPED_TRACE(testing::Message() << channels << " channels, loop at " << loopFrame);
      Samples input = Interleave(kSignals[2], channels, 4000);
      WadyEncoded encoded =
          EncodeWady(input, channels, 44100, {.scale = {}, .loopStartFrame = loopFrame});
      ASSERT_TRUE(encoded.problem.empty()) << encoded.problem;
      std::optional<WadyHeader> h = ParseWadyHeader(encoded.entry);
      ASSERT_TRUE(h);
      size_t loopByte = static_cast<size_t>(loopFrame) * static_cast<size_t>(channels);
      EXPECT_EQ(h->loopStart, loopByte);

      std::span<const uint8_t> data = std::span<const uint8_t>(encoded.entry).subspan(48);
      WadyDecoder d(h->scale, h->channels);
      Samples head(loopByte);
      d.Decode(data.first(loopByte), head.data());
      EXPECT_EQ(h->loopPredictors, d.predictors());
      EXPECT_EQ(encoded.loopPredictors, d.predictors());
      // Through the seam: the loop played from the stored state sounds as the first pass.
      Samples firstPass(data.size() - loopByte), looped(data.size() - loopByte);
      d.Decode(data.subspan(loopByte), firstPass.data());
      d.Restart(h->loopPredictors);
      d.Decode(data.subspan(loopByte), looped.data());
      EXPECT_EQ(looped, firstPass);
    }
  }
}

TEST(WadyEncoderTest, RefusesWhatWadyCannotHold) {
  Samples input(100, 0);
  struct Case {
    const char *what;
    int channels;
    uint32_t rate;
    uint64_t loopStartFrame;
    const char *problemMentions;
  };
  const Case cases[] = {
      {"three channels", 3, 44100, 0, "3 channels"},
      {"rate 0", 1, 0, 0, "rate"},
      {"rate above 192000", 1, 192001, 0, "rate"},
      {"loop start at the end", 1, 44100, 100, "loop start"},
      {"loop start past the end", 2, 44100, 50, "loop start"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    WadyEncoded encoded =
        EncodeWady(input, c.channels, c.rate, {.scale = {}, .loopStartFrame = c.loopStartFrame});
    EXPECT_TRUE(encoded.entry.empty());
    EXPECT_NE(encoded.problem.find(c.problemMentions), std::string::npos) << encoded.problem;
  }
  EXPECT_NE(EncodeWady({}, 1, 44100).problem.find("no sound"), std::string::npos);
  EXPECT_NE(EncodeWady(Samples{1}, 2, 44100).problem.find("no sound"), std::string::npos);
  EXPECT_TRUE(EncodeWady(input, 2, 192000, {.scale = {}, .loopStartFrame = 49}).problem.empty());
}

}  // namespace
}  // namespace hotaru
