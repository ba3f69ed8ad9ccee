#pragma once
// Reading a compiled script's bytes, for the engine's loader and the authoring tools alike:
// a 16-byte header (u32 payload size, u32 code size, u16 text count, u16 label count, u16
// source line count, two unused bytes), then the code, the u16 label offsets, the pool
// texts and the label names, each text ended by a zero byte. Little-endian. Every count
// and length is checked against the payload before anything is read.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace hotaru {

inline constexpr size_t kCompiledHeaderSize = 16;

struct CompiledParts {
  uint32_t payloadSize = 0;
  uint16_t sourceLines = 0;
  std::span<const uint8_t> code;  // within the bytes read
  std::vector<uint16_t> labelOffsets;
  std::vector<std::string> pool;
  std::vector<std::string> labelNames;
  size_t end = 0;  // the offset just past the last label name
};

struct CompiledRead {
  std::optional<CompiledParts> parts;
  std::string problem;  // why the bytes are not a compiled script
};

// The parts inside the header's payload; bytes after the payload are not read.
CompiledRead ReadCompiledParts(std::span<const uint8_t> bytes);

}  // namespace hotaru
