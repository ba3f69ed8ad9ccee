#pragma once
// The blocking notice of start-up failures, drawn in the game window.

#include <string_view>

namespace hotaru {

struct Engine;

// Shows a Shift-JIS message (lines separated by "\n", at most five) and waits for a key,
// a click or the window being closed. Headless, it is drawn and presented, and waits only
// while replayed input is still to come.
void ShowNotice(Engine &e, std::string_view text);

}  // namespace hotaru
