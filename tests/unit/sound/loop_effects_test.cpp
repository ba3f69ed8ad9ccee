// Looped effects and music fades: frame counts and steps, cross-fade channels, the bounds of
// channel numbers and of the refresh rate that script bytes can set.

#include <gtest/gtest.h>

#include "sound/sound_state.h"
#include "unit/sound/sound_fixture.h"

namespace hotaru {
namespace {

using test::SoundTest;

// Frames until the channel's fade has ended (delta 0), at most `limit`.
int FadeFrames(Engine &e, int channel, int limit = 1000) {
  int frames = 0;
  while (e.sound.loopDelta[static_cast<size_t>(channel)] != 0 && frames < limit) {
    SoundFrame(e);
    ++frames;
  }
  return frames;
}

TEST_F(SoundTest, FadeInOverTheRefreshRate) {
  Clip("kd_se", "rain", 1000);
  // The fade's frames and step; 33 steps of 1985 reach 65505, so the level passes full
  // (and the fade ends) on the step after.
  struct Case {
    int refreshRate, timeMs, frames, delta, framesToFull;
  } cases[] = {
      {60, 2000, 33, 1985, 34},  // trunc(2000 / 60), trunc(65536 / 33)
      {60, 0, 33, 1985, 34},     // 0 means 2000 ms
      {0, 2000, 33, 1985, 34},   // a rate below 2 counts as 60 rather than dividing by 0
      {1, 2000, 33, 1985, 34},  {120, 600, 5, 13107, 6},
      {60, 30, 0, 65536, 1},  // no whole frame: full on the next
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.refreshRate) + " Hz, " + std::to_string(c.timeMs) + " ms");
    GameState(e(), S_REFRESH_RATE) = c.refreshRate;
    FadeInLoopSe(e(), "rain", c.timeMs, 4);
    EXPECT_EQ(e().sound.loopLevel[4], 0);
    EXPECT_EQ(e().sound.loopDelta[4], c.delta);
    for (int i = 0; i < c.frames; ++i) SoundFrame(e());
    EXPECT_EQ(e().sound.loopLevel[4], c.frames * c.delta);
    EXPECT_EQ(c.frames + FadeFrames(e(), 4), c.framesToFull);
    EXPECT_EQ(e().sound.loopLevel[4], kFullLevel);
    EXPECT_EQ(e().sound.LastLoopSeName, "rain");
  }
}

TEST_F(SoundTest, FadeOutStopsEachChannelBelowOneStep) {
  Clip("kd_se", "rain", 1000);
  Clip("kd_se", "wind", 1000);
  StartLoopSe(e(), "rain", 1);
  StartLoopSe(e(), "wind", 5);
  FadeOutLoopSe(e(), 0, 500);  // every channel: trunc(500 / 60) = 8 frames
  EXPECT_EQ(e().sound.loopDelta[1], -(kFullLevel / 8));
  for (int i = 0; i < 8; ++i) SoundFrame(e());
  EXPECT_EQ(e().sound.loops[1], -1);
  EXPECT_EQ(e().sound.loops[5], -1);
  EXPECT_EQ(e().sound.loopLevel[1], 0);
}

TEST_F(SoundTest, CrossFadesAlternateBetweenChannelsOneAndZero) {
  Clip("kd_se", "rain", 1000);
  Clip("kd_se", "wind", 1000);
  CrossFadeLoopSe(e(), "rain", 1000);
  EXPECT_GE(e().sound.loops[1], 0);
  EXPECT_EQ(e().sound.loops[0], -1);
  FadeFrames(e(), 1);
  CrossFadeLoopSe(e(), "wind", 1000);
  EXPECT_GE(e().sound.loops[0], 0);
  EXPECT_GT(e().sound.loopDelta[0], 0);
  EXPECT_LT(e().sound.loopDelta[1], 0);  // rain fades out meanwhile
  EXPECT_EQ(e().sound.LastLoopSeName, "wind");
  FadeFrames(e(), 1);
  EXPECT_EQ(e().sound.loops[1], -1);
  CrossFadeLoopSe(e(), "rain", 1000);
  EXPECT_GE(e().sound.loops[1], 0);
}

TEST_F(SoundTest, ChannelsOutsideTheEightAreIgnored) {
  Clip("kd_se", "rain", 1000);
  for (int channel : {8, 100, -1}) {
    StartLoopSe(e(), "rain", channel);
    FadeInLoopSe(e(), "rain", 1000, channel);
    FadeOutLoopSe(e(), channel, 1000);
    StopLoopSe(e(), channel);
  }
  for (int handle : e().sound.loops) EXPECT_EQ(handle, -1);
  EXPECT_EQ(e().sound.LastLoopSeName, "");
}

TEST_F(SoundTest, StopAndEmptyNamesClearTheLastLoopName) {
  Clip("kd_se", "rain", 1000);
  StartLoopSe(e(), "rain", 0);
  EXPECT_EQ(LastLoopSeName(e()), "rain");
  StartLoopSe(e(), "", 0);
  EXPECT_EQ(LastLoopSeName(e()), "");
  EXPECT_EQ(e().sound.loops[0], -1);
}

TEST_F(SoundTest, VoiceDucksLoopedEffects) {
  Clip("kd_se", "rain", 3000);
  Clip("kd_cv", "V010", 3000);
  StartLoopSe(e(), "rain", 0);
  const int alone = Run(200);
  GameState(e(), S_VOICE_DUCKING) = 25;  // clamped to 10: silent while the voice plays
  PlayVoice(e(), "V010");
  e().vars.G[PS_VOICE_VOLUME] = 0;
  Run(48);
  EXPECT_EQ(Run(200), 0);
  EXPECT_GT(alone, 1000);
}

}  // namespace
}  // namespace hotaru
