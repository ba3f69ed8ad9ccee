/*
 * Checks the WAV reader and both writers, partly by round trips and partly with files laid out by
 * hand. FormatBody or ExtensibleBody makes the body of a format chunk, RiffWave wraps such bodies
 * into a file, and DecodeWav answers with a sound or with a problem text. The hand-made files
 * carry what a round trip would not show: foreign chunks, odd sizes, cut ends and unsupported
 * formats. WavStreamWriter must be opened before it takes samples, and its file is read back after
 * it has been closed or destroyed.
 */
#include "platform/wav_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

using Bytes = std::vector<uint8_t>;

// The defaults describe valid 16-bit stereo PCM, so a test names just the field it wants to
// change, as in {.bits = 24}.
struct FormatFields {
  uint16_t tag = 1;
  uint16_t channels = 2;
  uint32_t rate = 22050;
  uint16_t bits = 16;
  int blockAlign = -1;  // -1: as the channels and sample size make it
};

// The id must supply four characters, which is why "fmt " ends in a space. The size field gets
// claimedSize, which leaves out the pad byte: a 3-byte body is stored as 8 header bytes, 3 body
// bytes and one zero, 12 in all.
void AppendChunk(Bytes &out, const char *id, const Bytes &body, uint32_t claimedSize) {
  out.insert(out.end(), id, id + 4);
  AppendLE32(out, claimedSize);
  out.insert(out.end(), body.begin(), body.end());
  // RIFF chunks start at even offsets, so an odd body is followed by one zero byte.
  if (body.size() % 2) out.push_back(0);
}

Bytes FormatBody(const FormatFields &f) {
  Bytes b;
  // The defaults give 2 * 16 / 8 = 4 bytes per frame. An override also enters the byte rate below:
  // with 3 it becomes 22050 * 3 = 66150, so the two fields still agree with each other.
  uint16_t align = f.blockAlign >= 0 ? static_cast<uint16_t>(f.blockAlign)
                                     : static_cast<uint16_t>(f.channels * f.bits / 8);
  AppendLE16(b, f.tag);
  AppendLE16(b, f.channels);
  AppendLE32(b, f.rate);
  AppendLE32(b, f.rate * align);
  AppendLE16(b, align);
  AppendLE16(b, f.bits);
  return b;
}

// The extensible format record: the plain record, then valid bits, a channel mask and the
// sub-format's GUID, whose first field is the plain format tag.
Bytes ExtensibleBody(FormatFields f, uint16_t subFormat) {
  // The fields were passed by value, so changing the tag here does not touch the caller's copy.
  f.tag = 0xFFFE;
  Bytes b = FormatBody(f);
  // The number of bytes that follow: 2 for the valid bits, 4 for the channel mask and 16 for the
  // GUID.
  AppendLE16(b, 22);
  AppendLE16(b, f.bits);
  AppendLE32(b, 3);
  AppendLE32(b, subFormat);
  const uint8_t tail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  b.insert(b.end(), tail, tail + 12);
  return b;
}

Bytes RiffWave(const std::vector<std::pair<const char *, Bytes>> &chunks) {
  Bytes out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  for (const auto &[id, body] : chunks)
    AppendChunk(out, id, body, static_cast<uint32_t>(body.size()));
  // The RIFF size leaves out the first 8 bytes and is known only once the chunks are in place. A
  // 16-byte format and 8 data bytes make 12 + 24 + 16 = 52 bytes, so 44 is stored.
  WriteLE32(out.data() + 4, static_cast<uint32_t>(out.size() - 8));
  return out;
}

Bytes Samples16(const std::vector<int16_t> &samples) {
  Bytes b;
  // The cast keeps the bit pattern, so -2 is stored as FE FF.
  for (int16_t s : samples) AppendLE16(b, static_cast<uint16_t>(s));
  return b;
}

TEST(WavFileTest, WrittenSoundReadsBackTheSame) {
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    PcmSound sound;
    sound.channels = channels;
    sound.rate = 48000;
    // The values start at the lowest sample and wrap around many times, so both signs and -32768
    // itself make the trip.
    for (int i = 0; i < 1000; ++i) sound.samples.push_back(static_cast<int16_t>(i * 977 - 32768));
    Bytes bytes = EncodeWav(sound);
    // The header is 12 bytes of RIFF, 24 of format chunk and 8 of data chunk header. The 1000
    // samples take 2000 bytes whether they form 1000 mono or 500 stereo frames.
    EXPECT_EQ(bytes.size(), 44u + 2000u);
    WavRead read = DecodeWav(bytes);
    ASSERT_TRUE(read.sound) << read.problem;
    EXPECT_FALSE(read.truncated);
    EXPECT_EQ(read.sound->channels, channels);
    EXPECT_EQ(read.sound->rate, 48000u);
    EXPECT_EQ(read.sound->samples, sound.samples);
  }
}

TEST(WavFileTest, ReadsEightBitSamplesAndSkipsOtherChunks) {
  // A reader that forgot the pad byte would look for "fmt " one byte too early and miss it.
  Bytes eightBit = RiffWave({{"LIST", Bytes{'a', 'b', 'c'}},  // odd size: padded
                             {"fmt ", FormatBody({.channels = 1, .bits = 8})},
                             {"data", Bytes{0x00, 0x80, 0xFF}}});
  WavRead read = DecodeWav(eightBit);
  ASSERT_TRUE(read.sound) << read.problem;
  EXPECT_EQ(read.sound->channels, 1);
  // 8-bit samples are unsigned with silence at 0x80 and are scaled by 256: 0 gives -32768, 0x80
  // gives 0 and 0xFF gives 127 * 256 = 32512.
  EXPECT_EQ(read.sound->samples, (std::vector<int16_t>{-32768, 0, 32512}));

  // Sub-format 1 is plain PCM, so the extensible record must read like the simple one.
  Bytes extensible = RiffWave({{"fmt ", ExtensibleBody({}, 1)}, {"data", Samples16({1, -2})}});
  read = DecodeWav(extensible);
  ASSERT_TRUE(read.sound) << read.problem;
  EXPECT_EQ(read.sound->samples, (std::vector<int16_t>{1, -2}));
}

TEST(WavFileTest, TheLoopStartTravelsInASamplerChunk) {
  PcmSound sound;
  sound.channels = 2;
  sound.rate = 32000;
  sound.samples = {1, 2, 3, 4, 5, 6, 7, 8};
  // The loop start counts frames, not samples. The eight stereo samples are frames 0 to 3, so this
  // is the last frame.
  sound.loopStartFrame = 3;
  WavRead read = DecodeWav(EncodeWav(sound));
  ASSERT_TRUE(read.sound) << read.problem;
  EXPECT_EQ(read.sound->samples, sound.samples);
  EXPECT_EQ(read.sound->loopStartFrame, 3u);

  // Loop start 1000 at offset 8 of the first loop record.
  Bytes sampler(60, 0);
  // A sampler body has 36 bytes of fixed fields, with the loop count at 28, and then 24 bytes per
  // loop. The 60 bytes thus hold one loop, whose start lies at 36 + 8 = 44.
  WriteLE32(sampler.data() + 28, 1);
  WriteLE32(sampler.data() + 44, 1000);
  // The start value 1000 stays in place and just the count drops to 0, so the reader has to honour
  // the count.
  Bytes noLoops = sampler;
  WriteLE32(noLoops.data() + 28, 0);
  Bytes format = FormatBody({.channels = 1});
  Bytes data = Samples16({9, 9});
  struct Case {
    const char *what;
    Bytes file;
    std::optional<uint32_t> loopStart;
  };
  // The sampler chunk comes last, so dropping one byte cuts it short while the samples stay whole.
  Bytes cut = RiffWave({{"fmt ", format}, {"data", data}, {"smpl", sampler}});
  cut.resize(cut.size() - 1);
  const Case cases[] = {
      {"before the data", RiffWave({{"fmt ", format}, {"smpl", sampler}, {"data", data}}), 1000},
      {"after the data", RiffWave({{"fmt ", format}, {"data", data}, {"smpl", sampler}}), 1000},
      {"no loops", RiffWave({{"fmt ", format}, {"data", data}, {"smpl", noLoops}}), std::nullopt},
      {"too short for a loop",
       RiffWave(
           {{"fmt ", format}, {"data", data}, {"smpl", Bytes(sampler.begin(), sampler.end() - 4)}}),
       std::nullopt},
      {"cut short by the end of the file", cut, std::nullopt},
      {"none", RiffWave({{"fmt ", format}, {"data", data}}), std::nullopt},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    read = DecodeWav(c.file);
    ASSERT_TRUE(read.sound) << read.problem;
    // A sampler chunk that cannot be used costs the loop start but not the sound.
    EXPECT_EQ(read.sound->samples, (std::vector<int16_t>{9, 9}));
    EXPECT_EQ(read.sound->loopStartFrame, c.loopStart);
  }
}

TEST(WavFileTest, RefusesWhatItCannotReadAndSaysWhy) {
  Bytes data = Samples16({1, 2, 3, 4});
  struct Case {
    const char *what;
    Bytes file;
    const char *problemMentions;
  };
  Bytes notWave = RiffWave({{"fmt ", FormatBody({})}, {"data", data}});
  // Only the form type at offset 8 changes. The chunks stay valid, so nothing else can cause the
  // refusal.
  std::memcpy(notWave.data() + 8, "AVI ", 4);
  // Sizes that are not under test stay consistent. The floating point row, for example, gets 2 *
  // 32 / 8 = 8 as its alignment, so its tag is what must be refused.
  const Case cases[] = {
      {"empty", {}, "not a WAV file"},
      {"not RIFF WAVE", notWave, "not a WAV file"},
      {"no format chunk", RiffWave({{"data", data}}), "format chunk"},
      {"no data chunk", RiffWave({{"fmt ", FormatBody({})}}), "data chunk"},
      {"format chunk too short", RiffWave({{"fmt ", Bytes(14, 0)}, {"data", data}}), "too short"},
      {"floating point", RiffWave({{"fmt ", FormatBody({.tag = 3, .bits = 32})}, {"data", data}}),
       "floating point"},
      {"compressed", RiffWave({{"fmt ", FormatBody({.tag = 2, .bits = 4})}, {"data", data}}),
       "compressed"},
      {"extensible, not PCM", RiffWave({{"fmt ", ExtensibleBody({}, 3)}, {"data", data}}),
       "not PCM"},
      {"24-bit", RiffWave({{"fmt ", FormatBody({.bits = 24})}, {"data", data}}), "24 bits"},
      {"three channels", RiffWave({{"fmt ", FormatBody({.channels = 3})}, {"data", data}}),
       "3 channels"},
      {"rate 0", RiffWave({{"fmt ", FormatBody({.rate = 0})}, {"data", data}}), "rate is 0"},
      {"wrong block alignment", RiffWave({{"fmt ", FormatBody({.blockAlign = 3})}, {"data", data}}),
       "block alignment"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    WavRead read = DecodeWav(c.file);
    EXPECT_FALSE(read.sound);
    EXPECT_NE(read.problem.find(c.problemMentions), std::string::npos) << read.problem;
  }
}

TEST(WavFileTest, AFileCutShortGivesTheWholeFramesThatAreThere) {
  PcmSound sound;
  sound.channels = 2;
  for (int i = 0; i < 64; ++i) sound.samples.push_back(static_cast<int16_t>(i * 100));
  Bytes whole = EncodeWav(sound);
  // Every cut: never a crash, never a sample from beyond the cut, never half a frame.
  for (size_t size = 0; size <= whole.size(); ++size) {
    Bytes cut(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(size));
    WavRead read = DecodeWav(cut);
    // Below 44 bytes the header of the data chunk is not complete, so there is no sound to return.
    if (size < 44) {
      EXPECT_FALSE(read.sound) << size;
      continue;
    }
    ASSERT_TRUE(read.sound) << size << ": " << read.problem;
    // Integer division drops a partial frame: a cut at 51 leaves 7 data bytes, which is one frame
    // or two samples. A cut on a frame boundary still counts as truncated, because the header
    // promises more.
    size_t frames = (size - 44) / 4;
    EXPECT_EQ(read.truncated, size < whole.size()) << size;
    EXPECT_EQ(read.sound->samples,
              std::vector<int16_t>(sound.samples.begin(),
                                   sound.samples.begin() + static_cast<ptrdiff_t>(frames * 2)))
        << size;
  }
}

TEST(WavFileTest, TheStreamingWriterFixesTheSizesWhenItCloses) {
  test::TempDir dir;
  std::string path = (dir / "run.wav").string();
  std::vector<int16_t> expected;
  {
    WavStreamWriter writer;
    ASSERT_TRUE(writer.Open(path, 44100));
    // The pieces hold 2, 4, 20000, 8 and 10 samples, even numbers, so no stereo frame is split
    // between them.
    for (int frame = 0; frame < 5; ++frame) {
      std::vector<int16_t> piece;
      // A piece larger than the writer's own buffer as well as small ones.
      size_t samples = frame == 2 ? 20000 : 2 * static_cast<size_t>(frame + 1);
      for (size_t i = 0; i < samples; ++i) piece.push_back(static_cast<int16_t>(i * 7 - frame));
      EXPECT_TRUE(writer.Append(piece));
      expected.insert(expected.end(), piece.begin(), piece.end());
    }
    // Frames are counted, not samples: 20024 samples make 10012 stereo frames.
    EXPECT_EQ(writer.FramesWritten(), expected.size() / 2);
    EXPECT_TRUE(writer.Close());
    EXPECT_FALSE(writer.IsOpen());
  }
  WavRead read = ReadWav(path);
  ASSERT_TRUE(read.sound) << read.problem;
  EXPECT_FALSE(read.truncated);
  EXPECT_EQ(read.sound->channels, 2);
  EXPECT_EQ(read.sound->rate, 44100u);
  EXPECT_EQ(read.sound->samples, expected);

  // Dropped without Close, the writer still leaves a file whose sizes are right.
  {
    WavStreamWriter writer;
    // The third argument asks for mono, and leaving it out above gave stereo. The path is used
    // again, so the longer earlier recording must be gone when the file is read back.
    ASSERT_TRUE(writer.Open(path, 8000, 1));
    EXPECT_TRUE(writer.Append(std::vector<int16_t>{5, 6, 7}));
  }
  read = ReadWav(path);
  ASSERT_TRUE(read.sound) << read.problem;
  EXPECT_FALSE(read.truncated);
  EXPECT_EQ(read.sound->samples, (std::vector<int16_t>{5, 6, 7}));
}

TEST(WavFileTest, AWriterThatCannotCreateItsFileSaysSo) {
  test::TempDir dir;
  WavStreamWriter writer;
  // Open does not create missing folders. After it fails the writer stays closed and refuses
  // samples.
  EXPECT_FALSE(writer.Open((dir / "no such folder" / "run.wav").string(), 44100));
  EXPECT_FALSE(writer.IsOpen());
  EXPECT_FALSE(writer.Append(std::vector<int16_t>{1, 2}));
  EXPECT_FALSE(ReadWav((dir / "missing.wav").string()).sound);
}

}  // namespace
}  // namespace hotaru
