#include "graphics/picture_loading.h"

#include <optional>
#include <string>

#include "base/engine.h"
#include "graphics/picture_names.h"
#include "resources/archives.h"
#include "resources/picture_codec.h"
#include "resources/text_utils.h"

namespace hotaru {

int LoadPicture(Engine &e, std::string_view name) {
  std::optional<PictureEntry> entry = ReadPictureEntry(e, UpperAscii(name));
  if (!entry) return -1;
  std::optional<Image> image = entry->jpeg ? DecodeJpeg(entry->bytes) : DecodePicture(entry->bytes);
  return image ? e.platform.softImages.Adopt(std::move(*image)) : -1;
}

bool PictureExists(Engine &e, std::string_view name) {
  if (name.empty()) return false;
  std::string upper = UpperAscii(name);
  if (upper[0] == '#') return GraEntryExists(e, upper);
  if (upper.size() == 4 && upper[0] == 'S') return true;  // a solid colour
  return HasPictureEntry(e, upper);
}

}  // namespace hotaru
