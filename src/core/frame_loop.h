#pragma once
// The frame loop and one frame of game logic.

#include <cstdint>

namespace hotaru {

struct Engine;

// Whole 16 ms periods a frame of `elapsedMs` overran: 0 up to 15 ms, and 0 past eight
// periods (a long stall is not caught up: the game would race).
int CatchUpFramesFor(int64_t elapsedMs);

// Repeats frames until a quit is requested, the window is closed or the frame limit is met.
void RunFrameLoop(Engine &e);
// One pass of the loop: logic, window messages, measuring and presenting. false when the
// window was closed (the frame is then not presented) or the frame limit is met.
bool RunOneFrame(Engine &e);
// One frame of game logic: input, sound, the system screen or the game mode, composition.
void RunFrameLogic(Engine &e);
// One frame of a blocking animation: input, sound, composition, present. Answers
// CatchUpFrames; it neither processes window messages nor counts the frame. Lower layers
// reach it as RunModalFrame.
int RunModalFrameNow(Engine &e);
// Whole frames (sound, composition, present) until no effect owns the frame; input is not
// read meanwhile, window messages are, so a closed window ends the wait. Lower layers reach
// it as waitEffects.
void RunEffectFrames(Engine &e);

// Headless frames take no time, so the interpreter's 10 ms budget is a record count there.
inline constexpr int kHeadlessRecordsPerFrame = 10000;

}  // namespace hotaru
