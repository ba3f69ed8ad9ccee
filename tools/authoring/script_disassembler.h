#pragma once
// A readable listing of a compiled script: the header, every record (offset, line, name,
// decoded parameters), the labels and the pool. Records are decoded with the rows of the
// command table, the same ones the compiler encodes from.

#include <cstdint>
#include <span>
#include <string>

namespace hotaru {

struct Disassembly {
  std::string text;      // UTF-8
  bool complete = true;  // false when the file or a record could not be read to its end
};

Disassembly DisassembleCompiledFile(std::span<const uint8_t> bytes);

}  // namespace hotaru
