#pragma once
// Sound: music, voices, effects, looped effects and system sounds.

#include <cstdint>
#include <string>
#include <string_view>

namespace hotaru {

struct Engine;

// Start-up: volume defaults, the game's sliders, the sound output. False when there is no
// output; the game then plays silently.
bool InitSound(Engine &e);
void SoundFrame(Engine &e);  // focus, fades, volumes, one-shot ends and streamed music
// Frames until the frame's sound work next matters, given no input: 1 while anything fades,
// a few while streamed music plays (its ring is refilled as the play cursor moves on) or a
// one-shot clip may end, else kSoundNeverDue.
int SoundFramesUntilDue(const Engine &e);
inline constexpr int kSoundNeverDue = 1 << 20;
// A level 0-255 as the library volume every handle gets: the master volume and the volume
// curve, and 0 while the window is inactive or the panic picture shows.
int MapVolume(const Engine &e, int level);
void StopVoice(Engine &e);
bool IsVoicePlaying(Engine &e);
bool IsSePlaying(Engine &e);
// Stops the voice, the effect channel, the music and every looped effect.
void StopAllSound(Engine &e);
void RestoreVolumes(Engine &e);  // after the panic picture muted everything
// Every channel takes its volume again; while the panic picture shows that mutes them.
void ApplyVolumes(Engine &e);
// The system sound "SSE%02d" of n (clicks and screens opening and closing).
void PlaySystemSe(Engine &e, int n);
// Streams a music track stored in an archive at offset (size bytes).
void StreamArchivedMusic(Engine &e, const std::string &path, uint32_t offset, uint32_t size);
// The streamed track stops where it is and goes on from there (the music viewer's buttons).
void PauseStreamBgm(Engine &e);
void ResumeStreamBgm(Engine &e);
// 0 when the music archive holds "M%02d" of the track and it was asked to stream; 1 otherwise.
int PlayArchivedMusic(Engine &e, int track);

void PlayVoice(Engine &e, std::string_view name);
void PlaySe(Engine &e, std::string_view name);
void StopSe(Engine &e);
void FadeStopSe(Engine &e);
// Music track n (0 stops it); a fade-out by `step` per frame.
void PlayBgm(Engine &e, int track);
void FadeOutBgm(Engine &e, int step);
// Looped effects on channels 0-7; for the stops and fade-outs channel 0 means every one.
void StartLoopSe(Engine &e, std::string_view name, int channel);
void StopLoopSe(Engine &e, int channel);
void FadeInLoopSe(Engine &e, std::string_view name, int timeMs, int channel);
void FadeOutLoopSe(Engine &e, int channel, int timeMs);
void CrossFadeLoopSe(Engine &e, std::string_view name, int timeMs);
void PlayMultiSe(Engine &e, std::string_view name);  // one of several overlapping effects
// Frees the one-shot slots whose clips ended; true while any still plays.
bool PollMultiSe(Engine &e);

// What a saved game keeps of the sound: the track that should be playing (0 none) and the
// looped effect last started ("" after a stop).
int CurrentBgm(const Engine &e);
std::string LastLoopSeName(const Engine &e);

}  // namespace hotaru
