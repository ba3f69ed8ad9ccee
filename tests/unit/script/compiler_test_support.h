#pragma once
// Compiling sources in tests and reading the records back, so that cases state the bytes
// they expect record by record.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "script/compiler/script_compiler.h"

namespace hotaru::test {

using Bytes = std::vector<uint8_t>;

struct Record {
  int line;
  Bytes body;
  bool operator==(const Record &) const = default;
};

inline std::ostream &operator<<(std::ostream &os, const Record &r) {
  os << "{line " << r.line << ":";
  for (uint8_t b : r.body) {
    static const char *kHex = "0123456789ABCDEF";
    os << ' ' << kHex[b >> 4] << kHex[b & 15];
  }
  return os << "}";
}

// The records of a code block up to its final zero byte, walked by their length bytes.
inline std::vector<Record> Records(const Bytes &code) {
  std::vector<Record> out;
  size_t p = 0;
  while (p + 3 <= code.size()) {
    size_t n = code[p + 2];
    if (p + 3 + n > code.size()) break;
    out.push_back(
        {ReadLE16(code.data() + p), Bytes(code.begin() + p + 3, code.begin() + p + 3 + n)});
    p += 3 + n;
  }
  return out;
}

inline CompileOutput Compile(std::string_view source, CompileModes modes = {},
                             std::string_view def = "") {
  return CompileSource(source, ReadGlobalDefinitions(def), modes);
}

inline std::vector<CompileError> Errors(const CompileOutput &out) {
  std::vector<CompileError> errors;
  for (const CompileDiagnostic &d : out.diagnostics) errors.push_back(d.error);
  return errors;
}

}  // namespace hotaru::test
