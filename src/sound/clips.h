#pragma once
// Finding and loading the clips the channels play: voices (append archives, then the voice
// folders), effects (the effect folders), and the switches that keep a name from playing.

#include <string_view>

namespace hotaru {

struct Engine;

// A switched-off speaker's key occurs in the name (byte-wise), so it is not heard.
bool MutedBySpeaker(const Engine &e, std::string_view name);
// The voice volume of the first speaker whose key occurs in the name, in 256ths.
int SpeakerFactor(const Engine &e, std::string_view name);
// A name that reaches outside its folder ("/", "\" or "..") is reported and refused.
bool RefuseClipName(Engine &e, std::string_view name);

// A platform sound handle of the clip, -1 when none of the places has it or there is no
// sound output.
int LoadVoiceClip(Engine &e, std::string_view name);
int LoadEffectClip(Engine &e, std::string_view name);
// Reports the missing clip: "CV: " or "SE: " + name + " がない".
void ReportMissingClip(Engine &e, const char *head, std::string_view name);

// Deletes a platform sound, ramping what still sounds to silence over rampMs; -1 after.
void DeleteClip(Engine &e, int &handle, int rampMs);

// Cutting a sound off in one sample clicks; this short ramp does not.
inline constexpr int kCutRampMs = 1;
// What the stepped fade of a stopped looped effect lasts.
inline constexpr int kLoopStopRampMs = 33;

}  // namespace hotaru
