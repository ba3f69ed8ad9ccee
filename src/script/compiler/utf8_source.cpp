#include "script/compiler/utf8_source.h"

#include <cstdint>
#include <cstdio>

#include "platform/encoding.h"

namespace hotaru {

namespace {

// The length of the UTF-8 sequence that starts with b, 0 when b cannot start one.
size_t SequenceLength(uint8_t b) {
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

uint32_t CodePoint(std::string_view seq) {
  static constexpr uint8_t kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  uint32_t c = static_cast<uint8_t>(seq[0]) & kLeadMask[seq.size()];
  for (size_t i = 1; i < seq.size(); ++i) c = c << 6 | (static_cast<uint8_t>(seq[i]) & 0x3F);
  return c;
}

// The length of the whole UTF-8 sequence at text[i], 0 when none starts there.
size_t WholeSequence(std::string_view text, size_t i) {
  size_t n = SequenceLength(static_cast<uint8_t>(text[i]));
  if (n == 0 || i + n > text.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<uint8_t>(text[i + k]) & 0xC0) != 0x80) return 0;
  return n;
}

// The first character of a line that does not convert, described.
std::string DescribeProblem(std::string_view line) {
  char buffer[96];
  for (size_t i = 0; i < line.size();) {
    size_t n = WholeSequence(line, i);
    if (n == 0) {
      std::snprintf(buffer, sizeof buffer, "byte 0x%02X is not UTF-8",
                    static_cast<uint8_t>(line[i]));
      return buffer;
    }
    std::string_view seq = line.substr(i, n);
    if (!Utf8ToSjis(seq)) {
      std::snprintf(buffer, sizeof buffer, "character U+%04X \"", CodePoint(seq));
      return std::string(buffer) + std::string(seq) + "\" cannot be written in Shift-JIS (CP932)";
    }
    i += n;
  }
  return "not valid UTF-8";
}

}  // namespace

Utf8Source Utf8SourceToSjis(std::string_view utf8) {
  if (utf8.starts_with("\xEF\xBB\xBF")) utf8.remove_prefix(3);
  Utf8Source out;
  out.sjis = Utf8ToSjis(utf8);
  if (out.sjis) return out;
  int lineNumber = 1;
  for (size_t begin = 0; begin <= utf8.size(); ++lineNumber) {
    size_t end = utf8.find('\n', begin);
    if (end == std::string_view::npos) end = utf8.size();
    std::string_view line = utf8.substr(begin, end - begin);
    if (!Utf8ToSjis(line)) {
      out.problem = {lineNumber, DescribeProblem(line)};
      return out;
    }
    begin = end + 1;
  }
  out.problem = {lineNumber - 1, "not valid UTF-8"};
  return out;
}

bool IsUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    size_t n = WholeSequence(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

}  // namespace hotaru
