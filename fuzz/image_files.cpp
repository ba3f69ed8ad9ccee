// DecodeJpeg and DecodePng on arbitrary bytes: refused or a whole picture, never a crash,
// and a JPEG always opaque.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz_limits.h"
#include "platform/png_file.h"
#include "resources/picture_codec.h"

using namespace hotaru;

namespace {

uint32_t ReadBE16(const uint8_t *p) {
  return (uint32_t{p[0]} << 8) | p[1];
}
uint32_t ReadBE32(const uint8_t *p) {
  return (ReadBE16(p) << 16) | ReadBE16(p + 2);
}

// Whether some frame header the JPEG might hold (any FF Cn marker but DHT, JPG and DAC)
// declares more pixels than a fuzzing run should allocate.
bool JpegTooLarge(std::span<const uint8_t> in) {
  for (size_t i = 0; i + 9 <= in.size(); ++i) {
    if (in[i] != 0xFF || (in[i + 1] & 0xF0) != 0xC0) continue;
    uint8_t m = in[i + 1];
    if (m == 0xC4 || m == 0xC8 || m == 0xCC) continue;
    size_t h = ReadBE16(&in[i + 5]);
    size_t w = ReadBE16(&in[i + 7]);
    if (w * h > fuzz::kMaxPixels) return true;
  }
  return false;
}

bool PngTooLarge(std::span<const uint8_t> in) {
  if (in.size() < 24) return false;
  size_t w = ReadBE32(&in[16]);
  size_t h = ReadBE32(&in[20]);
  return w * h > fuzz::kMaxPixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::span<const uint8_t> in(data, size);
  if (!JpegTooLarge(in)) {
    if (std::optional<Image> jpeg = DecodeJpeg(in)) {
      if (jpeg->pixels.size() != size_t(jpeg->width) * jpeg->height * 4) std::abort();
      for (size_t i = 3; i < jpeg->pixels.size(); i += 4)
        if (jpeg->pixels[i] != 255) std::abort();
    }
  }
  if (!PngTooLarge(in)) {
    if (std::optional<Image> png = DecodePng(in))
      if (png->pixels.size() != size_t(png->width) * png->height * 4) std::abort();
  }
  return 0;
}
