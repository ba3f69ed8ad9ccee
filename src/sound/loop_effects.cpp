// The eight looped effects (ambience): started, faded in and out, cross-faded between
// channels 0 and 1, stopped. Levels are 16.16 fixed point; the frame steps the fades.

#include <algorithm>
#include <string>

#include "base/engine.h"
#include "script/script_messages.h"
#include "sound/clips.h"
#include "sound/sound.h"
#include "sound/sound_internal.h"
#include "sound/sound_state.h"

namespace hotaru {
namespace {

constexpr int kDefaultFadeMs = 2000;

bool ValidChannel(int channel) {
  return channel >= 0 && channel < kLoopChannels;  // script bytes may name any other
}

// Checks both the speaker's switch and the one for looped effects as a whole.
bool LoopsAllowed(const Engine &e, std::string_view name) {
  return !MutedBySpeaker(e, name) && e.vars.G[PS_LOOP_SE_OFF] == 0;
}

// A time of 0 means the default and a negative one no fade at all. With a divisor of 16, the
// default gives 2000 / 16 = 125 frames.
int FadeFrames(const Engine &e, int timeMs) {
  const int t = timeMs == 0 ? kDefaultFadeMs : std::max(timeMs, 0);
  return t / RefreshDivisor(e);
}

// Clearing the delta along with the handle keeps StepLoopFades from working on an empty channel.
void EmptyChannel(Engine &e, size_t c, int rampMs) {
  SoundState &s = e.sound;
  DeleteClip(e, s.loops[c], rampMs);
  s.loopLevel[c] = 0;
  s.loopDelta[c] = 0;
}

// A clip loaded into channel c rises from silence over the fade time.
void FadeInto(Engine &e, size_t c, int handle, int timeMs, std::string_view name) {
  SoundState &s = e.sound;
  const int frames = FadeFrames(e, timeMs);
  s.loops[c] = handle;
  s.loopLevel[c] = 0;
  // With no frames to spread it over, the whole rise happens in the next step.
  s.loopDelta[c] = frames > 0 ? kFullLevel / frames : kFullLevel;
  // Starts silent; the frame's StepLoopFades and ApplyVolumes then make it audible.
  e.platform.audio.SetSoundVolume(handle, 0);
  e.platform.audio.PlaySound(handle, true);
  s.LastLoopSeName = std::string(name);
}

void FadeOutChannel(Engine &e, size_t c, int timeMs, bool single) {
  SoundState &s = e.sound;
  if (s.loops[c] < 0) {
    s.loopLevel[c] = 0;
    s.loopDelta[c] = 0;
    if (single) s.loops[c] = -1;
    return;
  }
  const int frames = FadeFrames(e, timeMs);
  // Falls from the present level, not from full: level 40000 over 125 frames steps by -320, and a
  // fade-in cut short turns round where it stands.
  s.loopDelta[c] = frames > 0 ? -(s.loopLevel[c] / frames) : 0;
  // Too short a fade, or too low a level to fall in steps: silent at once, and the channel
  // stays open until it is stopped or used again.
  if (s.loopDelta[c] == 0) s.loopLevel[c] = 0;
}

int LoadLoop(Engine &e, std::string_view name) {
  const int handle = LoadEffectClip(e, name);
  if (handle < 0) ReportMissingClip(e, script_message::kMissingEffectHead, name);
  return handle;
}

}  // namespace

void StartLoopSe(Engine &e, std::string_view name, int channel) {
  SoundState &s = e.sound;
  if (!ValidChannel(channel) || !LoopsAllowed(e, name)) return;
  if (name.empty()) {
    // An empty name stops the channel, and for channel 0 that means all of them. The switch is
    // tested earlier, so with looped effects off this is not reached.
    StopLoopSe(e, channel);
    return;
  }
  if (RefuseClipName(e, name)) return;
  const size_t c = static_cast<size_t>(channel);
  // The old loop goes before the new one loads, so a missing clip leaves the channel empty.
  EmptyChannel(e, c, kLoopStopRampMs);
  const int handle = LoadLoop(e, name);
  if (handle < 0) return;
  s.loops[c] = handle;
  s.loopLevel[c] = kFullLevel;
  const int level = std::clamp(e.vars.G[PS_LOOP_SE_VOLUME], 0, 255);
  // Sets the full starting volume here instead of waiting for the frame. Factor 128 at level 100
  // gives 50 before mapping.
  e.platform.audio.SetSoundVolume(handle, MapVolume(e, SpeakerFactor(e, name) * level / 256));
  e.platform.audio.PlaySound(handle, true);
  s.LastLoopSeName = std::string(name);
}

void FadeInLoopSe(Engine &e, std::string_view name, int timeMs, int channel) {
  // Unlike StartLoopSe, an empty name changes nothing here.
  if (!ValidChannel(channel) || !LoopsAllowed(e, name) || name.empty()) return;
  if (RefuseClipName(e, name)) return;
  const size_t c = static_cast<size_t>(channel);
  EmptyChannel(e, c, kLoopStopRampMs);
  const int handle = LoadLoop(e, name);
  if (handle >= 0) FadeInto(e, c, handle, timeMs, name);
}

void FadeOutLoopSe(Engine &e, int channel, int timeMs) {
  if (!ValidChannel(channel)) return;
  // Channel 0 stands for every channel, here as in StopLoopSe.
  if (channel != 0) {
    FadeOutChannel(e, static_cast<size_t>(channel), timeMs, true);
    return;
  }
  for (size_t c = 0; c < kLoopChannels; ++c) FadeOutChannel(e, c, timeMs, false);
}

void CrossFadeLoopSe(Engine &e, std::string_view name, int timeMs) {
  SoundState &s = e.sound;
  if (!LoopsAllowed(e, name) || name.empty()) return;
  if (RefuseClipName(e, name)) return;
  // Loaded before either channel is touched, so the old loop plays on when the new clip is
  // missing.
  const int handle = LoadLoop(e, name);
  if (handle < 0) return;
  const size_t from = static_cast<size_t>(s.crossFadeChannel);
  if (s.loops[from] >= 0) FadeOutChannel(e, from, timeMs, true);
  // Flips between 0 and 1. The next cross-fade then fades out the channel filled now.
  s.crossFadeChannel = 1 - s.crossFadeChannel;
  const size_t to = static_cast<size_t>(s.crossFadeChannel);
  // The channel may still hold the tail of an earlier cross-fade, which has to make way.
  EmptyChannel(e, to, kCutRampMs);
  FadeInto(e, to, handle, timeMs, name);
}

void StopLoopSe(Engine &e, int channel) {
  if (!ValidChannel(channel)) return;
  if (channel != 0) {
    EmptyChannel(e, static_cast<size_t>(channel), kLoopStopRampMs);
  } else {
    for (size_t c = 0; c < kLoopChannels; ++c) EmptyChannel(e, c, kLoopStopRampMs);
  }
  // The name is forgotten even when a single channel was stopped and others still play.
  e.sound.LastLoopSeName.clear();
}

void StepLoopFades(Engine &e) {
  SoundState &s = e.sound;
  for (size_t c = 0; c < kLoopChannels; ++c) {
    // A delta of 0 means a steady or empty channel, so only running fades cost anything.
    if (s.loopDelta[c] == 0) continue;
    s.loopLevel[c] += s.loopDelta[c];
    if (s.loopDelta[c] < 0 && s.loopLevel[c] < 1) {
      // A finished fade-out frees the clip, as a loop would otherwise go on playing unheard.
      EmptyChannel(e, c, kCutRampMs);
    } else if (s.loopDelta[c] > 0 && s.loopLevel[c] > 0xFFFF) {
      // Division rounds the step down, so the last step may pass the top; the level is set to
      // exactly full and the fade ends.
      s.loopLevel[c] = kFullLevel;
      s.loopDelta[c] = 0;
    }
  }
}

}  // namespace hotaru
