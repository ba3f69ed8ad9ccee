/*
 * Turns names into new soft images, answering -1 both when the source is missing and when it
 * cannot be decoded. The decoded image is moved into the platform's soft images, and the handle
 * goes to the caller.
 */
#include "graphics/picture_loading.h"

#include <optional>
#include <string>

#include "base/diagnostics.h"
#include "base/engine.h"
#include "graphics/picture_names.h"
#include "platform/bmp_file.h"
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

// Names with "#" and four-character "S" names are settled before the archives are asked. Nothing
// is decoded, so true does not promise that LoadPicture succeeds.
bool PictureExists(Engine &e, std::string_view name) {
  if (name.empty()) return false;
  std::string upper = UpperAscii(name);
  if (upper[0] == '#') return GraEntryExists(e, upper);
  if (upper.size() == 4 && upper[0] == 'S') return true;  // a solid colour
  return HasPictureEntry(e, upper);
}

int LoadPictureFile(Engine &e, std::string_view fileName) {
  constexpr size_t kLargestBitmap = size_t{64} << 20;
  const std::string name(fileName);
  std::optional<std::vector<uint8_t>> bytes = e.platform.files.ReadAll(name, kLargestBitmap);
  std::optional<Image> image = bytes ? DecodeBmp(*bytes) : std::nullopt;
  // Unread and undecodable files both end here; whether bytes is set tells the trace which it was.
  if (!image) {
    Trace(e, "picture file \"" + name + "\" " +
                 (bytes ? "is not an uncompressed 8-, 24- or 32-bit bitmap" : "not found"));
    return -1;
  }
  return e.platform.softImages.Adopt(std::move(*image));
}

}  // namespace hotaru
