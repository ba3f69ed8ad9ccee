#pragma once
// Keys the player uses outside the game, where the game's own key table leaves them free: C
// puts the text of the page on the clipboard, F12 saves a screenshot, F3 shows or hides the
// development overlay. They act in every mode and screen, also under the confirmation panel,
// and never count as handled: the frame's logic runs as if no key had been pressed.

namespace hotaru {

struct Engine;

// Does what the key is for; false when it is not one of them.
bool RunPlayerKey(Engine &e, int code);

}  // namespace hotaru
