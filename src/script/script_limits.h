#pragma once
// The limits of compiled scripts that the compiler enforces and the interpreter relies on.

#include <cstddef>

namespace hotaru {

inline constexpr size_t kCodeBufferBytes = 60000;  // the code of one script context
inline constexpr size_t kMaxLabels = 256;
inline constexpr size_t kMaxOptions = 20;  // options of one choice block
inline constexpr int kBlockLevels = 10;    // a script's own depths 0-9: "{" at 9 does not compile
inline constexpr int kCallStackDepth = 10;

}  // namespace hotaru
