#pragma once
// The pictures the player has seen, kept like the read marks: one bit for each picture of
// the viewer's index, set whenever a picture is shown, so the gallery can offer it.

#include <string>
#include <string_view>
#include <vector>

namespace hotaru {

struct Engine;

// Reads the viewer's index of pictures ("_view") once at start-up.
void LoadViewerIndex(Engine &e);
// A picture the player has now seen becomes viewable in the gallery (also GRA_ENTRY).
void UnlockPicture(Engine &e, std::string_view name);
// Whether the named picture was seen; a name outside the index never was.
bool PictureUnlocked(const Engine &e, std::string_view name);
// The bit of a picture in the index (letter case ignored), -1 for a name outside it.
int PictureBit(const Engine &e, std::string_view name);
// The index made from the lines of a compiled "_view": every picture of the picture pages in
// file order, at most as many as the system data has bits.
void IndexViewerPictures(Engine &e, const std::vector<std::string> &pool);

}  // namespace hotaru
