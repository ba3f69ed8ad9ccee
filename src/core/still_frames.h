#pragma once
// Frames that would look as the one shown: a window keeps its picture instead of composing
// it again, and the frame loop sleeps until an event or the next moment something is due.
// Headless runs compose every frame unless asked (the tests compare both ways).

namespace hotaru {

struct Engine;

// Whether composing now changes nothing but the click-wait mark's blink: no fade, shake,
// transition, zoom, movie, growing button or text that moves on by itself. A frame after a
// settled one draws what that one drew unless its logic or the mark changed something.
bool ScreenSettled(const Engine &e);
// Whether a frame's logic, given no input, changes nothing that is drawn: a click wait with
// nothing appearing, or a timed wait counting down.
bool LogicQuiet(const Engine &e);
// Whether the player gave no input since the last frame: no event read, nothing held down.
// Remembers the events read so far.
bool TakeNoInput(Engine &e);

// The frame's composition when it may keep the last picture: composes unless the frame
// before was settled, this frame's logic was quiet without input and the screen is settled.
void ComposeOrKeepFrame(Engine &e, bool quietWithoutInput);

// Whole frames after this one that would change nothing at all (no logic, no picture, no
// sound work due); 0 when the next frame must run.
int FramesToSleep(const Engine &e);
// Sleeps through at most FramesToSleep frames, woken early by any window event, and then
// does for each frame slept what those frames would have done (the mark's blink).
void SleepThroughStillFrames(Engine &e);

}  // namespace hotaru
