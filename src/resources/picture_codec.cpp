#include "resources/picture_codec.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/bytes.h"

namespace hotaru {

std::optional<PictureHeader> ReadPictureHeader(std::span<const uint8_t> entry) {
  if (entry.size() < kPictureHeaderSize) return std::nullopt;
  const uint8_t *p = entry.data();
  if (p[3] != 4) return std::nullopt;
  PictureHeader h;
  h.flags = p[2];
  h.packedLength = ReadLE32(p + 4);
  h.runLength = (h.flags & kPictureFlagRuns) ? ReadLE32(p + 8) : 0;
  h.width = ReadLE16(p + 12);
  h.height = ReadLE16(p + 14);
  if (!ValidImageSize(h.width, h.height)) return std::nullopt;
  if (h.packedLength > entry.size() - kPictureHeaderSize) return std::nullopt;
  if (h.runLength > 3 * h.PixelBytes()) return std::nullopt;
  return h;
}

// Copies a match of length bytes from distance bytes back. The source may overlap the
// destination (distance < length repeats the last distance bytes), so the copy goes in
// pieces that never overlap: eight bytes at a time when the distance allows, else pieces
// that double with the repeated pattern.
static void CopyMatch(uint8_t *dst, size_t distance, size_t length) {
  const uint8_t *src = dst - distance;
  if (distance >= 8) {
    for (; length >= 8; length -= 8, dst += 8, src += 8) std::memcpy(dst, src, 8);
    for (; length > 0; --length) *dst++ = *src++;
    return;
  }
  if (distance == 1) {
    std::memset(dst, *src, length);
    return;
  }
  while (length > 0) {
    size_t n = std::min(length, static_cast<size_t>(dst - src));
    std::memcpy(dst, src, n);
    dst += n;
    length -= n;
  }
}

size_t UnpackLz(std::span<const uint8_t> in, std::span<uint8_t> out) {
  const uint8_t *ip = in.data();
  const uint8_t *const iend = ip + in.size();
  uint8_t *const obegin = out.data();
  uint8_t *const oend = obegin + out.size();
  uint8_t *op = obegin;
  unsigned control = 0;
  int itemsLeft = 0;
  while (op < oend) {
    if (itemsLeft == 0) {
      if (ip == iend) break;
      control = *ip++;
      itemsLeft = 8;
      // Eight literals in a row, as noisy pictures are made of: one copy.
      if (control == 0 && iend - ip >= 8 && oend - op >= 8) {
        std::memcpy(op, ip, 8);
        op += 8;
        ip += 8;
        itemsLeft = 0;
        continue;
      }
    }
    --itemsLeft;
    bool isCode = control & 0x80;
    control <<= 1;
    if (ip == iend) break;
    if (!isCode) {
      *op++ = *ip++;
      continue;
    }
    unsigned c = *ip++;
    size_t length;
    size_t distance;
    if (c < 0x80 && (c & 3) == 3) {
      size_t n = (c >> 2) + 9;
      size_t avail = static_cast<size_t>(iend - ip);
      size_t copied = std::min({n, avail, static_cast<size_t>(oend - op)});
      std::memcpy(op, ip, copied);
      op += copied;
      if (avail < n) break;
      ip += n;
      continue;
    }
    if (c < 0x80) {
      length = (c & 3) + 2;
      distance = (c >> 2) + 1;
    } else if (c < 0xC0) {
      if (ip == iend) break;
      unsigned d = *ip++;
      length = (d & 15) + 3;
      distance = (c & 0x3F) * 16 + (d >> 4) + 1;
    } else {
      if (iend - ip < 2) break;
      unsigned d = ip[0];
      unsigned e = ip[1];
      ip += 2;
      distance = (c & 0x3F) * 256 + d + 1;
      length = e == 255 ? 4096 : e == 254 ? 1024 : e + 3;
    }
    if (distance > static_cast<size_t>(op - obegin)) break;
    length = std::min(length, static_cast<size_t>(oend - op));
    CopyMatch(op, distance, length);
    op += length;
  }
  return static_cast<size_t>(op - obegin);
}

size_t UnpackRuns(std::span<const uint8_t> in, std::span<uint8_t> out) {
  const uint8_t *ip = in.data();
  const uint8_t *const iend = ip + in.size();
  uint8_t *const obegin = out.data();
  uint8_t *const oend = obegin + out.size();
  uint8_t *op = obegin;
  while (op < oend && ip < iend) {
    unsigned g = *ip++;
    if (g < 0x80) {
      size_t n = g + 1;
      size_t avail = static_cast<size_t>(iend - ip);
      size_t copied = std::min({n, avail, static_cast<size_t>(oend - op)});
      std::memcpy(op, ip, copied);
      op += copied;
      ip += std::min(n, avail);
      continue;
    }
    if (iend - ip < 1) break;
    size_t count = ((g & 0x1F) << 8 | *ip++) + 1;
    size_t unit = ((g >> 5) & 3) + 1;
    if (static_cast<size_t>(iend - ip) < unit) break;
    const uint8_t *value = ip;
    ip += unit;
    // A run that would pass the end keeps the whole units that fit.
    count = std::min(count, static_cast<size_t>(oend - op) / unit);
    if (unit == 1) {
      std::memset(op, *value, count);
      op += count;
    } else {
      for (size_t k = 0; k < count; ++k, op += unit) std::memcpy(op, value, unit);
    }
  }
  return static_cast<size_t>(op - obegin);
}

void UndoChannelDelta(std::span<uint8_t> pixels) {
  // The four channel sums advance together as bytes of one word, without carries between
  // them: the low seven bits add normally and the top bit of each byte is their exclusive or.
  uint32_t sum = 0;
  size_t whole = pixels.size() / 4 * 4;
  for (size_t i = 0; i < whole; i += 4) {
    uint32_t v;
    std::memcpy(&v, pixels.data() + i, 4);
    sum = ((sum & 0x7F7F7F7Fu) + (v & 0x7F7F7F7Fu)) ^ ((sum ^ v) & 0x80808080u);
    std::memcpy(pixels.data() + i, &sum, 4);
  }
}

std::optional<Image> DecodePicture(std::span<const uint8_t> entry) {
  std::optional<PictureHeader> header = ReadPictureHeader(entry);
  if (!header) return std::nullopt;
  Image image = Image::Make32(header->width, header->height, true);
  std::span<const uint8_t> stream = entry.subspan(kPictureHeaderSize, header->packedLength);
  std::span<uint8_t> pixels(image.pixels);
  if (header->flags & kPictureFlagRuns) {
    std::vector<uint8_t> runs(header->runLength);
    size_t produced = UnpackLz(stream, runs);
    UnpackRuns(std::span<const uint8_t>(runs.data(), produced), pixels);
  } else {
    UnpackLz(stream, pixels);
  }
  if (header->flags & kPictureFlagDelta) UndoChannelDelta(pixels);
  return image;
}

}  // namespace hotaru
