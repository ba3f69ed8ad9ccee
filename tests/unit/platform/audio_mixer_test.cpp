// The mixer: the library's volume law, sounds deleted while they play, stream rings and their
// play cursors, sources of other rates, PCM feeds and their clocks, and headless mixing in
// virtual time.

#include "platform/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "authoring/ogg_vorbis_encoder.h"
#include "support/headless_engine.h"

namespace hotaru {
namespace {

// Pulls blocks of sound out of an AudioMixer by hand and checks the samples, cursors and counters
// after each one. In the tests that call Mix, time passes only as frames are mixed, so 441 frames
// stand for 10 ms at 44100 Hz and the results do not depend on a real clock. The last test lets
// Present do the mixing instead and listens to the block sizes.
std::vector<int16_t> Mix(AudioMixer &mixer, int frames) {
  // Two samples a frame, left then right: frame n is at 2n and 2n + 1.
  std::vector<int16_t> out(2 * static_cast<size_t>(frames));
  mixer.Mix(out.data(), frames);
  return out;
}

int Loudest(const std::vector<int16_t> &samples) {
  int loudest = 0;
  for (int16_t v : samples) loudest = std::max(loudest, std::abs(static_cast<int>(v)));
  return loudest;
}

// Ring bytes of a constant 16-bit sample.
std::vector<uint8_t> Constant(int16_t value, int samples) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < samples; ++i) {
    bytes.push_back(static_cast<uint8_t>(value));
    // The high byte follows the low one: -5000 is 0xEC78 and is stored as 78 EC. Going through
    // uint16_t keeps the sign out of the shift.
    bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8));
  }
  return bytes;
}

TEST(AudioMixer, VolumeLaws) {
  // The law is not proportional: 64 is a quarter of 255 but gives half the gain, close to the
  // square root of 64 / 255. Values outside 0 to 255 are clamped.
  struct Case {
    int volume255;
    float gain;
  } library[] = {{255, 1.0f}, {0, 0.0f}, {-3, 0.0f}, {300, 1.0f}, {64, 0.50097f}};
  for (const Case &c : library)
    EXPECT_NEAR(LibraryVolumeGain(c.volume255), c.gain, 1e-4) << c.volume255;
  // Hundredths of a decibel: -600 is -6 dB, and 10^(-6 / 20) is 0.50119. Values above 0 do not
  // amplify.
  struct Db {
    int hundredths;
    float gain;
  } stream[] = {{0, 1.0f},      {-2, 0.99770f}, {-600, 0.50119f},
                {-10000, 0.0f}, {-20000, 0.0f}, {50, 1.0f}};
  for (const Db &c : stream)
    EXPECT_NEAR(HundredthsDbGain(c.hundredths), c.gain, 1e-4) << c.hundredths;
}

TEST(AudioMixer, DeletedSoundRampsOutAndItsHandleIsGone) {
  AudioMixer mixer;
  // One second of a sine of about 440 Hz: 0.0627 radians a sample times 44100, over 2 pi.
  std::vector<int16_t> tone(44100);
  for (size_t i = 0; i < tone.size(); ++i)
    tone[i] = static_cast<int16_t>(10000 * std::sin(0.0627 * static_cast<double>(i)));
  const int handle = mixer.LoadSound(
      std::make_shared<const std::vector<uint8_t>>(EncodeOggVorbis(tone, 1, 44100)));
  ASSERT_GE(handle, 0);
  mixer.PlaySound(handle, true);
  EXPECT_GT(Loudest(Mix(mixer, 4410)), 5000);
  // The handle is gone at once, but the source lives on for a ramp of 10 ms, 441 frames. Index 2 *
  // 440 below is the last of them.
  mixer.DeleteSound(handle, 10);
  EXPECT_EQ(mixer.SoundPlaying(handle), -1);
  EXPECT_EQ(mixer.SourcesPlaying(), 1);  // still fading
  const std::vector<int16_t> fade = Mix(mixer, 441);
  EXPECT_LT(std::abs(fade[2 * 440]), 100);
  EXPECT_EQ(Loudest(Mix(mixer, 441)), 0);
  EXPECT_EQ(mixer.SourcesPlaying(), 0);
}

TEST(AudioMixer, DamagedOggBytesGiveNoHandle) {
  AudioMixer mixer;
  std::vector<int16_t> tone(4410, 1000);
  std::vector<uint8_t> ogg = EncodeOggVorbis(tone, 1, 44100);
  for (size_t cut : {size_t{0}, size_t{10}, ogg.size() / 3}) {
    auto bytes = std::make_shared<const std::vector<uint8_t>>(ogg.begin(), ogg.begin() + cut);
    EXPECT_EQ(mixer.LoadSound(bytes), -1) << cut;
  }
  EXPECT_EQ(mixer.PlaySound(12345, false), -1);
}

TEST(AudioMixer, StreamRingCursorLoopsAndOnceStops) {
  AudioMixer mixer;
  const int ring = mixer.CreateStreamBuffer(44100, 2, 4 * 1000);  // 1000 frames
  ASSERT_GE(ring, 0);
  // 2000 samples are 4000 bytes, the whole ring. Written from byte 3000, 1000 bytes reach the end
  // and 3000 go to the start.
  const std::vector<uint8_t> bytes = Constant(8000, 2000);
  mixer.WriteStreamBuffer(ring, 3000, bytes.data(), static_cast<int>(bytes.size()));  // wraps
  mixer.PlayStreamBuffer(ring, true);
  Mix(mixer, 600);
  // Cursors count bytes, four to a frame: 600 frames are 2400. After 600 more, frame 1200 wraps to
  // 200, byte 800.
  EXPECT_EQ(mixer.StreamPlayCursor(ring), 2400);
  Mix(mixer, 600);
  EXPECT_EQ(mixer.StreamPlayCursor(ring), 800);
  EXPECT_EQ(mixer.StreamStatus(ring), 1);
  mixer.StopStreamBuffer(ring);
  EXPECT_EQ(Loudest(Mix(mixer, 100)), 0);
  EXPECT_EQ(mixer.StreamPlayCursor(ring), 800);  // kept
  // Playing again resumes at the kept cursor, not at the start of the ring.
  mixer.PlayStreamBuffer(ring, false);
  const std::vector<int16_t> out = Mix(mixer, 900);  // 800 frames left to the ring's end
  EXPECT_EQ(out[2 * 799], 8000);
  EXPECT_EQ(out[2 * 800], 0);  // once: stopped there
  EXPECT_EQ(mixer.StreamStatus(ring), 0);
  mixer.SetStreamVolume(ring, -10000);
  EXPECT_EQ(mixer.ReleaseStreamBuffer(ring), 0);
  EXPECT_EQ(mixer.StreamStatus(ring), -1);
  EXPECT_EQ(mixer.CreateStreamBuffer(0, 2, 4000), -1);
  EXPECT_EQ(mixer.CreateStreamBuffer(44100, 3, 4000), -1);
}

TEST(AudioMixer, OtherRatesAreResampled) {
  AudioMixer mixer;
  const int ring = mixer.CreateStreamBuffer(22050, 1, 2 * 22050);
  const std::vector<uint8_t> bytes = Constant(-5000, 22050);
  mixer.WriteStreamBuffer(ring, 0, bytes.data(), static_cast<int>(bytes.size()));
  mixer.PlayStreamBuffer(ring, true);
  const std::vector<int16_t> out = Mix(mixer, 4410);
  // The constant signal makes the check exact, since interpolating between equal samples changes
  // nothing.
  EXPECT_EQ(out[1000], -5000);
  EXPECT_EQ(out[1001], -5000);                             // mono reaches both sides
  // 4410 frames out are 2205 at half the rate, two bytes each in mono; the tolerance is two source
  // frames.
  EXPECT_NEAR(mixer.StreamPlayCursor(ring), 2 * 2205, 4);  // half as many source frames
}

TEST(AudioMixer, PcmFeedClockCountsWhatWasHeard) {
  AudioMixer mixer;
  const int feed = mixer.OpenPcmFeed(48000, 2);
  ASSERT_GE(feed, 0);
  // 4800 frames at 48000 Hz last 100 ms, so the 50 ms mixed next use up half of them.
  std::vector<int16_t> pcm(2 * 4800, 3000);
  mixer.FeedPcm(feed, pcm.data(), 4800);
  Mix(mixer, 2205);  // 50 ms
  EXPECT_NEAR(static_cast<double>(mixer.PcmFeedPlayedFrames(feed)), 2400.0, 3.0);
  EXPECT_NEAR(mixer.PcmFeedQueuedFrames(feed), 2400, 3);
  Mix(mixer, 4410);  // ran dry: silence, the clock stops
  // The second block asks for 100 ms where 50 are left: the clock ends at the 4800 frames fed, not
  // at 7200.
  EXPECT_EQ(mixer.PcmFeedPlayedFrames(feed), 4800);
  EXPECT_EQ(Loudest(Mix(mixer, 100)), 0);
  EXPECT_EQ(mixer.ClosePcmFeed(feed), 0);
}

TEST(AudioMixer, HeadlessPresentsMixSixteenMillisecondsWithTheFractionCarried) {
  test::HeadlessEngine game;
  game.StartLibrary();
  Platform &p = game.platform();
  std::vector<int> blocks;
  p.SetAudioListener([&](const int16_t *, int frames) { blocks.push_back(frames); });
  for (int i = 0; i < 10; ++i) p.Present();
  ASSERT_EQ(blocks.size(), 10u);
  // 16 ms at 44100 Hz are 705.6 frames. The first block drops 0.6 and carries it; the second has
  // 706.2 to draw on and gives 706.
  EXPECT_EQ(blocks[0], 705);
  EXPECT_EQ(blocks[1], 706);
  EXPECT_EQ(p.audio.FramesMixed(), 7056u);  // 160 ms at 44100 Hz exactly
}

}  // namespace
}  // namespace hotaru
