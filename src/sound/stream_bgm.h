#pragma once
// Streamed music: a WADY track of the music archive played through a stream buffer of the
// mixer, a second decoded at a time ahead of the play cursor, looping from the track's loop
// point.

#include <cstdint>
#include <string>

namespace hotaru {

struct Engine;

// Starts the entry of size bytes at offset of the archive at path (native). Nothing starts
// when it is not a WADY track that can be played; a damaged header is traced.
void StartStreamBgm(Engine &e, const std::string &path, uint64_t offset, uint64_t size);
void StopStreamBgm(Engine &e);
bool StreamBgmActive(const Engine &e);
// The track's volume from the master and music levels, the running fade, focus and the
// panic picture.
void SetStreamBgmVolume(Engine &e);
// The track fades out over about 1000 / step frames, then stops.
void StartStreamBgmFade(Engine &e, int step);
// Each frame: the fade, and the segments the play cursor has left decoded again.
void RefillStreamBgm(Engine &e);
// Frames until RefillStreamBgm next has work: every frame while the track starts or fades,
// else kSoundPollFrames (a segment is a second long, so a refill that much late is still
// well ahead of the play cursor).
int StreamBgmFramesUntilDue(const Engine &e);
// How often a sleeping frame loop wakes for sound that is not fading: a refill or an ended
// one-shot clip is then noticed within a quarter second.
inline constexpr int kSoundPollFrames = 15;

}  // namespace hotaru
