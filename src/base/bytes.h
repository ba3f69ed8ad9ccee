#pragma once
// Little-endian reads and writes of the engine's file formats. Callers check bounds first.

#include <cstdint>
#include <string>
#include <vector>

namespace hotaru {

inline uint16_t ReadLE16(const uint8_t *p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline int16_t ReadLE16s(const uint8_t *p) {
  return static_cast<int16_t>(ReadLE16(p));
}
inline uint32_t ReadLE32(const uint8_t *p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline int32_t ReadLE32s(const uint8_t *p) {
  return static_cast<int32_t>(ReadLE32(p));
}

inline void WriteLE16(uint8_t *p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void WriteLE32(uint8_t *p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void AppendLE16(std::vector<uint8_t> &out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void AppendLE32(std::vector<uint8_t> &out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A NUL-terminated string in a field of n bytes; a string that fills its field ends there.
inline std::string ReadFixedString(const uint8_t *p, size_t n) {
  size_t len = 0;
  while (len < n && p[len] != 0) ++len;
  return std::string(reinterpret_cast<const char *>(p), len);
}

}  // namespace hotaru
