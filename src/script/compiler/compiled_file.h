#pragma once
// The compiled form of a script and its file: a 16-byte header (payload size, code size,
// text count, label count, source line count, two zero bytes), the code, the label offsets,
// the pool texts and the label names, each text followed by a zero byte. Little-endian.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "script/compiled_reader.h"

namespace hotaru {

struct CompiledScript {
  std::vector<uint8_t> code;  // the records and the final zero byte
  std::vector<std::string> pool;
  std::vector<std::string> labelNames;
  std::vector<uint32_t> labelOffsets;
  uint32_t sourceLines = 0;  // lines of the source file, without the added "@end"
};

std::vector<uint8_t> WriteCompiledFile(const CompiledScript &script);

// A compiled file read back with every count and length checked against its size, which
// the payload must fill to the last byte; the reason it is not one otherwise.
struct DecodedFile {
  std::optional<CompiledScript> script;
  std::string problem;
};
DecodedFile DecodeCompiledFile(std::span<const uint8_t> bytes);

}  // namespace hotaru
