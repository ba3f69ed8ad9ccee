#pragma once
// The scene's values that live in bank S, where scripts read them and saved games keep them.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "base/engine.h"

namespace hotaru {

// Scripts may set these values to anything: arithmetic on them is done in 64 bits and
// brought back into range.
inline int32_t Saturate(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}
// A screen place kept in bank S, within the 16 bits that commands give places in.
inline int StoredPlace(Engine &e, int index) {
  return std::clamp<int32_t>(GameState(e, index), INT16_MIN, INT16_MAX);
}

// The eight fields of a scene object: its drawing layer (0 hidden, 1-3), x, y, alpha 0-255,
// three further values that only OBJ writes, and one that nothing uses.
inline constexpr int kObjectFields = 8;
inline constexpr int kObjectLayer = 0;
inline constexpr int kObjectX = 1;
inline constexpr int kObjectY = 2;
inline constexpr int kObjectAlpha = 3;
inline constexpr int kObjectFurtherFirst = 4;
inline constexpr int kObjectFurtherLast = 6;
inline int32_t &ObjectField(Engine &e, int object, int field) {
  return GameState(e, S_OBJECTS + kObjectFields * object + field);
}

}  // namespace hotaru
