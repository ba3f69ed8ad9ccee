#include "script/compiler/source_encoding.h"

#include <algorithm>
#include <cstdint>

#include "platform/encoding.h"
#include "resources/text_utils.h"
#include "script/compiler/utf8_source.h"

namespace hotaru {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char32_t kReplacement = 0xFFFD;

bool IsAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<uint8_t>(c) < 0x80; });
}

bool IsHalfWidthKatakana(char32_t c) {
  return c >= 0xFF61 && c <= 0xFF9F;
}

bool IsStrayControl(char32_t c) {
  return (c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F;
}

// The 1-based line of the first byte that does not read in Shift-JIS.
int FirstBadShiftJisLine(std::string_view bytes) {
  int line = 1;
  size_t begin = 0;
  for (size_t end; begin <= bytes.size(); begin = end + 1, ++line) {
    end = std::min(bytes.find('\n', begin), bytes.size());
    if (!IsShiftJisText(bytes.substr(begin, end - begin))) return line;
  }
  return 1;
}

// What to do about a file in the other encoding than the one in force.
std::string Hint(SourceEncoding actual) {
  const bool utf8 = actual == SourceEncoding::kUtf8;
  return std::string(" (say so in config.ini: [sources] encoding = ") +
         (utf8 ? "utf-8" : "shift-jis") + "; or save the file as " +
         (utf8 ? "Shift-JIS" : "UTF-8") + ")";
}

}  // namespace

std::string_view EncodingName(SourceEncoding encoding) {
  return encoding == SourceEncoding::kUtf8 ? "UTF-8" : "Shift-JIS";
}

std::optional<SourceEncoding> EncodingFromName(std::string_view name) {
  std::string lower(name);
  for (char &c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (lower == "utf-8" || lower == "utf8") return SourceEncoding::kUtf8;
  if (lower == "shift-jis" || lower == "shift_jis" || lower == "sjis" || lower == "cp932")
    return SourceEncoding::kShiftJis;
  return std::nullopt;
}

bool IsShiftJisText(std::string_view bytes) {
  for (char32_t c : SjisToUtf32(bytes))
    if (c == kReplacement || IsHalfWidthKatakana(c) || IsStrayControl(c)) return false;
  return true;
}

SourceEncoding DetectSourceEncoding(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) return SourceEncoding::kUtf8;
  if (IsAscii(bytes) || !IsUtf8(bytes)) return SourceEncoding::kShiftJis;
  if (!IsShiftJisText(bytes)) return SourceEncoding::kUtf8;
  // Bytes that are both: Japanese in UTF-8 starts each character with 0xE3, which Shift-JIS
  // reads as the lead byte of a second-level kanji, in every third character at least.
  // Written Japanese uses those kanji rarely.
  size_t doubleByte = 0, secondLevel = 0;
  for (size_t i = 0; i + 1 < bytes.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(bytes[i]);
    if (!IsSjisLead(b)) continue;
    ++doubleByte;
    if (b >= 0xE0) ++secondLevel;
    ++i;
  }
  return secondLevel * 4 > doubleByte ? SourceEncoding::kUtf8 : SourceEncoding::kShiftJis;
}

DecodedSource DecodeSource(std::string_view bytes, std::optional<SourceEncoding> inForce) {
  DecodedSource out;
  const SourceEncoding looksLike = DetectSourceEncoding(bytes);
  out.encoding = inForce.value_or(looksLike);
  if (out.encoding == SourceEncoding::kShiftJis) {
    if (inForce && looksLike == SourceEncoding::kUtf8) {
      out.problemLine = FirstBadShiftJisLine(bytes);
      out.problem =
          "the file is read as Shift-JIS, but its bytes are UTF-8" + Hint(SourceEncoding::kUtf8);
      return out;
    }
    out.sjis = std::string(bytes);
    return out;
  }
  Utf8Source converted = Utf8SourceToSjis(bytes);
  if (converted.sjis) {
    out.sjis = std::move(converted.sjis);
    return out;
  }
  out.problemLine = converted.problem.line;
  out.problem = converted.problem.message;
  if (!IsUtf8(bytes.starts_with(kByteOrderMark) ? bytes.substr(3) : bytes) && IsShiftJisText(bytes))
    out.problem += ": the file is read as UTF-8, but its bytes are Shift-JIS" +
                   Hint(SourceEncoding::kShiftJis);
  return out;
}

}  // namespace hotaru
