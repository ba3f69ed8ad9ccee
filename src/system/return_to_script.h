#pragma once
// The shared way back from any screen or special mode to the script.

namespace hotaru {

struct Engine;

// Closes every system screen and special mode and returns to the script.
void ReturnToScript(Engine &e);

}  // namespace hotaru
