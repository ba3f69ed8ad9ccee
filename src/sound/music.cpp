// Music (Ogg tracks of the Ogg archive, or streamed WADY tracks of the music archive), the
// start-up of the sound, and the frame's sound work.

#include <algorithm>
#include <memory>
#include <vector>

#include "base/config_table.h"
#include "base/engine.h"
#include "resources/archives.h"
#include "resources/media_names.h"
#include "sound/clips.h"
#include "sound/sound.h"
#include "sound/sound_internal.h"
#include "sound/sound_state.h"
#include "sound/stream_bgm.h"

namespace hotaru {
namespace {

constexpr int kGameSliders = 32;

bool Streamed(const Engine &e) {
  return e.archives.musicSource == 1;
}

int LoopStartMs(const Engine &e, int track) {
  // Tracks 1 to 32 use entries 0 to 31; other tracks loop from their beginning.
  return track >= 1 && track <= 32 ? e.settings.BgmLoopStartMs[static_cast<size_t>(track - 1)] : 0;
}

void PlayOggTrack(Engine &e, int track) {
  SoundState &s = e.sound;
  std::optional<std::vector<uint8_t>> bytes = ReadMedia(e, MusicTrackEntry(track, true), kMediaOgg);
  // The caller has already stopped the old music, so a missing track means silence, without a
  // report.
  if (!bytes) return;
  AudioMixer &audio = e.platform.audio;
  s.bgm = audio.LoadSound(std::make_shared<const std::vector<uint8_t>>(std::move(*bytes)));
  if (s.bgm < 0) return;
  s.bgmFadeRemaining = 0;
  audio.SetSoundLoopStartMs(s.bgm, LoopStartMs(e, track));
  audio.SetSoundVolume(s.bgm, MapVolume(e, BgmLevel(e)));
  // Music loops except during the staff roll, where it plays once.
  audio.PlaySound(s.bgm, GameState(e, S_STAFF_ROLL) == 0);
}

// The frame's focus check. Winning the focus back raises every channel over as many
// milliseconds as the master volume, as a gradual return of the master volume would.
void FollowFocus(Engine &e) {
  SoundState &s = e.sound;
  if (e.vars.G[PS_SOUND_IN_BACKGROUND] != 0) {
    s.windowActive = 1;
    return;
  }
  const int active = e.platform.IsActive() ? 1 : 0;
  // Only a change of focus goes further; otherwise the ramp would restart on every frame.
  if (active == s.windowActive) return;
  s.windowActive = active;
  // With a master volume of 200 the sound returns over 200 ms; losing the focus takes effect at
  // once.
  ApplyVolumesOver(e, active ? std::clamp(e.vars.G[PS_MASTER_VOLUME], 0, 255) : 0);
}

}  // namespace

// Settles the volume settings first, then resets the sound state and opens the output. A result of
// false is no reason to stop: PlayBgm, SoundFrame and the clip loaders return early without
// output.
bool InitSound(Engine &e) {
  SoundState &s = e.sound;
  const EngineSettings &settings = e.settings;
  auto &g = e.vars.G;
  int sum = 0;
  for (int i = 0; i < 5; ++i) sum += g[static_cast<size_t>(PS_MASTER_VOLUME + i)];
  if (sum == 0) {  // no system data yet: the game's defaults
    for (int i = 0; i < 5; ++i)
      g[static_cast<size_t>(PS_MASTER_VOLUME + i)] =
          settings.B(ConfigOffset("defaults", "master_volume") + i);
  }
  // The sliders come from the configuration at every start, whatever they held before.
  for (int i = 0; i < kGameSliders; ++i)
    g[static_cast<size_t>(PS_GAME_SLIDERS + i)] =
        settings.B(ConfigOffset("defaults", "sliders") + i);
  // Comes after the defaults, so it copies the effect volume as they leave it.
  if (settings.B(ConfigOffset("sound", "loop_follows_se")) != 0)
    g[PS_LOOP_SE_VOLUME] = g[PS_SE_VOLUME];
  s = SoundState{};
  // Has to follow the reset, which would wipe the flag.
  s.soundReady = e.platform.AudioOpen();
  if (!s.soundReady)
    Trace(e, "sound: no output device (" + e.platform.AudioError() + "); the game plays silently");
  return s.soundReady;
}

// Ends both kinds of music and any fade, but leaves CurrentBgm alone; callers set it themselves.
void StopMusic(Engine &e) {
  SoundState &s = e.sound;
  DeleteClip(e, s.bgm, kCutRampMs);
  StopStreamBgm(e);
  s.bgmFadeRemaining = 0;
  s.bgmFadeStep = 0;
}

void PlayBgm(Engine &e, int track) {
  SoundState &s = e.sound;
  if (!s.soundReady) return;
  if (track <= 0) {
    StopMusic(e);
    s.CurrentBgm = 0;
    return;
  }
  // Asking for the current track again lets it play on without a restart.
  if (track == s.CurrentBgm) return;
  StopMusic(e);
  s.CurrentBgm = track;  // even while music is off, so switching it on knows the track
  if (e.vars.G[PS_BGM_OFF] != 0) return;
  if (Streamed(e))
    PlayArchivedMusic(e, track);
  else
    PlayOggTrack(e, track);
}

void FadeOutBgm(Engine &e, int step) {
  SoundState &s = e.sound;
  // Cleared at the start of the fade, so the same track can be started again while it still fades.
  s.CurrentBgm = 0;
  if (StreamBgmActive(e)) {
    StartStreamBgmFade(e, step);
  } else if (s.bgm >= 0) {
    s.bgmFadeRemaining = kBgmFadeStart;
    // At least 1, or the fade would not end. From 100, a step of 30 leaves 70, 40 and 10, and the
    // fourth frame stops the music.
    s.bgmFadeStep = std::max(step, 1);
  }
}

// One frame of sound work. The fades step before ApplyVolumes, so that their new levels are heard
// in the same frame. When the music fade reaches its end, the music is stopped and the rest of the
// work follows at once.
void SoundFrame(Engine &e) {
  SoundState &s = e.sound;
  if (!s.soundReady) return;
  FollowFocus(e);
  if (s.bgmFadeRemaining > 0) {
    s.bgmFadeRemaining -= s.bgmFadeStep;
    if (s.bgmFadeRemaining > 0) {
      // While the music fades, nothing else of the frame's sound work runs.
      e.platform.audio.SetSoundVolume(s.bgm, MapVolume(e, BgmLevel(e)));
      return;
    }
    StopMusic(e);
  }
  StepLoopFades(e);
  ApplyVolumes(e);
  PollMultiSe(e);
  RefillStreamBgm(e);
}

// Tells how many frames may pass before SoundFrame is needed again. Running fades need the very
// next one; otherwise the stream decides, capped by the polling interval while a one-shot handle
// is held, even if its clip has ended.
int SoundFramesUntilDue(const Engine &e) {
  const SoundState &s = e.sound;
  if (!s.soundReady) return kSoundNeverDue;
  if (s.bgmFadeRemaining > 0) return 1;
  for (int32_t delta : s.loopDelta)
    if (delta != 0) return 1;
  int frames = StreamBgmFramesUntilDue(e);
  const bool oneShotsPlaying =
      s.voice >= 0 || s.se >= 0 || s.systemSe >= 0 ||
      std::any_of(s.multi.begin(), s.multi.end(), [](int handle) { return handle >= 0; });
  if (oneShotsPlaying) frames = std::min(frames, kSoundPollFrames);
  return frames;
}

void StopAllSound(Engine &e) {
  StopVoice(e);
  StopSe(e);
  // Goes through PlayBgm rather than StopMusic so that CurrentBgm is cleared too.
  PlayBgm(e, 0);
  StopLoopSe(e, 0);
  for (int &handle : e.sound.multi) DeleteClip(e, handle, kCutRampMs);
}

// The track last asked for, which is kept even while music is switched off and nothing sounds.
int CurrentBgm(const Engine &e) {
  return e.sound.CurrentBgm;
}

std::string LastLoopSeName(const Engine &e) {
  return e.sound.LastLoopSeName;
}

}  // namespace hotaru
