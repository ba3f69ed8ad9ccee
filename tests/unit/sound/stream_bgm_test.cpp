// Streamed music: WADY tracks of the music archive as the mixer plays them, measured against
// the decoder's own output — the loop point with its stored predictors, the first fill and the
// refills crossing the data end, short loops, damaged entries, pause, fade and volume.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "base/bytes.h"
#include "resources/wady.h"
#include "sound/sound_state.h"
#include "sound/stream_bgm.h"
#include "unit/sound/sound_fixture.h"

namespace hotaru {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kFrameMix = kMixRate / 60;  // output frames per game frame

struct TrackShape {
  uint16_t channels = 1;
  uint32_t rate = 44100;
  uint32_t frames = 0;
  uint32_t loopFrame = 0;
  std::array<int16_t, 2> loopPredictors = {0, 0};
  uint32_t headerExtraBytes = 0;  // the header claims this much more data than follows
  uint8_t scale = 1;
};

// Delta codes of a random walk: a wrong predictor after the loop shifts every later sample.
Bytes TrackData(const TrackShape &t) {
  Bytes data(static_cast<size_t>(t.frames) * t.channels);
  uint32_t seed = 12345;
  for (uint8_t &b : data) {
    seed = seed * 1103515245u + 12345u;
    b = static_cast<uint8_t>((seed >> 16) % 0x80);
  }
  return data;
}

Bytes TrackEntry(const TrackShape &t, const Bytes &data) {
  Bytes entry(kWadyHeaderSize + data.size(), 0);
  std::copy_n("WADY", 4, entry.begin());
  entry[5] = t.scale;
  WriteLE16(entry.data() + 6, t.channels);
  WriteLE32(entry.data() + 8, t.rate);
  WriteLE32(entry.data() + 12, static_cast<uint32_t>(data.size()) + t.headerExtraBytes);
  WriteLE32(entry.data() + 24, t.loopFrame * t.channels);
  WriteLE16(entry.data() + 28, static_cast<uint16_t>(t.loopPredictors[0]));
  WriteLE16(entry.data() + 30, static_cast<uint16_t>(t.loopPredictors[1]));
  std::copy(data.begin(), data.end(), entry.begin() + kWadyHeaderSize);
  return entry;
}

// What the track should sound like: the data decoded from the start, then from the loop
// point with the given predictors each time the end is reached; silence after the end when
// it does not loop.
std::vector<int16_t> Expected(const TrackShape &t, const Bytes &data, size_t loopByte,
                              std::array<int16_t, 2> loopPredictors, size_t samples, bool loops) {
  std::vector<int16_t> out(samples, 0);
  WadyDecoder decoder(t.scale, t.channels);
  size_t at = 0, position = 0;
  while (at < samples) {
    const size_t n = std::min(samples - at, data.size() - position);
    decoder.Decode(std::span<const uint8_t>(data.data() + position, n), out.data() + at);
    at += n;
    position += n;
    if (position == data.size()) {
      if (!loops) break;
      position = loopByte;
      decoder.Restart(loopPredictors);
    }
  }
  return out;
}

class StreamBgmTest : public test::SoundTest {
 protected:
  // The music archive holds entry as "M01"; cutBytes are then cut off the archive file.
  void Archive(const Bytes &entry, size_t cutBytes = 0) {
    const std::vector<ArchiveInput> entries = {{"M01", entry, 0, 0}};
    std::optional<Bytes> archive = BuildArchive(ArchiveKind::kMusic, entries);
    ASSERT_TRUE(archive);
    dir.Write("kd_bgm.ktd", *archive);
    const std::string path = (dir / "kd_bgm.ktd").string();
    e().archives.music = OpenedArchive{path, *ReadArchiveTable(path, ArchiveKind::kMusic)};
    e().archives.musicSource = 1;
    if (cutBytes > 0) std::filesystem::resize_file(path, archive->size() - cutBytes);
  }

  // Plays frames of the game, each its sound work and a sixtieth of a second of mixing.
  // Answers the mix, interleaved stereo.
  std::vector<int16_t> Listen(int frames) {
    std::vector<int16_t> heard;
    std::vector<int16_t> out(2 * kFrameMix);
    for (int f = 0; f < frames; ++f) {
      SoundFrame(e());
      e().platform.audio.Mix(out.data(), kFrameMix);
      heard.insert(heard.end(), out.begin(), out.end());
    }
    return heard;
  }

  // The mix compared with the expected samples at the stream's volume; "" when they agree.
  static std::string Compare(const std::vector<int16_t> &heard, const std::vector<int16_t> &want,
                             int channels, float gain) {
    const size_t frames = heard.size() / 2;
    for (size_t i = 0; i < frames; ++i) {
      for (size_t c = 0; c < 2; ++c) {
        const size_t from = channels == 2 ? 2 * i + c : i;
        if (from >= want.size()) return "";
        const long expected = std::lround(static_cast<float>(want[from]) * gain);
        if (std::abs(heard[2 * i + c] - expected) > 1)
          return "output frame " + std::to_string(i) + " channel " + std::to_string(c) + ": " +
                 std::to_string(heard[2 * i + c]) + " heard, " + std::to_string(expected) +
                 " expected";
      }
    }
    return "";
  }

  float FullGain() const { return HundredthsDbGain(-2); }  // master and music at 255
  static int Loudest(std::span<const int16_t> samples) {
    int loudest = 0;
    for (int16_t v : samples) loudest = std::max(loudest, std::abs(static_cast<int>(v)));
    return loudest;
  }
};

struct LoopCase {
  const char *what;
  TrackShape shape;
  size_t cutBytes = 0;     // cut off the end of the archive file
  int listenFrames = 600;  // ten seconds
  uint32_t heardFrames;    // the data that really plays, in frames
  uint32_t heardLoopFrame;
  std::array<int16_t, 2> heardPredictors;
  bool loops = true;
};

TEST_F(StreamBgmTest, TracksSoundAsTheirDecodedDataLoopingFromTheLoopPoint) {
  const LoopCase cases[] = {
      {"mono: refills cross the data end and go on from the loop point",
       {1, 44100, 242550, 44100, {1234, 0}},
       0,
       720,
       242550,
       44100,
       {1234, 0}},
      {"stereo of two to four seconds: the first fill wraps at the data end",
       {2, 44100, 110250, 22050, {-3000, 2500}},
       0,
       540,
       110250,
       22050,
       {-3000, 2500}},
      {"a loop shorter than half a segment wraps many times in one segment",
       {1, 44100, 185220, 185120, {-7, 300}},
       0,
       540,
       185220,
       185120,
       {-7, 300}},
      {"a loop start past the end: the whole track loops from the start",
       {1, 44100, 198450, 200000, {999, 999}},
       0,
       540,
       198450,
       0,
       {0, 0}},
      {"the header claims more data than the entry holds",
       {2, 44100, 99225, 44100, {50, -50}, 300000},
       0,
       540,
       99225,
       44100,
       {50, -50}},
      {"the archive file is cut inside the data, half a stereo frame included",
       {2, 44100, 110250, 0, {0, 0}},
       2 * 11025 + 1,
       480,
       99224,
       0,
       {0, 0}},
      {"one second of mono plays once and is never refilled",
       {1, 44100, 44100, 0, {0, 0}},
       0,
       360,
       44100,
       0,
       {0, 0},
       false},
  };
  for (const LoopCase &c : cases) {
    SCOPED_TRACE(c.what);
    PlayBgm(e(), 0);
    Listen(1);  // the last case's track ramps out
    const Bytes data = TrackData(c.shape);
    Archive(TrackEntry(c.shape, data), c.cutBytes);
    PlayBgm(e(), 1);
    ASSERT_TRUE(StreamBgmActive(e()));
    const std::vector<int16_t> heard = Listen(c.listenFrames);
    const Bytes played(data.begin(), data.begin() + c.heardFrames * c.shape.channels);
    const std::vector<int16_t> want =
        Expected(c.shape, played, size_t{c.heardLoopFrame} * c.shape.channels, c.heardPredictors,
                 heard.size() / 2 * c.shape.channels, c.loops);
    EXPECT_EQ(Compare(heard, want, c.shape.channels, FullGain()), "");
  }
}

TEST_F(StreamBgmTest, TheStaffRollHearsTheTrackOnceThenSilence) {
  const TrackShape shape{1, 44100, 242550, 44100, {1234, 0}};
  const Bytes data = TrackData(shape);
  Archive(TrackEntry(shape, data));
  GameState(e(), S_STAFF_ROLL) = 1;
  PlayBgm(e(), 1);
  const std::vector<int16_t> heard = Listen(600);
  const std::vector<int16_t> want = Expected(shape, data, 0, {}, heard.size() / 2, false);
  EXPECT_EQ(Compare(heard, want, 1, FullGain()), "");
}

TEST_F(StreamBgmTest, ARateOtherThanTheOutputsIsResampledFromARingOfItsOwnSize) {
  const TrackShape shape{2, 48000, 48000 * 5, 48000, {0, 0}};
  Archive(TrackEntry(shape, TrackData(shape)));
  PlayBgm(e(), 1);
  ASSERT_TRUE(StreamBgmActive(e()));
  EXPECT_EQ(e().platform.audio.StreamBytes(e().sound.stream.buffer), 4 * 2 * 2 * 48000);
  const std::vector<int16_t> heard = Listen(900);  // past the loop point twice
  EXPECT_EQ(e().platform.audio.StreamStatus(e().sound.stream.buffer), 1);
  EXPECT_GT(Loudest(std::span(heard).last(2 * kMixRate)), 0);
}

TEST_F(StreamBgmTest, EntriesThatCannotPlayAreRefusedWithTheReason) {
  struct Refused {
    const char *what;
    size_t at;       // the header field changed, or where the entry is cut when bytes is 0
    int bytes;       // the field's size: 2 or 4
    uint32_t value;  // written there
    const char *reason;
  };
  const Refused cases[] = {
      {"not WADY", 0, 4, 0x59444158, "does not start with"},
      {"rate 0", 8, 4, 0, "rate of 0 Hz"},
      {"a rate beyond what the player sizes its buffers for", 8, 4, kWadyMaxRate + 1, "192001 Hz"},
      {"three channels", 6, 2, 3, "3 channels"},
      {"cut inside the header", 20, 0, 0, "cut short"},
      {"no data", kWadyHeaderSize, 0, 0, "holds no sound"},
  };
  const TrackShape shape{1, 44100, 44100 * 5, 0, {0, 0}};
  for (const Refused &c : cases) {
    SCOPED_TRACE(c.what);
    Bytes entry = TrackEntry(shape, TrackData(shape));
    if (c.bytes == 0)
      entry.resize(c.at);
    else if (c.bytes == 2)
      WriteLE16(entry.data() + c.at, c.value);
    else
      WriteLE32(entry.data() + c.at, c.value);
    PlayBgm(e(), 0);
    Listen(1);
    Archive(entry);
    PlayBgm(e(), 1);
    EXPECT_FALSE(StreamBgmActive(e()));
    EXPECT_EQ(e().platform.audio.SourcesPlaying(), 0);
    ASSERT_FALSE(e().diagnostics.lines.empty());
    EXPECT_NE(e().diagnostics.lines.back().find(c.reason), std::string::npos)
        << e().diagnostics.lines.back();
    EXPECT_EQ(CurrentBgm(e()), 1) << "the track to play is still known";
  }
}

TEST_F(StreamBgmTest, PauseKeepsThePlaceAndResumeGoesOnFromIt) {
  const TrackShape shape{1, 44100, 242550, 44100, {1234, 0}};
  const Bytes data = TrackData(shape);
  Archive(TrackEntry(shape, data));
  PlayBgm(e(), 1);
  std::vector<int16_t> heard = Listen(120);
  PauseStreamBgm(e());
  EXPECT_EQ(Loudest(Listen(90)), 0);
  ResumeStreamBgm(e());
  const std::vector<int16_t> after = Listen(480);
  heard.insert(heard.end(), after.begin(), after.end());
  const std::vector<int16_t> want =
      Expected(shape, data, 44100, shape.loopPredictors, heard.size() / 2, true);
  EXPECT_EQ(Compare(heard, want, 1, FullGain()), "");
}

TEST_F(StreamBgmTest, AFadeOutFallsToSilenceThenStopsTheTrack) {
  const TrackShape shape{1, 44100, 242550, 44100, {1234, 0}};
  Archive(TrackEntry(shape, TrackData(shape)));
  PlayBgm(e(), 1);
  Listen(30);
  FadeOutBgm(e(), 50);
  EXPECT_EQ(CurrentBgm(e()), 0) << "at once";
  std::vector<int> loudness;
  while (StreamBgmActive(e()) && loudness.size() < 100) loudness.push_back(Loudest(Listen(1)));
  // The counter starts at the step and stops the track once it passes 1000.
  EXPECT_EQ(loudness.size(), 20u);
  ASSERT_GE(loudness.size(), 3u);
  EXPECT_LT(loudness[loudness.size() - 2], loudness.front() / 10) << "heard fading, not cut";
  EXPECT_EQ(Loudest(Listen(60)), 0);
}

TEST_F(StreamBgmTest, ThePanicPictureAndAMutedMusicLevelSilenceTheStream) {
  const TrackShape shape{1, 44100, 242550, 44100, {1234, 0}};
  Archive(TrackEntry(shape, TrackData(shape)));
  PlayBgm(e(), 1);
  // The loudest sample once the first frame has taken the new volume.
  auto settled = [this] {
    const std::vector<int16_t> heard = Listen(10);
    return Loudest(std::span<const int16_t>(heard).subspan(2 * kFrameMix));
  };
  EXPECT_GT(settled(), 0);
  e().core.SystemScreen = SS_PANIC;
  EXPECT_EQ(settled(), 0);
  e().core.SystemScreen = SS_NONE;
  EXPECT_GT(settled(), 0);
  e().vars.G[PS_BGM_VOLUME] = 0;
  EXPECT_EQ(settled(), 0);
}

TEST_F(StreamBgmTest, ANewTrackOrAStopEndsTheStreamAndItsBuffer) {
  const TrackShape shape{1, 44100, 242550, 44100, {1234, 0}};
  Archive(TrackEntry(shape, TrackData(shape)));
  PlayBgm(e(), 1);
  Listen(5);
  PlayBgm(e(), 2);  // not in the archive
  EXPECT_FALSE(StreamBgmActive(e()));
  Listen(5);
  EXPECT_EQ(e().platform.audio.SourcesPlaying(), 0);
  EXPECT_EQ(CurrentBgm(e()), 2);
}

}  // namespace
}  // namespace hotaru
