#pragma once
// Generated pictures that look like a game's: a character on a transparent ground with
// antialiased edges, a painted background with gradients and grain, and the extremes (flat
// colour, random bytes). Deterministic for a seed; the tests, the benchmark and the fuzz
// corpus use them, and a game maker can use them as stand-ins.

#include <cstdint>

#include "platform/image.h"

namespace hotaru {

Image MakeCharacterPicture(int width, int height, uint32_t seed);
Image MakeBackgroundPicture(int width, int height, uint32_t seed);
Image MakeFlatPicture(int width, int height, uint32_t argb);
Image MakeNoisePicture(int width, int height, uint32_t seed);

}  // namespace hotaru
