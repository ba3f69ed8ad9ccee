// Ogg music: tracks of the Ogg archive, the same track not restarted, fades by frames, the
// loop start and the switch that keeps music off.

#include <gtest/gtest.h>

#include "sound/sound_state.h"
#include "unit/sound/sound_fixture.h"

namespace hotaru {
namespace {

class MusicTest : public test::SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    const std::vector<ArchiveInput> entries = {{"BGM01", test::ToneOgg(3000), 0, 0},
                                               {"BGM02", test::ToneOgg(500), 0, 0}};
    std::optional<std::vector<uint8_t>> archive = BuildArchive(ArchiveKind::kOgg, entries);
    ASSERT_TRUE(archive);
    dir.Write("kd_ogm.ktd", *archive);
    const std::string path = (dir / "kd_ogm.ktd").string();
    e().archives.ogg = OpenedArchive{path, *ReadArchiveTable(path, ArchiveKind::kOgg)};
    e().archives.musicSource = 0;
  }
  bool MusicPlaying() {
    return e().sound.bgm >= 0 && e().platform.audio.SoundPlaying(e().sound.bgm) == 1;
  }
};

TEST_F(MusicTest, FadeOutLastsCeilOf3000OverStepFrames) {
  Clip("kd_se", "rain", 1000);
  struct Case {
    int step, frames;
  } cases[] = {{30, 100}, {7, 429}, {3000, 1}, {5000, 1}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.step);
    PlayBgm(e(), 1);
    ASSERT_TRUE(MusicPlaying());
    FadeInLoopSe(e(), "rain", 1000, 2);
    FadeOutBgm(e(), c.step);
    EXPECT_EQ(CurrentBgm(e()), 0);  // at once
    int frames = 0;
    while (e().sound.bgm >= 0 && frames < 1000) {
      SoundFrame(e());
      ++frames;
    }
    EXPECT_EQ(frames, c.frames);
    // The looped fade waited while the music faded: its one step is the frame the music
    // stopped on.
    EXPECT_EQ(e().sound.loopLevel[2], e().sound.loopDelta[2]);
    StopLoopSe(e(), 0);
  }
}

TEST_F(MusicTest, SameTrackIsNotRestartedAndMusicOffKeepsTheTrack) {
  PlayBgm(e(), 1);
  const int handle = e().sound.bgm;
  Run(500);
  PlayBgm(e(), 1);
  EXPECT_EQ(e().sound.bgm, handle);
  PlayBgm(e(), 2);
  EXPECT_NE(e().sound.bgm, handle);
  EXPECT_EQ(CurrentBgm(e()), 2);

  e().vars.G[PS_BGM_OFF] = 1;
  PlayBgm(e(), 1);
  EXPECT_EQ(CurrentBgm(e()), 1);
  EXPECT_EQ(e().sound.bgm, -1);
  PlayBgm(e(), 0);
  EXPECT_EQ(CurrentBgm(e()), 0);
}

TEST_F(MusicTest, TracksLoopUnlessTheStaffRollRuns) {
  PlayBgm(e(), 2);  // half a second
  Run(800);
  EXPECT_TRUE(MusicPlaying());
  PlayBgm(e(), 0);
  GameState(e(), S_STAFF_ROLL) = 1;
  PlayBgm(e(), 2);
  Run(800);
  EXPECT_FALSE(MusicPlaying());
}

TEST_F(MusicTest, MissingTrackPlaysNothing) {
  PlayBgm(e(), 7);
  EXPECT_EQ(e().sound.bgm, -1);
  EXPECT_EQ(CurrentBgm(e()), 7);
}

}  // namespace
}  // namespace hotaru
