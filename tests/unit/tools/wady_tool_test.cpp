// hotaru-tool wady and the music, Ogg and movie archives, run as a game maker runs them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "platform/wav_file.h"
#include "resources/archive_format.h"
#include "resources/media_names.h"
#include "resources/wady.h"
#include "support/process.h"
#include "support/programs.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

using Bytes = std::vector<uint8_t>;

class WadyToolTest : public ::testing::Test {
 protected:
  test::ProcessResult Tool(std::vector<std::string> args) {
    args.insert(args.begin(), test::ToolBin());
    return test::RunProcess(args, test::ProgramEnv());
  }

  std::string Path(const std::string &name) const { return (dir_ / name).string(); }

  Bytes ReadBytes(const std::string &name) const {
    std::string s = dir_.Read(name);
    return Bytes(s.begin(), s.end());
  }

  // A chord of two sines, a different one on each channel.
  PcmSound Chord(int channels, size_t frames, uint32_t rate = 44100) {
    PcmSound sound;
    sound.channels = channels;
    sound.rate = rate;
    for (size_t i = 0; i < frames; ++i) {
      for (int c = 0; c < channels; ++c) {
        double t = static_cast<double>(i) / rate;
        sound.samples.push_back(static_cast<int16_t>(std::lround(
            9000 * std::sin(2 * M_PI * (440 + 110 * c) * t) + 5000 * std::sin(2 * M_PI * 97 * t))));
      }
    }
    return sound;
  }

  void WriteSound(const std::string &name, const PcmSound &sound) {
    ASSERT_TRUE(WriteWav(Path(name), sound));
  }

  ArchiveTable Table(const std::string &name, ArchiveKind kind) {
    std::optional<ArchiveTable> t = ReadArchiveTable(Path(name), kind);
    EXPECT_TRUE(t) << name;
    return t.value_or(ArchiveTable{});
  }

  test::TempDir dir_;
};

std::vector<int16_t> DecodeWadyBytes(const Bytes &entry) {
  std::optional<WadyHeader> h = ParseWadyHeader(entry);
  EXPECT_TRUE(h);
  if (!h) return {};
  std::vector<int16_t> out(WadyDataLength(*h, entry.size()));
  WadyDecoder(h->scale, h->channels)
      .Decode(std::span<const uint8_t>(entry).subspan(kWadyHeaderSize, out.size()), out.data());
  return out;
}

int MaxDifference(const std::vector<int16_t> &a, const std::vector<int16_t> &b) {
  EXPECT_EQ(a.size(), b.size());
  int most = 0;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    most = std::max(most, std::abs(a[i] - b[i]));
  return most;
}

TEST_F(WadyToolTest, EncodeAndDecodeRoundTrip) {
  PcmSound stereo = Chord(2, 3000, 48000);
  WriteSound("theme.wav", stereo);
  test::ProcessResult enc =
      Tool({"wady", "encode", Path("theme.wav"), Path("M01"), "--loop-start", "500"});
  ASSERT_EQ(enc.exitCode, 0) << enc.err;
  EXPECT_NE(enc.out.find("3000 samples, stereo"), std::string::npos) << enc.out;
  Bytes entry = ReadBytes("M01");
  std::optional<WadyHeader> h = ParseWadyHeader(entry);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->channels, 2);
  EXPECT_EQ(h->rate, 48000u);
  EXPECT_EQ(h->dataLength, 6000u);
  EXPECT_EQ(h->loopStart, 1000u);
  std::vector<int16_t> decoded = DecodeWadyBytes(entry);
  EXPECT_LE(MaxDifference(decoded, stereo.samples), 64);

  test::ProcessResult dec = Tool({"wady", "decode", Path("M01"), Path("back.wav")});
  ASSERT_EQ(dec.exitCode, 0) << dec.err;
  EXPECT_NE(dec.out.find("loop at 500"), std::string::npos) << dec.out;
  WavRead back = ReadWav(Path("back.wav"));
  ASSERT_TRUE(back.sound) << back.problem;
  EXPECT_EQ(back.sound->channels, 2);
  EXPECT_EQ(back.sound->rate, 48000u);
  EXPECT_EQ(back.sound->samples, decoded);
  EXPECT_EQ(back.sound->loopStartFrame, 500u);

  // An 8-bit mono file with the scale given.
  PcmSound mono = Chord(1, 2000, 11025);
  Bytes eightBit = EncodeWav(mono);
  eightBit.resize(44 + mono.samples.size());
  WriteLE32(eightBit.data() + 4, static_cast<uint32_t>(eightBit.size() - 8));
  WriteLE32(eightBit.data() + 28, 11025);  // bytes per second
  WriteLE16(eightBit.data() + 32, 1);      // block alignment
  WriteLE16(eightBit.data() + 34, 8);
  WriteLE32(eightBit.data() + 40, static_cast<uint32_t>(mono.samples.size()));
  for (size_t i = 0; i < mono.samples.size(); ++i)
    eightBit[44 + i] = static_cast<uint8_t>((mono.samples[i] >> 8) + 128);
  dir_.Write("mono8.wav", eightBit);
  ASSERT_EQ(Tool({"wady", "encode", Path("mono8.wav"), Path("M02"), "--scale", "9"}).exitCode, 0);
  h = ParseWadyHeader(ReadBytes("M02"));
  ASSERT_TRUE(h);
  EXPECT_EQ(h->scale, 9);
  EXPECT_EQ(h->channels, 1);
  EXPECT_EQ(h->dataLength, 2000u);
  EXPECT_EQ(h->loopStart, 0u);
}

TEST_F(WadyToolTest, AWavFilesOwnLoopStartIsUsedUnlessOneIsGiven) {
  PcmSound looped = Chord(2, 1000);
  looped.loopStartFrame = 250;
  WriteSound("looped.wav", looped);
  PcmSound pastTheEnd = Chord(1, 100);
  pastTheEnd.loopStartFrame = 100;
  WriteSound("past.wav", pastTheEnd);
  struct Case {
    const char *what;
    std::vector<std::string> args;
    const char *entry;
    uint32_t loopStartByte;
  };
  const Case cases[] = {
      {"encode", {"wady", "encode", Path("looped.wav"), Path("M01")}, "M01", 500},
      {"encode with a loop start",
       {"wady", "encode", Path("looped.wav"), Path("M02"), "--loop-start", "0"},
       "M02",
       0},
      {"pack", {"pack", "--kind", "music", Path("kd_bgm.ktd"), Path("looped.wav")}, nullptr, 500},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    test::ProcessResult run = Tool(c.args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Bytes entry;
    if (c.entry) {
      entry = ReadBytes(c.entry);
    } else {
      ArchiveTable t = Table("kd_bgm.ktd", ArchiveKind::kMusic);
      ASSERT_EQ(t.records.size(), 1u);
      entry = ReadArchiveEntry(Path("kd_bgm.ktd"), t.records[0].offset, t.records[0].size)
                  .value_or(Bytes{});
    }
    std::optional<WadyHeader> h = ParseWadyHeader(entry);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->loopStart, c.loopStartByte);
  }
  test::ProcessResult past = Tool({"wady", "encode", Path("past.wav"), Path("M03")});
  EXPECT_EQ(past.exitCode, 1);
  EXPECT_NE(past.err.find("sampler chunk"), std::string::npos) << past.err;
}

TEST_F(WadyToolTest, FailuresNameTheFileAndTheReason) {
  WriteSound("short.wav", Chord(1, 100));
  WriteSound("fast.wav", Chord(1, 100, 200000));
  Bytes wide = EncodeWav(Chord(1, 100));
  WriteLE16(wide.data() + 34, 24);
  WriteLE16(wide.data() + 32, 3);
  dir_.Write("wide.wav", wide);
  dir_.Write("text.txt", std::string("hello"));
  Bytes odd(kWadyHeaderSize + 10, 0);
  std::copy_n("WADY", 4, odd.begin());
  WriteLE16(odd.data() + 6, 1);
  dir_.Write("rate0.wady", odd);
  struct Case {
    std::vector<std::string> args;
    std::string file;
    std::string reason;
  };
  const Case cases[] = {
      {{"wady", "encode", Path("missing.wav"), Path("x")}, Path("missing.wav"), "cannot read"},
      {{"wady", "encode", Path("text.txt"), Path("x")}, Path("text.txt"), "not a WAV file"},
      {{"wady", "encode", Path("wide.wav"), Path("x")}, Path("wide.wav"), "24 bits"},
      {{"wady", "encode", Path("fast.wav"), Path("x")}, Path("fast.wav"), "200000 Hz"},
      {{"wady", "encode", Path("short.wav"), Path("x"), "--loop-start", "100"},
       Path("short.wav"),
       "loop start"},
      {{"wady", "encode", Path("short.wav"), Path("no/such/dir/x")},
       Path("no/such/dir/x"),
       "cannot write"},
      {{"wady", "decode", Path("text.txt"), Path("x.wav")}, Path("text.txt"), "not a WADY"},
      {{"wady", "decode", Path("rate0.wady"), Path("x.wav")}, Path("rate0.wady"), "rate of 0"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    test::ProcessResult run = Tool(c.args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(c.file + ": "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "x"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "x.wav"));

  const std::vector<std::vector<std::string>> unusable = {
      {"wady"},
      {"wady", "encode", "a.wav"},
      {"wady", "encode", "a.wav", "b", "c"},
      {"wady", "encode", "a.wav", "b", "--scale", "256"},
      {"wady", "encode", "a.wav", "b", "--scale", "x"},
      {"wady", "encode", "a.wav", "b", "--loop-start", "-1"},
      {"wady", "encode", "a.wav", "b", "--loop-start"},
      {"wady", "encode", "a.wav", "b", "--fast"},
      {"wady", "decode", "a", "b.wav", "--scale", "3"},
      {"wady", "transcode", "a", "b"},
  };
  for (const auto &args : unusable) {
    test::ProcessResult run = Tool(args);
    EXPECT_EQ(run.exitCode, 2) << args.size() << " " << args.back();
    EXPECT_FALSE(run.err.empty());
  }
}

TEST_F(WadyToolTest, AWavFileCutShortIsEncodedWithAWarning) {
  Bytes whole = EncodeWav(Chord(2, 1000));
  whole.resize(44 + 4 * 600 + 2);  // 600 frames and half of the next
  dir_.Write("cut.wav", whole);
  test::ProcessResult run = Tool({"wady", "encode", Path("cut.wav"), Path("M01")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("600 samples"), std::string::npos) << run.err;
  std::optional<WadyHeader> h = ParseWadyHeader(ReadBytes("M01"));
  ASSERT_TRUE(h);
  EXPECT_EQ(h->dataLength, 1200u);
}

TEST_F(WadyToolTest, MusicArchivesTakeWavFilesAndWadyStreams) {
  PcmSound sound = Chord(2, 2000);
  WriteSound("M01.wav", sound);
  ASSERT_EQ(
      Tool({"wady", "encode", Path("M01.wav"), Path("M02.wady"), "--loop-start", "7"}).exitCode, 0);
  test::ProcessResult pack =
      Tool({"pack", "--kind", "music", Path("kd_bgm.ktd"), Path("M01.wav"), Path("M02.wady")});
  ASSERT_EQ(pack.exitCode, 0) << pack.err;
  ArchiveTable t = Table("kd_bgm.ktd", ArchiveKind::kMusic);
  ASSERT_EQ(t.records.size(), 2u);
  EXPECT_EQ(t.records[0].name, "M01");
  EXPECT_EQ(t.records[1].name, "M02");
  std::optional<Bytes> first =
      ReadArchiveEntry(Path("kd_bgm.ktd"), t.records[0].offset, t.records[0].size);
  std::optional<Bytes> second =
      ReadArchiveEntry(Path("kd_bgm.ktd"), t.records[1].offset, t.records[1].size);
  ASSERT_TRUE(first && second);
  // The WAV file was encoded on the way in; the WADY stream went in as it is.
  EXPECT_LE(MaxDifference(DecodeWadyBytes(*first), sound.samples), 64);
  EXPECT_EQ(*second, ReadBytes("M02.wady"));

  // What a music archive cannot hold is refused, naming the file.
  Bytes cut = ReadBytes("M02.wady");
  cut.pop_back();
  dir_.Write("M03.wady", cut);
  dir_.Write("M04.ogg", std::string("OggS\0rest", 9));
  for (const char *bad : {"M03.wady", "M04.ogg"}) {
    test::ProcessResult run = Tool({"pack", "--kind", "music", Path("bad.ktd"), Path(bad)});
    EXPECT_EQ(run.exitCode, 1) << bad;
    EXPECT_NE(run.err.find(Path(bad)), std::string::npos) << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "bad.ktd"));
}

TEST_F(WadyToolTest, OggAndMovieArchivesAreFoundByTheNamesScriptsUse) {
  dir_.Write("BGM01.ogg", std::string("OggS\0one", 8));
  dir_.Write("op.mpg", std::string("\0\0\1\xBA movie", 10));
  ASSERT_EQ(Tool({"pack", "--kind", "ogg", Path("kd_ogm.ktd"), Path("BGM01.ogg")}).exitCode, 0);
  ASSERT_EQ(Tool({"pack", "--kind", "movie", Path("kd_anim.ktd"), Path("op.mpg")}).exitCode, 0);
  const struct {
    const char *archive;
    ArchiveKind kind;
    const char *file;
    const char *scriptName;
  } cases[] = {
      {"kd_ogm.ktd", ArchiveKind::kOgg, "BGM01.ogg", "bgm01"},
      {"kd_anim.ktd", ArchiveKind::kMovie, "op.mpg", "OP.MPG"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.archive);
    ArchiveTable t = Table(c.archive, c.kind);
    ASSERT_EQ(t.records.size(), 1u);
    EXPECT_EQ(t.records[0].name, MediaLookupName(c.scriptName));
    EXPECT_EQ(ReadArchiveEntry(Path(c.archive), t.records[0].offset, t.records[0].size),
              ReadBytes(c.file));
  }
}

TEST_F(WadyToolTest, BuildEncodesWavMusicOnceAndTakesWadyStreams) {
  std::filesystem::create_directories(dir_ / "src" / "scripts");
  std::filesystem::create_directories(dir_ / "src" / "music");
  std::filesystem::copy_file(test::SourceDir() + "/demo/config.ini", dir_ / "src" / "config.ini");
  dir_.Write("src/scripts/_DEF.S", std::string());
  dir_.Write("src/scripts/_start.S", std::string("@END\r\n"));
  WriteSound("src/music/M01.wav", Chord(2, 1500));
  WriteSound("theme.wav", Chord(1, 800));
  ASSERT_EQ(Tool({"wady", "encode", Path("theme.wav"), Path("src/music/M02.wady")}).exitCode, 0);

  test::ProcessResult first = Tool({"build", Path("src"), Path("game")});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_NE(first.out.find("music: 1 (1 encoded on 1 thread "), std::string::npos) << first.out;
  ArchiveTable t = Table("game/kd_bgm.ktd", ArchiveKind::kMusic);
  ASSERT_EQ(t.records.size(), 2u);
  EXPECT_EQ(t.records[0].name, "M01");
  EXPECT_EQ(t.records[1].name, "M02");
  EXPECT_EQ(ReadArchiveEntry(Path("game/kd_bgm.ktd"), t.records[1].offset, t.records[1].size),
            ReadBytes("src/music/M02.wady"));

  test::ProcessResult again = Tool({"build", Path("src"), Path("game")});
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_NE(again.out.find("music: 1, none changed"), std::string::npos) << again.out;
}

}  // namespace
}  // namespace hotaru
