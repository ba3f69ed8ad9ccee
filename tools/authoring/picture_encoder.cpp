/*
 * Turns an image into a packed picture entry. The pixel bytes are tried in four ways, with and
 * without the channel delta and with and without run packing, each finished by PackLz, and the
 * smallest result is kept. The flags in the header tell which steps were used, so a reader undoes
 * the LZ packing first, then the runs, then the delta.
 */
#include "authoring/picture_encoder.h"

#include <algorithm>
#include <cstring>

#include "base/bytes.h"
#include "resources/picture_codec.h"

namespace hotaru {

namespace {

// A run's count less one takes 13 bits, five in the first byte and eight in the second.
constexpr size_t kMaxRunCount = 8192;
// A copy item's length less one takes seven bits; the top bit stays clear, which tells it from a
// run.
constexpr size_t kMaxCopyItem = 128;

void FlushCopies(std::vector<uint8_t> &out, const uint8_t *p, size_t n) {
  // 300 bytes become items of 128, 128 and 44, with the first bytes 127, 127 and 43. A length of
  // zero writes nothing.
  while (n > 0) {
    size_t k = std::min(n, kMaxCopyItem);
    out.push_back(static_cast<uint8_t>(k - 1));
    out.insert(out.end(), p, p + k);
    p += k;
    n -= k;
  }
}

// The 32-bit pixels of image, alpha forced to 255 where it carries no meaning (paletted
// images and plain 32-bit ones).
std::vector<uint8_t> PixelBytes(const Image &image) {
  std::vector<uint8_t> pixels(static_cast<size_t>(image.width) * image.height * 4);
  uint8_t *out = pixels.data();
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x, out += 4) {
      uint32_t argb = image.Pixel(x, y);
      if (!image.hasAlpha) argb |= 0xFF000000u;
      // Low byte first gives blue, green, red, alpha, so the same channel comes back every four
      // bytes, as ApplyChannelDelta needs.
      WriteLE32(out, argb);
    }
  }
  return pixels;
}

std::vector<uint8_t> MakeEntry(const Image &image, uint8_t flags, uint32_t runLength,
                               const std::vector<uint8_t> &lz) {
  // The vector starts out as zeros, so the first two bytes stay 0.
  std::vector<uint8_t> entry(kPictureHeaderSize + lz.size());
  entry[2] = flags;
  entry[3] = 4;
  WriteLE32(entry.data() + 4, static_cast<uint32_t>(lz.size()));
  WriteLE32(entry.data() + 8, runLength);
  WriteLE16(entry.data() + 12, static_cast<uint32_t>(image.width));
  WriteLE16(entry.data() + 14, static_cast<uint32_t>(image.height));
  std::copy(lz.begin(), lz.end(), entry.begin() + kPictureHeaderSize);
  return entry;
}

}  // namespace

std::vector<uint8_t> PackRuns(std::span<const uint8_t> data) {
  std::vector<uint8_t> out;
  out.reserve(data.size() / 2 + 16);
  const uint8_t *p = data.data();
  size_t n = data.size();
  size_t copyStart = 0;
  size_t pos = 0;
  while (pos < n) {
    // The unit (1-4 bytes) whose repetition here saves the most over copying the bytes.
    size_t bestUnit = 0;
    size_t bestCount = 0;
    long bestGain = 1;  // a run must save at least two bytes to be worth an item
    for (size_t unit = 1; unit <= 4; ++unit) {
      size_t count = 1;
      // A repetition counts only when it lies wholly inside the data.
      while (count < kMaxRunCount && pos + (count + 1) * unit <= n &&
             std::memcmp(p + pos, p + pos + count * unit, unit) == 0)
        ++count;
      // A run costs two bytes plus its unit. Four equal bytes gain 4 - 3 = 1 and are left to be
      // copied; five gain 2 and become a run.
      long gain = static_cast<long>(count * unit) - static_cast<long>(2 + unit);
      // On equal gain the shorter unit stays.
      if (count > 1 && gain > bestGain) {
        bestGain = gain;
        bestUnit = unit;
        bestCount = count;
      }
    }
    if (bestUnit == 0) {
      // The byte joins the stretch waiting since copyStart, which is written before the next run
      // or at the end.
      ++pos;
      continue;
    }
    FlushCopies(out, p + copyStart, pos - copyStart);
    // A unit of 4 repeated 300 times gives 0x80 | 0x60 | 1 = 0xE1, then 299 & 0xFF = 0x2B, then
    // the unit itself.
    out.push_back(static_cast<uint8_t>(0x80 | ((bestUnit - 1) << 5) | ((bestCount - 1) >> 8)));
    out.push_back(static_cast<uint8_t>((bestCount - 1) & 0xFF));
    out.insert(out.end(), p + pos, p + pos + bestUnit);
    pos += bestCount * bestUnit;
    copyStart = pos;
  }
  FlushCopies(out, p + copyStart, n - copyStart);
  return out;
}

// The first pixel stays as it is, and each later byte becomes the difference to the same channel
// one pixel before, across row ends too. Differences wrap: 3 - 5 is stored as 254.
void ApplyChannelDelta(std::span<uint8_t> pixels) {
  // Backwards, so that each byte still sees the original of its predecessor.
  for (size_t i = pixels.size(); i-- > 4;)
    pixels[i] = static_cast<uint8_t>(pixels[i] - pixels[i - 4]);
}

std::vector<uint8_t> EncodePicture(const Image &image) {
  // An empty result tells the caller that the image cannot be stored.
  if (image.Empty() || !ValidImageSize(image.width, image.height)) return {};
  std::vector<uint8_t> plain = PixelBytes(image);
  std::vector<uint8_t> delta = plain;
  ApplyChannelDelta(delta);

  std::vector<uint8_t> best;
  for (bool withDelta : {false, true}) {
    const std::vector<uint8_t> &pixels = withDelta ? delta : plain;
    for (bool withRuns : {false, true}) {
      uint8_t flags = (withDelta ? kPictureFlagDelta : 0) | (withRuns ? kPictureFlagRuns : 0);
      std::vector<uint8_t> entry;
      if (withRuns) {
        std::vector<uint8_t> runs = PackRuns(pixels);
        // The header keeps the length of the run-packed bytes, the size after the LZ step is
        // undone; without runs it is 0.
        entry = MakeEntry(image, flags, static_cast<uint32_t>(runs.size()), PackLz(runs));
      } else {
        entry = MakeEntry(image, flags, 0, PackLz(pixels));
      }
      // Only a strictly smaller entry replaces the best, so on a tie the earlier try wins.
      if (best.empty() || entry.size() < best.size()) best = std::move(entry);
    }
  }
  return best;
}

}  // namespace hotaru
