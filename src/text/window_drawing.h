#pragma once
// The parts of the message window's drawing that live beside the state they draw.

namespace hotaru {

struct Engine;

// One frame of the window's fade (the composition draws the window once a frame).
void AdvanceWindowFade(Engine &e);
// The quick buttons with the blend alpha already set; their hover growth advances a frame.
void DrawQuickButtons(Engine &e);

}  // namespace hotaru
