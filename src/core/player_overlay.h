#pragma once
// What the player's own keys show over the finished frame: the development overlay (F3), a
// panel of the script's place, the mode variables, the frame time and the picture cache,
// and the notice of a saved screenshot (F12); and for a game maker, the errors of a watched
// script source that does not compile. Both are drawn only for the present and taken
// away again, so the back buffer that transitions capture, and the game's layers and save
// thumbnails, hold the game alone.

#include <cstdint>

namespace hotaru {

struct Engine;

// How long the notice of a saved screenshot stays.
inline constexpr int64_t kScreenshotNoticeMs = 2000;

// Whether the overlay, a notice or a watched source's errors show: frames are then composed every
// time, never kept.
bool PlayerToolsShown(const Engine &e);

// Presents the composed back buffer. A screenshot asked for is taken from it first; then
// the overlay and the notice are drawn over it, presented (screenshots of --screenshot see
// them) and the pixels under them put back.
void PresentFrame(Engine &e, bool kept);

}  // namespace hotaru
