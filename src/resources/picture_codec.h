#pragma once
// Decoders of the two picture kinds the archives hold: the engine's own format (an LZ stage,
// an optional run-length layer, an optional per-channel delta filter) and JPEG. Both give a
// 32-bit image with alpha. Every stage is bounded by its input and output buffers: a damaged
// stream stops where it goes wrong, and what it did not reach stays zero (before the delta
// filter, which carries the last sums on over it).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/image.h"

namespace hotaru {

// Header of a picture entry (16 bytes, little-endian):
//   0  u16  not used
//   2  u8   flags (kPictureFlagRuns, kPictureFlagDelta)
//   3  u8   bytes per pixel, always 4
//   4  u32  length of the LZ stream after the header
//   8  u32  with kPictureFlagRuns: length of the run-length stream the LZ stage yields
//  12  u16  width
//  14  u16  height
inline constexpr size_t kPictureHeaderSize = 16;
inline constexpr uint8_t kPictureFlagRuns = 0x40;
inline constexpr uint8_t kPictureFlagDelta = 0x80;

struct PictureHeader {
  uint8_t flags = 0;
  uint32_t packedLength = 0;
  uint32_t runLength = 0;
  int width = 0;
  int height = 0;

  size_t PixelBytes() const { return static_cast<size_t>(width) * height * 4; }
  // What the LZ stage must produce: the run-length stream, or the pixels themselves.
  size_t LzTarget() const { return (flags & kPictureFlagRuns) ? runLength : PixelBytes(); }
};

// The header of entry, or nothing when it cannot describe a picture: shorter than 16 bytes,
// not 4 bytes per pixel, a side of 0 or above kMaxImageSide, an LZ stream longer than the
// entry, or a run-length stream longer than three bytes per pixel byte (more than any
// stream can use, since its least productive item spends three bytes on one).
std::optional<PictureHeader> ReadPictureHeader(std::span<const uint8_t> entry);

// Stage 1. Expands an LZ stream into out and returns how many bytes it wrote: out.size()
// unless the stream ended early or a match reached back before the start of the output.
// The last item is cut at the end of out; input left over is ignored.
size_t UnpackLz(std::span<const uint8_t> in, std::span<uint8_t> out);

// Stage 2. Expands a run-length stream into out; returns the bytes written, as UnpackLz.
size_t UnpackRuns(std::span<const uint8_t> in, std::span<uint8_t> out);

// Stage 3. Replaces each byte by the running sum (mod 256) of its channel: channel c is
// bytes c, c + 4, c + 8, ... of the whole picture.
void UndoChannelDelta(std::span<uint8_t> pixels);

// A picture entry decoded into a 32-bit image, or nothing when its header is unusable.
std::optional<Image> DecodePicture(std::span<const uint8_t> entry);

// A JPEG file decoded into a fully opaque 32-bit image, or nothing when it is not a JPEG
// libjpeg can read. A truncated file gives the part that was there.
std::optional<Image> DecodeJpeg(std::span<const uint8_t> entry);

}  // namespace hotaru
