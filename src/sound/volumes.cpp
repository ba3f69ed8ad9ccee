// Volumes: the mapping every handle's volume passes through, and the pass that gives each
// channel its volume again (settings changed, focus lost or won, the panic picture).

#include <algorithm>

#include "base/config_table.h"
#include "base/engine.h"
#include "sound/sound.h"
#include "sound/sound_internal.h"
#include "sound/sound_state.h"

namespace hotaru {
namespace {

// Turns the volume settings in e.vars.G into mixer volumes for the open channels. MapVolume is the
// shared last mapping; BgmLevel and LoopLevel work out the music and loop levels fed into it, with
// the fade and the ducking. ApplyVolumesOver sends the results to the handles that are not -1, and
// ApplyVolumes and RestoreVolumes are that pass without a ramp.
constexpr int kVolumeCurve[32] = {0,  1,  2,  3,  4,  5,   6,   7,   8,   9,  10,
                                  12, 14, 16, 18, 20, 23,  26,  30,  35,  40, 45,
                                  50, 60, 70, 80, 90, 100, 120, 150, 200, 255};

int Level(const Engine &e, int index) {
  return std::clamp(e.vars.G[static_cast<size_t>(index)], 0, 255);
}

}  // namespace

// Level 200 at master 128 gives 200 * 128 / 256 = 100, which picks entry 100 / 8 = 12 of the
// curve: 14.
int MapVolume(const Engine &e, int level) {
  if (e.sound.windowActive == 0 || e.core.SystemScreen == SS_PANIC) return 0;
  const int scaled = std::clamp(level, 0, 255) * Level(e, PS_MASTER_VOLUME) / 256;
  return kVolumeCurve[std::min(scaled / 8, 31)];
}

// With 1500 of the 3000 left, a music setting of 200 gives 100.
int BgmLevel(const Engine &e) {
  const SoundState &s = e.sound;
  const int level = Level(e, PS_BGM_VOLUME);
  return s.bgmFadeRemaining > 0 ? level * s.bgmFadeRemaining / kBgmFadeStart : level;
}

// A ducking of 3 while a voice plays leaves seven tenths: 200 becomes 140.
int LoopLevel(Engine &e) {
  const int v = Level(e, PS_LOOP_SE_VOLUME);
  const int ducking = std::clamp(GameState(e, S_VOICE_DUCKING), 0, 10);
  return ducking != 0 && IsVoicePlaying(e) ? (10 - ducking) * v / 10 : v;
}

void ApplyVolumesOver(Engine &e, int rampMs) {
  SoundState &s = e.sound;
  AudioMixer &audio = e.platform.audio;
  // Copied first, because LoopLevel below reads the loop setting.
  if (e.settings.B(ConfigOffset("sound", "loop_follows_se")) != 0)
    e.vars.G[PS_LOOP_SE_VOLUME] = e.vars.G[PS_SE_VOLUME];
  if (s.bgm >= 0) audio.SetSoundVolume(s.bgm, MapVolume(e, BgmLevel(e)), rampMs);
  // The one-shot channels follow too, so focus and the panic picture silence everything.
  if (s.voice >= 0)
    audio.SetSoundVolume(s.voice, MapVolume(e, s.voiceFactor * Level(e, PS_VOICE_VOLUME) / 256),
                         rampMs);
  if (s.se >= 0) audio.SetSoundVolume(s.se, MapVolume(e, Level(e, PS_SE_VOLUME)), rampMs);
  if (s.systemSe >= 0)
    audio.SetSoundVolume(s.systemSe, MapVolume(e, Level(e, PS_SE_VOLUME)), rampMs);
  for (int i = 0; i < kMultiSlots; ++i) {
    const size_t slot = static_cast<size_t>(i);
    if (s.multi[slot] < 0) continue;
    const int level = Level(e, s.multiIsVoice[slot] ? PS_VOICE_VOLUME : PS_SE_VOLUME);
    audio.SetSoundVolume(s.multi[slot], MapVolume(e, level), rampMs);
  }
  const int loopVolume = MapVolume(e, LoopLevel(e));
  for (int c = 0; c < kLoopChannels; ++c) {
    const size_t i = static_cast<size_t>(c);
    if (s.loops[i] < 0) continue;
    // The channel's fade scales the mapped volume, after the curve: 100 at level 0x8000 gives 50.
    const int volume = static_cast<int>(int64_t{loopVolume} * s.loopLevel[i] / kFullLevel);
    audio.SetSoundVolume(s.loops[i], volume, rampMs);
  }
}

void ApplyVolumes(Engine &e) {
  ApplyVolumesOver(e, 0);
}

// No earlier volumes are kept: SystemScreen must have left SS_PANIC by now, or MapVolume answers 0
// again.
void RestoreVolumes(Engine &e) {
  ApplyVolumes(e);
}

}  // namespace hotaru
