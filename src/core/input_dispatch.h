#pragma once
// Input dispatch: once per frame, before any game logic, each input event goes to the
// owner of the current mode.

namespace hotaru {

struct Engine;

// 1 when an event was handled this frame (the frame's logic is then skipped).
int DispatchInput(Engine &e);

bool MousePress(Engine &e, int buttons);
bool MouseRelease(Engine &e, int buttons);
void MouseMove(Engine &e);
bool WheelTurned(Engine &e, int delta);
bool KeyDown(Engine &e, int code);
bool KeyUp(Engine &e, int code);

}  // namespace hotaru
