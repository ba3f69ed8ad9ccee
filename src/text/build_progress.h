#pragma once
// The progress bar shown while a glyph set is being built, the slow part of a first start.

namespace hotaru {

struct Engine;

// Draws the bar for `done` of `total` records over the middle of the back buffer and
// presents it.
void ShowBuildProgress(Engine &e, int done, int total);

}  // namespace hotaru
