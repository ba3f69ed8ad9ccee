// The one-shot channels: the volume mapping, where voices are found, the switches that keep
// a clip from playing, system sounds, MULTI slots, and what focus and the panic picture mute.

#include <gtest/gtest.h>

#include "sound/sound_state.h"
#include "unit/sound/sound_fixture.h"

namespace hotaru {
namespace {

using test::SoundTest;

TEST_F(SoundTest, MapVolumeFollowsMasterCurveFocusAndPanic) {
  struct Case {
    int master, level;
    bool active, panic;
    int expected;
  } cases[] = {
      {255, 255, true, false, 255},   // index 31
      {128, 255, true, false, 20},    // 255 x 128 / 256 = 127, index 15
      {255, 0, true, false, 0},       //
      {0, 255, true, false, 0},       //
      {255, 100, true, false, 14},    // trunc(100 x 255 / 256) = 99, index 12
      {255, 255, false, false, 0},    // an inactive window is silent
      {255, 255, true, true, 0},      // so is the panic picture
      {255, 1000, true, false, 255},  // out-of-range levels are clamped first
      {255, -40, true, false, 0},
  };
  for (const Case &c : cases) {
    e().vars.G[PS_MASTER_VOLUME] = c.master;
    e().sound.windowActive = c.active ? 1 : 0;
    e().core.SystemScreen = c.panic ? SS_PANIC : SS_NONE;
    EXPECT_EQ(MapVolume(e(), c.level), c.expected) << c.master << " " << c.level;
  }
}

// Which of the places holding a voice is heard: the clip lengths tell them apart.
TEST_F(SoundTest, VoiceLookupOrder) {
  struct Case {
    const char *what;
    std::vector<std::pair<std::string, int>> clips;  // folder, length in ms of "V001"
    int xVariantMs;                                  // "V001X" in the first folder; 0 none
    bool skipSecond, alternate;
    bool playingAfter300ms;
  } cases[] = {
      {"the fifth folder before the first",
       {{"kd_cv5", 100}, {"kd_cv", 1000}},
       0,
       false,
       false,
       false},
      {"the third before the second", {{"kd_cv3", 1000}, {"kd_cv2", 100}}, 0, false, false, true},
      {"the second folder skipped", {{"kd_cv2", 100}, {"kd_cv", 1000}}, 0, true, false, true},
      {"the X variant with the alternate flag", {{"kd_cv", 1000}}, 100, false, true, false},
      {"the X variant ignored without it", {{"kd_cv", 1000}}, 100, false, false, true},
      {"no X variant: the plain name", {{"kd_cv", 1000}}, 0, false, true, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir / "kd_cv");
    for (int k = 2; k <= 5; ++k) std::filesystem::remove_all(dir / ("kd_cv" + std::to_string(k)));
    for (const auto &[folder, ms] : c.clips) Clip(folder, "V001", ms);
    if (c.xVariantMs > 0) Clip("kd_cv", "V001X", c.xVariantMs);
    e().vars.G[PS_SKIP_VOICE_FOLDER_2] = c.skipSecond ? 1 : 0;
    GameState(e(), S_NAMES_CHANGED) = c.alternate ? 1 : 0;
    PlayVoice(e(), "V001");
    EXPECT_TRUE(IsVoicePlaying(e()));
    Run(300);
    EXPECT_EQ(IsVoicePlaying(e()), c.playingAfter300ms);
    StopVoice(e());
  }
}

TEST_F(SoundTest, AppendArchiveVoiceComesFirst) {
  Clip("kd_cv5", "V002", 1000);
  const std::vector<ArchiveInput> entries = {{"V002", test::ToneOgg(100), kAppendOgg, 0}};
  std::optional<std::vector<uint8_t>> archive = BuildArchive(ArchiveKind::kAppend, entries);
  ASSERT_TRUE(archive);
  dir.Write("kd_apnd3.ktd", *archive);
  e().archives.append[3] =
      OpenedArchive{(dir / "kd_apnd3.ktd").string(),
                    *ReadArchiveTable((dir / "kd_apnd3.ktd").string(), ArchiveKind::kAppend)};
  PlayVoice(e(), "V002");
  EXPECT_TRUE(IsVoicePlaying(e()));
  Run(300);
  EXPECT_FALSE(IsVoicePlaying(e()));  // the short clip of the archive
}

TEST_F(SoundTest, SwitchedOffSpeakerLeavesThePlayingVoice) {
  e().settings.VoiceCharacterKey[3] = "HAN";
  e().vars.G[PS_CHARACTER_VOICE_OFF + 3] = 1;
  Clip("kd_cv", "AKI01", 1000);
  Clip("kd_cv", "HAN01", 1000);
  PlayVoice(e(), "AKI01");
  const int first = e().sound.voice;
  PlayVoice(e(), "HAN01");
  EXPECT_EQ(e().sound.voice, first);
  EXPECT_TRUE(IsVoicePlaying(e()));
  PlayVoice(e(), "");  // an empty name silences the voice
  EXPECT_FALSE(IsVoicePlaying(e()));
}

TEST_F(SoundTest, MissingAndUnsafeNamesAreReportedAndPlayNothing) {
  Clip("kd_se", "bell", 200);
  for (const char *name : {"../kd_se/bell", "kd_se/bell", "kd_se\\bell", "..bell"}) {
    const std::string traced = game.Traced([&] { PlaySe(e(), name); });
    EXPECT_NE(traced.find("refused"), std::string::npos) << name;
    EXPECT_FALSE(IsSePlaying(e())) << name;
  }
  // A second byte 0x5C belongs to its Shift-JIS character ("ソ"), not a separator.
  const std::string so = "\x83\x5C";
  EXPECT_EQ(game.Traced([&] { PlaySe(e(), so); }).find("refused"), std::string::npos);
  EXPECT_NE(game.Traced([&] { PlayVoice(e(), "nobody"); }).find("CV: nobody"), std::string::npos);
}

TEST_F(SoundTest, SystemSoundDuringAnotherIsDropped) {
  Clip("kd_se", "SSE01", 500);
  Clip("kd_se", "SSE02", 500);
  PlaySystemSe(e(), 1);
  const int first = e().sound.systemSe;
  ASSERT_GE(first, 0);
  PlaySystemSe(e(), 2);
  EXPECT_EQ(e().sound.systemSe, first);
  Run(600);
  PlaySystemSe(e(), 2);
  EXPECT_NE(e().sound.systemSe, first);
  EXPECT_GE(e().sound.systemSe, 0);
}

TEST_F(SoundTest, NinthMultiClipReplacesSlotZero) {
  Clip("kd_se", "chime", 2000);
  for (int i = 0; i < 8; ++i) PlayMultiSe(e(), "chime");
  const auto before = e().sound.multi;
  for (int handle : before) EXPECT_GE(handle, 0);
  PlayMultiSe(e(), "chime");
  EXPECT_NE(e().sound.multi[0], before[0]);
  for (size_t i = 1; i < 8; ++i) EXPECT_EQ(e().sound.multi[i], before[i]);
  EXPECT_EQ(e().platform.audio.SoundPlaying(before[0]), -1);
  EXPECT_TRUE(PollMultiSe(e()));
  Run(2100);
  EXPECT_FALSE(PollMultiSe(e()));
  for (int handle : e().sound.multi) EXPECT_EQ(handle, -1);
}

TEST_F(SoundTest, UnfocusedWindowAndPanicPictureAreSilent) {
  Clip("kd_cv", "V003", 3000);
  Clip("kd_se", "rain", 1000);
  PlayVoice(e(), "V003");
  StartLoopSe(e(), "rain", 2);
  EXPECT_GT(Run(100), 1000);

  game.input().active = false;
  Run(32);  // the ramp of whatever was mixed before the frame noticed
  EXPECT_EQ(Run(200), 0);
  game.input().active = true;
  Run(400);  // the volumes come back over as many milliseconds as the master volume
  EXPECT_GT(Run(100), 1000);

  e().core.SystemScreen = SS_PANIC;
  ApplyVolumes(e());
  EXPECT_EQ(Run(200), 0);
  e().core.SystemScreen = SS_NONE;
  RestoreVolumes(e());
  EXPECT_GT(Run(100), 1000);

  e().vars.G[PS_SOUND_IN_BACKGROUND] = 1;
  game.input().active = false;
  EXPECT_GT(Run(100), 1000);
}

TEST_F(SoundTest, WithoutOutputNothingPlaysAndNothingWaits) {
  test::HeadlessEngine silent;
  silent.e().archives.voiceFolders[1] = dir.str() + "/kd_cv/";
  Clip("kd_cv", "V004", 1000);
  // The library was never started: there is no output.
  const std::string traced = silent.Traced([&] { EXPECT_FALSE(InitSound(silent.e())); });
  EXPECT_NE(traced.find("plays silently"), std::string::npos);
  PlayVoice(silent.e(), "V004");
  EXPECT_FALSE(IsVoicePlaying(silent.e()));
}

}  // namespace
}  // namespace hotaru
