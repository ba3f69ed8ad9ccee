#pragma once
// The panic picture: the game hidden behind a picture of something else, everything muted,
// until the next click.

namespace hotaru {

struct Engine;

// "PANIC.BMP" from the game's folder over everything; nothing happens without one.
void ShowPanicPicture(Engine &e);
void DrawPanicPicture(Engine &e);
// Every graph was dropped: the picture's is made again from its soft image.
void RestorePanicGraph(Engine &e);
// The click that ends it: the game and its sound come back.
void ClosePanicPicture(Engine &e);

}  // namespace hotaru
