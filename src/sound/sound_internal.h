#pragma once
// What the sound subsystem's files share among themselves.

namespace hotaru {

struct Engine;

// The music level after the running fade of an Ogg track, 0-255.
int BgmLevel(const Engine &e);
// Every channel's volume again, reached over rampMs.
void ApplyVolumesOver(Engine &e, int rampMs);
// Stops the music of either kind at once; CurrentBgm stays.
void StopMusic(Engine &e);
// Steps the looped effects' fades by one frame.
void StepLoopFades(Engine &e);

}  // namespace hotaru
