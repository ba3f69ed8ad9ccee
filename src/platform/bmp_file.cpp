/*
 * Decodes an uncompressed BMP held in memory into an opaque 32-bit image, top row first. The
 * headers are checked first, then that the file holds every row, and only then is the image made
 * and filled. Input that fails a check gives nullopt, and the pixel loop relies on those checks
 * for its reads.
 */
#include "platform/bmp_file.h"

#include <array>
#include <climits>
#include <cstdlib>

namespace hotaru {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kMinInfoHeaderSize = 40;
constexpr uint32_t kUncompressed = 0;
constexpr uint32_t kBitFields = 3;  // 32-bit files that name their masks; read as BGRX

// The top byte is widened before its shift; as an int, a value from 128 on would reach the sign
// bit. Callers check the range.
uint32_t Le32(std::span<const uint8_t> b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t Le16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

}  // namespace

std::optional<Image> DecodeBmp(std::span<const uint8_t> bytes) {
  if (bytes.size() < kFileHeaderSize + kMinInfoHeaderSize || bytes[0] != 'B' || bytes[1] != 'M')
    return std::nullopt;
  const uint32_t dataOffset = Le32(bytes, 10);
  const uint32_t infoSize = Le32(bytes, 14);
  const int32_t width = static_cast<int32_t>(Le32(bytes, 18));
  const int32_t signedHeight = static_cast<int32_t>(Le32(bytes, 22));
  const uint16_t bits = Le16(bytes, 28);
  const uint32_t compression = Le32(bytes, 30);
  uint32_t colours = Le32(bytes, 46);
  if (infoSize < kMinInfoHeaderSize || kFileHeaderSize + infoSize > bytes.size())
    return std::nullopt;
  // INT32_MIN has no positive counterpart for abs to return.
  if (signedHeight == INT32_MIN || width <= 0 || signedHeight == 0) return std::nullopt;
  const bool topDown = signedHeight < 0;
  const int height = std::abs(signedHeight);
  const bool uncompressed =
      compression == kUncompressed || (compression == kBitFields && bits == 32);
  if (!uncompressed || (bits != 8 && bits != 24 && bits != 32)) return std::nullopt;

  // The file must hold every row before anything is allocated for them.
  const size_t rowBytes = (static_cast<size_t>(width) * bits / 8 + 3) & ~size_t{3};
  // Rows are padded to 4 bytes: 3 pixels of 24 bits take 9, stored as 12. Dividing the space left
  // by the height avoids a product that could overflow.
  if (dataOffset > bytes.size() ||
      rowBytes > (bytes.size() - dataOffset) / static_cast<size_t>(height))
    return std::nullopt;
  Image image = Image::Make32(width, height, false);
  if (image.Empty()) return std::nullopt;
  std::array<uint32_t, 256> palette{};
  if (bits == 8) {
    // Entries past the file's count stay zero, so a pixel that names one comes out black.
    if (colours == 0 || colours > 256) colours = 256;
    const size_t at = kFileHeaderSize + infoSize;
    if (at + size_t{colours} * 4 > bytes.size()) return std::nullopt;
    for (uint32_t i = 0; i < colours; ++i)
      palette[i] = Le32(bytes, at + size_t{i} * 4) | 0xFF000000u;
  }
  for (int y = 0; y < height; ++y) {
    // A positive height means the bottom row is stored first: with height 3, output row 0 reads
    // file row 2.
    const size_t row = dataOffset + rowBytes * static_cast<size_t>(topDown ? y : height - 1 - y);
    uint8_t *out = image.pixels.data() + static_cast<size_t>(y) * image.Pitch();
    for (int x = 0; x < width; ++x, out += 4) {
      uint32_t bgra;
      if (bits == 8) {
        bgra = palette[bytes[row + static_cast<size_t>(x)]];
      } else {
        const size_t at = row + static_cast<size_t>(x) * (bits / 8);
        bgra = bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | 0xFF000000u;
      }
      out[0] = static_cast<uint8_t>(bgra);
      out[1] = static_cast<uint8_t>(bgra >> 8);
      out[2] = static_cast<uint8_t>(bgra >> 16);
      out[3] = 0xFF;
    }
  }
  return image;
}

}  // namespace hotaru
