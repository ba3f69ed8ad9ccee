// The one-shot channels: the voice, the effect, the system sound and the eight MULTI slots.

#include <cstdio>

#include "base/engine.h"
#include "script/script_messages.h"
#include "sound/clips.h"
#include "sound/sound.h"
#include "sound/sound_state.h"

namespace hotaru {
namespace {

// A handle of -1 stands for an empty channel and does not reach the mixer.
bool Playing(Engine &e, int handle) {
  return handle >= 0 && e.platform.audio.SoundPlaying(handle) == 1;
}

// The volume is set before playing, so the clip's first samples already have it.
void Start(Engine &e, int handle, int volume255) {
  e.platform.audio.SetSoundVolume(handle, volume255);
  e.platform.audio.PlaySound(handle, false);
}

int Level(const Engine &e, int index) {
  const int v = e.vars.G[static_cast<size_t>(index)];
  return v < 0 ? 0 : v > 255 ? 255 : v;
}

}  // namespace

// A muted or refused name returns before the old clip is touched. From the delete on, the old
// voice is gone: an empty name therefore just stops it, and a missing clip leaves the channel
// empty.
void PlayVoice(Engine &e, std::string_view name) {
  SoundState &s = e.sound;
  // A switched-off voice leaves the one playing alone.
  if (MutedBySpeaker(e, name) || e.vars.G[PS_VOICE_OFF] != 0) return;
  if (RefuseClipName(e, name)) return;
  const int factor = SpeakerFactor(e, name);
  DeleteClip(e, s.voice, kCutRampMs);
  if (name.empty()) return;
  int handle = -1;
  // With changed names the clip with an added "X" is tried first; without one the plain name is
  // used.
  if (GameState(e, S_NAMES_CHANGED) != 0) handle = LoadVoiceClip(e, std::string(name) + "X");
  if (handle < 0) handle = LoadVoiceClip(e, name);
  if (handle < 0) {
    ReportMissingClip(e, script_message::kMissingVoiceHead, name);
    return;
  }
  s.voice = handle;
  s.voiceFactor = factor;
  // The factor counts in 256ths: factor 128 at level 200 gives 128 * 200 / 256 = 100.
  Start(e, handle, MapVolume(e, factor * Level(e, PS_VOICE_VOLUME) / 256));
}

void StopVoice(Engine &e) {
  DeleteClip(e, e.sound.voice, kCutRampMs);
}

bool IsVoicePlaying(Engine &e) {
  return Playing(e, e.sound.voice);
}

// Follows the same order as PlayVoice, but without a speaker factor or a second name to try.
void PlaySe(Engine &e, std::string_view name) {
  SoundState &s = e.sound;
  if (MutedBySpeaker(e, name) || e.vars.G[PS_SE_OFF] != 0) return;
  if (RefuseClipName(e, name)) return;
  DeleteClip(e, s.se, kCutRampMs);
  if (name.empty()) return;
  const int handle = LoadEffectClip(e, name);
  if (handle < 0) {
    ReportMissingClip(e, script_message::kMissingEffectHead, name);
    return;
  }
  s.se = handle;
  Start(e, handle, MapVolume(e, Level(e, PS_SE_VOLUME)));
}

void StopSe(Engine &e) {
  DeleteClip(e, e.sound.se, kCutRampMs);
}

// The effect fades out over the 33 steps of a looped effect's stop, from where it stands.
void FadeStopSe(Engine &e) {
  DeleteClip(e, e.sound.se, kLoopStopRampMs);
}

bool IsSePlaying(Engine &e) {
  return Playing(e, e.sound.se);
}

void PlaySystemSe(Engine &e, int n) {
  SoundState &s = e.sound;
  if (Playing(e, s.systemSe)) return;  // a click during a click is not heard
  // The clip has ended by now, so no ramp is needed; this only frees the handle before it is
  // overwritten.
  DeleteClip(e, s.systemSe, 0);
  char name[16];
  // Number 3 becomes "SSE03". Even the longest int fits the 16 bytes with its terminator.
  std::snprintf(name, sizeof name, "SSE%02d", n);
  const int handle = LoadEffectClip(e, name);
  if (handle < 0) return;
  s.systemSe = handle;
  Start(e, handle, MapVolume(e, Level(e, PS_SE_VOLUME)));
}

// Looks for the name among the voices first, then the effects. The clip is loaded before a slot is
// chosen, so a missing one costs no playing clip its place.
void PlayMultiSe(Engine &e, std::string_view name) {
  SoundState &s = e.sound;
  if (RefuseClipName(e, name)) return;
  bool asVoice = true;
  int handle = LoadVoiceClip(e, name);
  if (handle < 0) {
    asVoice = false;
    handle = LoadEffectClip(e, name);
  }
  if (handle < 0) {
    ReportMissingClip(e, script_message::kMissingEffectHead, name);
    return;
  }
  // A slot is free at -1. A clip that has ended still holds its slot until PollMultiSe runs.
  size_t slot = 0;
  while (slot < s.multi.size() && s.multi[slot] >= 0) ++slot;
  if (slot == s.multi.size()) {
    slot = 0;  // all busy: the first slot's clip gives way
    DeleteClip(e, s.multi[0], kCutRampMs);
  }
  s.multi[slot] = handle;
  // Remembers where the clip was found, which also decides the volume setting it starts with.
  s.multiIsVoice[slot] = asVoice;
  Start(e, handle, MapVolume(e, Level(e, asVoice ? PS_VOICE_VOLUME : PS_SE_VOLUME)));
}

bool PollMultiSe(Engine &e) {
  bool any = false;
  // Taken by reference, so that DeleteClip's -1 lands in the slot and frees it.
  for (int &handle : e.sound.multi) {
    if (handle < 0) continue;
    if (Playing(e, handle))
      any = true;
    else
      DeleteClip(e, handle, 0);
  }
  return any;
}

}  // namespace hotaru
