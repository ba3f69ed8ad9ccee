#pragma once
// Pixels as plain bytes, to compare with the bytes a test expects.

#include <cstdint>
#include <vector>

#include "platform/image.h"

namespace hotaru::test {

inline std::vector<uint8_t> PlainBytes(const PixelStore &pixels) {
  return {pixels.begin(), pixels.end()};
}

}  // namespace hotaru::test
