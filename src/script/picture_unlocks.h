#pragma once
// The pictures the player has seen, kept like the read marks: one bit for each picture of
// the viewer's index, set whenever a picture is shown, so the gallery can offer it.

#include <string_view>

namespace hotaru {

struct Engine;

// Reads the viewer's index of pictures ("_view") once at start-up.
void LoadViewerIndex(Engine &e);
// A picture the player has now seen becomes viewable in the gallery (also GRA_ENTRY).
void UnlockPicture(Engine &e, std::string_view name);

}  // namespace hotaru
