#pragma once
// Builds a configuration file byte by byte at chosen offsets, as a game maker's tool would.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace hotaru::test {

class ConfigFile {
 public:
  ConfigFile &Byte(int offset, int value);
  ConfigFile &Word(int offset, int value);
  ConfigFile &Dword(int offset, uint32_t value);
  ConfigFile &Text(int offset, std::string_view sjis);  // no terminator written
  ConfigFile &Rect(int offset, int left, int top, int right, int bottom);

  const std::vector<uint8_t> &bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_ = std::vector<uint8_t>(4096, 0);
};

}  // namespace hotaru::test
