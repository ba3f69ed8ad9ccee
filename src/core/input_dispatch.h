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

// What the system screens that leave the game below them hand on to the game mode: a press
// (not while the click lock holds), the pointer's moves after the menu bar's hover, the wheel.
bool PressInGameMode(Engine &e, int buttons);
void HoverOverGame(Engine &e);
bool WheelInGameMode(Engine &e, int delta);
// A press or Space on the hidden window shows it again.
void ShowHiddenWindow(Engine &e);

}  // namespace hotaru
