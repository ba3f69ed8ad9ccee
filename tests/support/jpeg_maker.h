#pragma once
// JPEG files made with libjpeg for tests.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace hotaru::test {

// The left half one colour, the right half another (components in the colour space
// given), at high quality so that the colours survive.
std::vector<uint8_t> MakeJpeg(int width, int height, J_COLOR_SPACE space, int components,
                              const std::vector<uint8_t> &left, const std::vector<uint8_t> &right);

}  // namespace hotaru::test
