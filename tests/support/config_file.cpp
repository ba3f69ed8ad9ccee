/*
 * Fills a fixed-size byte buffer through chained calls; the wider writers all end in Byte, so its
 * range check covers them too.
 */
#include "support/config_file.h"

namespace hotaru::test {

ConfigFile &ConfigFile::Byte(int offset, int value) {
  // A negative offset becomes a huge one in the cast, so at() throws for it as well.
  bytes_.at(static_cast<size_t>(offset)) = static_cast<uint8_t>(value);
  return *this;
}

ConfigFile &ConfigFile::Word(int offset, int value) {
  Byte(offset, value & 0xFF);
  // Low byte first: 0x1234 is stored as 34 12.
  return Byte(offset + 1, (value >> 8) & 0xFF);
}

ConfigFile &ConfigFile::Dword(int offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) Byte(offset + i, static_cast<int>((value >> (8 * i)) & 0xFF));
  return *this;
}

ConfigFile &ConfigFile::Text(int offset, std::string_view sjis) {
  for (size_t i = 0; i < sjis.size(); ++i)
    Byte(offset + static_cast<int>(i), static_cast<uint8_t>(sjis[i]));
  return *this;
}

ConfigFile &ConfigFile::Rect(int offset, int left, int top, int right, int bottom) {
  return Word(offset, left).Word(offset + 2, top).Word(offset + 4, right).Word(offset + 6, bottom);
}

}  // namespace hotaru::test
