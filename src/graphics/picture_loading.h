#pragma once
// Pictures by name: the archives' entries decoded into new soft images.

#include <string_view>

namespace hotaru {

struct Engine;

// A new soft image of the named picture (JPEG archive, append archives 9-1, picture
// archives 4-0), or -1. The caller owns the handle.
int LoadPicture(Engine &e, std::string_view name);
// Whether a picture of that name can be shown: a definition-set entry ("#..."), a solid
// colour ("S" and three letters) or an archive's picture.
bool PictureExists(Engine &e, std::string_view name);
// A picture file of the working folder (a Windows bitmap) as a new soft image, or -1.
int LoadPictureFile(Engine &e, std::string_view fileName);

}  // namespace hotaru
