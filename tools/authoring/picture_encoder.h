#pragma once
// The encoder of the engine's picture format, the inverse of DecodePicture: an optional
// channel delta filter, an optional run-length layer and the LZ stage. EncodePicture tries
// each combination of the two optional layers and keeps the smallest result.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/image.h"

namespace hotaru {

// The picture entry for image, 32-bit or paletted. An image whose alpha carries no meaning
// (hasAlpha false, as in every paletted one) is stored opaque. Empty when the image is.
std::vector<uint8_t> EncodePicture(const Image &image);

// The single stages, for tests and measurements. Each one is undone by the decoder stage of
// the same name (UnpackLz, UnpackRuns, UndoChannelDelta).
std::vector<uint8_t> PackLz(std::span<const uint8_t> data);
std::vector<uint8_t> PackRuns(std::span<const uint8_t> data);
void ApplyChannelDelta(std::span<uint8_t> pixels);

}  // namespace hotaru
