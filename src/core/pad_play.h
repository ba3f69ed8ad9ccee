#pragma once
// The gamepad's part of input dispatch: its hops move the pointer from hot spot to hot spot,
// and its menu button runs the system's right-click action. Its other buttons reach the
// engine as the clicks and keys they stand for (platform/pad_input.h).

namespace hotaru {

struct Engine;

// A hop due this frame puts the pointer on the centre of the next hot spot that way; a
// window then shows the mouse there.
void HopPointer(Engine &e);
// The same hop in a direction (PadDirection bits) asked for otherwise, by a screen's keys.
void HopPointerToward(Engine &e, int direction);
// The menu button went down: the system's right-click action of the player's setting (the
// pop-up menu by default, which a second press closes), wherever a right click reaches it;
// elsewhere nothing. true when it was handled.
bool PadMenu(Engine &e);
// Says with --trace what was wrong with registry.ini's [gamepad] section.
void TracePadMapping(Engine &e);

}  // namespace hotaru
