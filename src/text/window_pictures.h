#pragma once
// The pictures the message window and the backlog keep: loading them by name, their graphs,
// and the choice picture built from border parts when the game has none.

#include <string_view>

#include "text/window_state.h"

namespace hotaru {

struct Engine;

// Deletes the picture's soft image and graph.
void FreeScreenPicture(Engine &e, WindowPicture &picture);
// Replaces the picture with the named one and its graph; false (and no picture) when the
// name is not found.
bool LoadWindowPicture(Engine &e, WindowPicture &picture, std::string_view name);
// Replaces the picture with a new transparent soft image of the size (no graph); false
// when the size is not one an image can have.
bool MakeBlankPicture(Engine &e, WindowPicture &picture, int width, int height);
// A new graph of the picture's soft image, in place of the old one.
void RemakeGraph(Engine &e, WindowPicture &picture);

// The 500 x 40 choice picture made of a 3 x 3 grid of border parts: corners, edges and an
// inside tiled from the parts picture's 16 x 16 block at (8, 8). Without parts (-1) a
// 48 x 48 grey is used. Answers a new soft image.
int BuildDefaultChoicePicture(Engine &e, int parts);

}  // namespace hotaru
