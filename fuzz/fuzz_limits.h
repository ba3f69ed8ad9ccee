#pragma once
// Limits of the harnesses, not of the readers: the readers accept pictures up to
// kMaxImageSide square (a gigabyte), which a fuzzer cannot afford on every input.

#include <cstddef>

namespace hotaru::fuzz {

inline constexpr size_t kMaxPixels = 1 << 22;

}  // namespace hotaru::fuzz
