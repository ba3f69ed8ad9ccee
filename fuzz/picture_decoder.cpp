// DecodePicture and its stages on arbitrary bytes: every stage must stay inside its buffers,
// and a picture that comes out must have the size its header gives.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "fuzz_limits.h"
#include "resources/picture_codec.h"

using namespace hotaru;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::span<const uint8_t> in(data, size);
  std::optional<PictureHeader> header = ReadPictureHeader(in);
  if (header && static_cast<size_t>(header->width) * header->height > fuzz::kMaxPixels) return 0;

  std::optional<Image> image = DecodePicture(in);
  if (image.has_value() != header.has_value()) std::abort();
  if (image && (image->width != header->width || image->height != header->height ||
                image->pixels.size() != header->PixelBytes()))
    std::abort();

  // The stages alone, with the input as their stream and a small output.
  std::vector<uint8_t> out(size % 4096 + 1);
  if (UnpackLz(in, out) > out.size()) std::abort();
  if (UnpackRuns(in, out) > out.size()) std::abort();
  UndoChannelDelta(out);
  return 0;
}
