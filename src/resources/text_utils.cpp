#include "resources/text_utils.h"

#include <array>
#include <optional>
#include <vector>

#include "platform/files.h"

namespace hotaru {

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    uint8_t b = static_cast<uint8_t>(out[i]);
    if (IsSjisLead(b)) {
      ++i;  // the trail byte stays as it is
    } else if (b >= 'a' && b <= 'z') {
      out[i] = static_cast<char>(b - 'a' + 'A');
    }
  }
  return out;
}

static bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
static bool IsSeparator(char c) {
  return c == ',' || c == ':';
}

static std::string_view SkipBlanks(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return text.substr(i);
}

// Field n of text, or nothing when the text has fewer than n separators. Separators are
// found byte by byte: a Shift-JIS trail byte is never below 0x40, so it cannot be "," or ":".
static std::optional<std::string_view> FindField(std::string_view text, int n) {
  if (n < 0) return std::nullopt;
  size_t begin = 0;
  for (int k = 0; k < n; ++k) {
    size_t sep = begin;
    while (sep < text.size() && !IsSeparator(text[sep])) ++sep;
    if (sep == text.size()) return std::nullopt;
    begin = sep + 1;
  }
  size_t end = begin;
  while (end < text.size() && !IsSeparator(text[end])) ++end;
  return text.substr(begin, end - begin);
}

std::string TextField(std::string_view text, int n) {
  std::optional<std::string_view> field = FindField(SkipBlanks(text), n);
  return field ? std::string(*field) : std::string();
}

std::string FieldOrEol(std::string_view text, int n) {
  // A text with nothing after its blanks has no fields at all, not one empty field: readers
  // loop "until _EOL_ or the most fields they take" (the sprite list of SPR), and a bare
  // command must give them an empty list rather than their maximum of empty names.
  std::string_view rest = SkipBlanks(text);
  if (rest.empty()) return std::string(kEndOfLine);
  std::optional<std::string_view> field = FindField(rest, n);
  return field ? std::string(*field) : std::string(kEndOfLine);
}

static int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

int32_t ParseInt(std::string_view text) {
  std::string_view s = SkipBlanks(text);
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && s[i] == '-') {
    negative = true;
    ++i;
  }
  bool hex = false;
  if (i < s.size() && s[i] == '$') {
    hex = true;
    ++i;
  }
  // Unsigned arithmetic: an overlong number wraps around 32 bits, as games expect, without
  // undefined behaviour.
  uint32_t value = 0;
  for (; i < s.size(); ++i) {
    int digit = hex ? HexDigit(s[i]) : (s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : -1);
    if (digit < 0) break;
    value = value * (hex ? 16u : 10u) + static_cast<uint32_t>(digit);
  }
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

int32_t IntField(std::string_view text, int n) {
  return ParseInt(TextField(text, n));
}

static std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

uint32_t Crc32Update(const uint8_t *bytes, size_t length, uint32_t value) {
  static const std::array<uint32_t, 256> kTable = MakeCrcTable();
  for (size_t i = 0; i < length; ++i) value = kTable[(value ^ bytes[i]) & 0xFF] ^ (value >> 8);
  return value;
}

std::string NormalizeFolder(std::string_view path) {
  const std::string_view p = path.substr(0, path.find('\0'));
  if (p.empty()) return std::string();
  std::string native(p);
  for (char &c : native)
    if (c == '\\') c = '/';
  bool complete = false;
  std::string resolved = ResolveOnDisk(native, std::string(), &complete);
  if (!complete) return std::string(p);
  if (native.back() == '/' && resolved.back() != '/') resolved += '/';
  return resolved;
}

}  // namespace hotaru
