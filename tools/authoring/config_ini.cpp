#include "authoring/config_ini.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <span>

#include "base/bytes.h"
#include "base/config_fields.h"
#include "platform/encoding.h"
#include "resources/nearest_name.h"
#include "resources/text_utils.h"

namespace hotaru {
namespace {

// A dump starts each line of raw bytes at a multiple of this offset, so that where a byte
// lies can be read off at a glance.
constexpr int kRawRowBytes = 16;

// Parsed numbers stop growing here: anything larger is out of every field's range anyway.
constexpr int64_t kNumberCeiling = int64_t{1} << 40;

constexpr std::string_view kIniHeader =
    "; Configuration file \"_CONFIG.KTD\" as text, printed by \"hotaru-tool config dump\".\n"
    "; \"hotaru-tool config build FILE.ini _CONFIG.KTD\" writes it back; a key left out is "
    "zeros.\n"
    "; Texts are UTF-8 here and Shift-JIS in the file; \\xHH in a text is one byte as it is.\n"
    "; Sizes and positions are in pixels.\n";

constexpr std::string_view kRawComment =
    "; bytes that the engine does not read, kept so that the file comes back whole: OFFSET = "
    "hex bytes";

std::string Hex2(uint8_t b) {
  char s[3];
  std::snprintf(s, sizeof s, "%02x", b);
  return s;
}

std::string Quoted(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

std::string_view Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

// A value ends where a comment starts.
std::string_view CutComment(std::string_view s) {
  return s.substr(0, std::min(s.find(';'), s.find('#')));
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char &c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Bytes of the UTF-8 character that starts with lead, 0 for a byte that starts none.
size_t Utf8Length(uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    size_t n = Utf8Length(static_cast<uint8_t>(s[i]));
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<uint8_t>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

// A Shift-JIS character as UTF-8, when converting it back gives the same bytes: a byte that
// starts no character, or one of the pairs that code page 932 maps twice, must stay a byte.
std::optional<std::string> RoundTripChar(std::string_view sjis) {
  std::string utf8 = SjisToUtf8(sjis);
  std::optional<std::string> back = Utf8ToSjis(utf8);
  if (!back || *back != sjis) return std::nullopt;
  return utf8;
}

// A text field in quotes: its bytes up to the last that is not zero, characters as UTF-8,
// everything else as \xHH, so that the quoted text gives back every byte of the field
// (also what lies after a terminator).
std::string QuoteText(std::string_view field) {
  size_t n = field.find_last_not_of('\0');
  n = n == std::string_view::npos ? 0 : n + 1;
  std::string out = "\"";
  for (size_t i = 0; i < n;) {
    uint8_t b = static_cast<uint8_t>(field[i]);
    if (b == '"' || b == '\\') {
      out += '\\';
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    if (b >= 0x20 && b < 0x7F) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    size_t length = IsSjisLead(b) && i + 1 < n ? 2 : 1;
    if (b >= 0x80) {
      if (std::optional<std::string> utf8 = RoundTripChar(field.substr(i, length))) {
        out += *utf8;
        i += length;
        continue;
      }
    }
    out += "\\x" + Hex2(b);
    ++i;
  }
  return out + "\"";
}

int64_t ReadValue(ConfigType type, const uint8_t *p) {
  switch (type) {
    case ConfigType::kInt16:
      return ReadLE16s(p);
    case ConfigType::kUint16:
      return ReadLE16(p);
    case ConfigType::kInt8:
      return static_cast<int8_t>(*p);
    case ConfigType::kColour:
      return ReadLE32(p);
    case ConfigType::kUint8:
    case ConfigType::kText:
      break;
  }
  return *p;
}

void WriteValue(ConfigType type, uint8_t *p, int64_t v) {
  switch (ConfigValueBytes(type)) {
    case 2:
      WriteLE16(p, static_cast<uint32_t>(v));
      break;
    case 4:
      WriteLE32(p, static_cast<uint32_t>(v));
      break;
    default:
      *p = static_cast<uint8_t>(v);
  }
}

std::string FormatNumber(ConfigType type, int64_t v) {
  if (type != ConfigType::kColour) return std::to_string(v);
  char s[16];
  std::snprintf(s, sizeof s, "0x%08X", static_cast<unsigned>(v));
  return s;
}

std::string FormatField(const ConfigField &f, const ConfigBytes &bytes) {
  const uint8_t *p = bytes.data() + f.offset;
  if (f.type == ConfigType::kText)
    return QuoteText(std::string_view(reinterpret_cast<const char *>(p), f.length));
  if (f.length == 1) {
    const std::string_view name = ConfigValueName(f, ReadValue(f.type, p));
    if (!name.empty()) return std::string(name);
  }
  std::string out;
  for (int i = 0; i < f.length; ++i) {
    if (i > 0) out += ", ";
    out += FormatNumber(f.type, ReadValue(f.type, p + i * ConfigValueBytes(f.type)));
  }
  return out;
}

// Runs of raw bytes worth printing: within one row, between covered bytes, from the first
// to the last byte that is not zero.
void AppendRaw(std::string &out, const ConfigBytes &bytes) {
  std::string lines;
  for (int row = 0; row < kConfigFileSize; row += kRawRowBytes) {
    for (int b = row; b < row + kRawRowBytes;) {
      if (ConfigFieldAt(b) || bytes[static_cast<size_t>(b)] == 0) {
        ++b;
        continue;
      }
      int last = b;
      for (int k = b; k < row + kRawRowBytes && !ConfigFieldAt(k); ++k)
        if (bytes[static_cast<size_t>(k)] != 0) last = k;
      lines += std::to_string(b) + " =";
      for (int k = b; k <= last; ++k) lines += " " + Hex2(bytes[static_cast<size_t>(k)]);
      lines += '\n';
      b = last + 1;
    }
  }
  if (lines.empty()) return;
  out += "\n";
  out += kRawComment;
  out += "\n[" + std::string(kConfigRawSection) + "]\n" + lines;
}

std::optional<int64_t> ParseNumber(std::string_view s) {
  bool negative = !s.empty() && s[0] == '-';
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty()) return std::nullopt;
  int64_t v = 0;
  for (char c : s) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    v = std::min(v * base + digit, kNumberCeiling);
  }
  return negative ? -v : v;
}

// Exactly two hex digits.
std::optional<uint8_t> HexByte(std::string_view s) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (s.size() != 2 || digit(s[0]) < 0 || digit(s[1]) < 0) return std::nullopt;
  return static_cast<uint8_t>(digit(s[0]) * 16 + digit(s[1]));
}

std::string FormatRange(ConfigType type) {
  ConfigRange r = ConfigTypeRange(type);
  if (type == ConfigType::kColour) return "0..0xFFFFFFFF";
  return std::to_string(r.min) + ".." + std::to_string(r.max);
}

// The pieces between blanks (spaces and tabs), without empty ones.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  for (size_t at = 0; at < s.size();) {
    size_t end = std::min(s.find_first_of(" \t", at), s.size());
    if (end > at) words.push_back(s.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

std::vector<std::string_view> Split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    size_t at = s.find(separator);
    parts.push_back(s.substr(0, at));
    if (at == std::string_view::npos) return parts;
    s.remove_prefix(at + 1);
  }
}

class IniReader {
 public:
  ConfigIni Read(std::string_view text);

 private:
  enum class Where { kNone, kFields, kRaw, kSources, kUnknown };

  void Line(std::string_view line);
  void Section(std::string_view line);
  void Key(std::string_view key, std::string_view value);
  void UnknownKey(std::string_view key);
  void Numbers(const ConfigField &f, std::string_view value);
  void Text(const ConfigField &f, std::string_view value);
  std::optional<std::string> QuotedText(const ConfigField &f, std::string_view value);
  std::optional<std::string> Sjis(const ConfigField &f, std::string_view utf8);
  void Raw(std::string_view key, std::string_view value);
  void Sources(std::string_view key, std::string_view value);
  void Problem(std::string message) { out_.problems.push_back({line_, std::move(message)}); }

  ConfigIni out_;
  int line_ = 0;
  Where where_ = Where::kNone;
  std::string section_;
  std::vector<int> fieldLines_ = std::vector<int>(ConfigFields().size(), 0);
  struct RawRun {
    int begin, end, line;
  };
  std::vector<RawRun> raw_;
};

ConfigIni IniReader::Read(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  for (size_t at = 0; at < text.size();) {
    size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++line_;
    if (line.find('\0') != std::string_view::npos) {
      Problem("not a text file (it holds NUL bytes); an INI file is UTF-8 text");
      break;
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    Line(Trim(line));
  }
  return std::move(out_);
}

void IniReader::Line(std::string_view line) {
  if (line.empty() || line[0] == ';' || line[0] == '#') return;
  if (line[0] == '[') {
    Section(line);
    return;
  }
  size_t equals = line.find('=');
  if (equals == std::string_view::npos || Trim(line.substr(0, equals)).empty()) {
    Problem("expected \"key = value\", a [section] or a comment");
    return;
  }
  Key(Lower(Trim(line.substr(0, equals))), Trim(line.substr(equals + 1)));
}

void IniReader::Section(std::string_view line) {
  size_t close = line.find(']');
  // The keys of a section at fault are skipped: one problem is enough.
  where_ = Where::kUnknown;
  if (close == std::string_view::npos) {
    Problem("a section name needs its closing \"]\"");
    return;
  }
  if (!Trim(CutComment(line.substr(close + 1))).empty()) {
    Problem("text after the section name");
    return;
  }
  section_ = Lower(Trim(line.substr(1, close - 1)));
  if (section_ == kConfigRawSection) {
    where_ = Where::kRaw;
    return;
  }
  if (section_ == kConfigSourcesSection) {
    where_ = Where::kSources;
    return;
  }
  std::vector<std::string_view> names;
  for (const ConfigSection &s : ConfigSections()) {
    if (s.name == section_) {
      where_ = Where::kFields;
      return;
    }
    names.push_back(s.name);
  }
  names.push_back(kConfigRawSection);
  names.push_back(kConfigSourcesSection);
  Problem("unknown section [" + section_ + "]; did you mean [" +
          std::string(NearestName(section_, names)) + "]?");
}

void IniReader::Key(std::string_view key, std::string_view value) {
  switch (where_) {
    case Where::kNone:
      Problem("key " + Quoted(key) + " comes before any [section]");
      return;
    case Where::kUnknown:
      return;
    case Where::kRaw:
      Raw(key, value);
      return;
    case Where::kSources:
      Sources(key, value);
      return;
    case Where::kFields:
      break;
  }
  std::span<const ConfigField> fields = ConfigFields();
  auto found = std::find_if(fields.begin(), fields.end(), [&](const ConfigField &f) {
    return f.section == section_ && f.key == key;
  });
  if (found == fields.end()) {
    UnknownKey(key);
    return;
  }
  int &firstLine = fieldLines_[static_cast<size_t>(found - fields.begin())];
  if (firstLine != 0) {
    Problem("key " + Quoted(key) + " given twice (first on line " + std::to_string(firstLine) +
            ")");
    return;
  }
  firstLine = line_;
  if (found->type == ConfigType::kText) {
    Text(*found, value);
  } else {
    Numbers(*found, value);
  }
}

// [sources] is read by the tools that compile the scripts; it has no bytes in the file.
void IniReader::Sources(std::string_view key, std::string_view value) {
  if (key != "encoding") {
    Problem("unknown key " + Quoted(key) + " in [" + std::string(kConfigSourcesSection) +
            "]; did you mean \"encoding\"?");
    return;
  }
  value = Trim(CutComment(value));
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  out_.sourceEncoding = EncodingFromName(value);
  if (!out_.sourceEncoding) Problem("\"encoding\": utf-8 or shift-jis, not " + Quoted(value));
}

// The nearest key of the section, unless the key is a different section's and nothing of
// this one comes close.
void IniReader::UnknownKey(std::string_view key) {
  std::vector<std::string_view> keys;
  const ConfigField *elsewhere = nullptr;
  for (const ConfigField &f : ConfigFields()) {
    if (f.section == section_) keys.push_back(f.key);
    if (f.key == key && !elsewhere) elsewhere = &f;
  }
  std::string_view nearest = NearestName(key, keys);
  std::string message = "unknown key " + Quoted(key) + " in [" + section_ + "]; did you mean ";
  if (elsewhere && EditDistance(key.substr(0, 64), nearest) > 2) {
    Problem(message + "[" + std::string(elsewhere->section) + "] " + std::string(key) + "?");
  } else {
    Problem(message + Quoted(nearest) + "?");
  }
}

void IniReader::Numbers(const ConfigField &f, std::string_view value) {
  std::string name = Quoted(f.key);
  value = Trim(CutComment(value));
  if (value.empty()) {
    Problem(name + ": no value");
    return;
  }
  std::vector<std::string_view> items = Split(value, ',');
  if (items.size() != f.length) {
    Problem(name + ": expected " +
            (f.length == 1 ? std::string("one value")
                           : std::to_string(f.length) + " values separated by commas") +
            ", found " + std::to_string(items.size()));
    return;
  }
  ConfigRange range = ConfigTypeRange(f.type);
  std::vector<int64_t> numbers;
  for (size_t i = 0; i < items.size(); ++i) {
    std::string_view item = Trim(items[i]);
    // One value is named by itself, a list's by its place too.
    std::string which = f.length == 1
                            ? std::string(item)
                            : "value " + std::to_string(i + 1) + " (" + std::string(item) + ")";
    std::optional<int64_t> n = ParseNumber(item);
    if (!n) n = ConfigValueOfName(f, item);
    if (!n) {
      Problem(name + ": " + which + " is not a number (decimal or 0x hex)" +
              (f.valueNames.empty() ? std::string() : " or one of " + std::string(f.valueNames)));
      return;
    }
    if (*n < range.min || *n > range.max) {
      Problem(name + ": " + which + " is outside " + FormatRange(f.type));
      return;
    }
    numbers.push_back(*n);
  }
  for (size_t i = 0; i < numbers.size(); ++i)
    WriteValue(f.type, out_.bytes.data() + f.offset + i * ConfigValueBytes(f.type), numbers[i]);
}

void IniReader::Text(const ConfigField &f, std::string_view value) {
  std::optional<std::string> bytes =
      !value.empty() && value[0] == '"' ? QuotedText(f, value) : Sjis(f, Trim(CutComment(value)));
  if (!bytes) return;
  if (bytes->size() > f.length) {
    Problem(Quoted(f.key) + ": the text is " + std::to_string(bytes->size()) +
            " bytes in Shift-JIS; the field holds " + std::to_string(f.length));
    return;
  }
  std::copy(bytes->begin(), bytes->end(), out_.bytes.begin() + f.offset);
}

// The bytes of a text in quotes, which takes \\, \" and \xHH (one byte of the file as it
// is), so that a dump can show every byte of a field; a bare text has no escapes.
std::optional<std::string> IniReader::QuotedText(const ConfigField &f, std::string_view value) {
  std::string name = Quoted(f.key);
  std::string bytes, literal;
  size_t i = 1;
  for (;; ++i) {
    if (i >= value.size()) {
      Problem(name + ": the text needs its closing quote");
      return std::nullopt;
    }
    char c = value[i];
    if (c == '"') break;
    if (c != '\\') {
      literal += c;
      continue;
    }
    char e = i + 1 < value.size() ? value[i + 1] : '\0';
    if (e == '\\' || e == '"') {
      literal += e;
      ++i;
      continue;
    }
    if (e != 'x') {
      Problem(name + ": unknown escape " + Quoted(value.substr(i, 2)) +
              "; a text takes \\\\, \\\" and \\xHH");
      return std::nullopt;
    }
    std::optional<uint8_t> byte = HexByte(value.substr(i + 2, 2));
    if (!byte) {
      Problem(name + ": \\x needs two hex digits");
      return std::nullopt;
    }
    std::optional<std::string> sjis = Sjis(f, literal);
    if (!sjis) return std::nullopt;
    bytes += *sjis + static_cast<char>(*byte);
    literal.clear();
    i += 3;
  }
  if (!Trim(CutComment(value.substr(i + 1))).empty()) {
    Problem(name + ": text after the closing quote");
    return std::nullopt;
  }
  std::optional<std::string> sjis = Sjis(f, literal);
  if (!sjis) return std::nullopt;
  return bytes + *sjis;
}

// Shift-JIS of UTF-8 text, or nothing after naming the first character it cannot hold.
std::optional<std::string> IniReader::Sjis(const ConfigField &f, std::string_view utf8) {
  if (!IsUtf8(utf8)) {
    Problem(Quoted(f.key) + ": the text is not UTF-8; save the INI file as UTF-8");
    return std::nullopt;
  }
  if (std::optional<std::string> sjis = Utf8ToSjis(utf8)) return sjis;
  for (size_t i = 0; i < utf8.size();) {
    size_t n = Utf8Length(static_cast<uint8_t>(utf8[i]));
    if (!Utf8ToSjis(utf8.substr(i, n))) {
      Problem(Quoted(f.key) + ": " + Quoted(utf8.substr(i, n)) + " cannot be written in Shift-JIS");
      return std::nullopt;
    }
    i += n;
  }
  Problem(Quoted(f.key) + ": the text cannot be written in Shift-JIS");
  return std::nullopt;
}

void IniReader::Raw(std::string_view key, std::string_view value) {
  std::optional<int64_t> offset = ParseNumber(key);
  if (!offset || *offset < 0 || *offset >= kConfigFileSize) {
    Problem("raw offset " + Quoted(key) + " is not an offset of the file (0-4095)");
    return;
  }
  std::string where = "raw bytes at " + std::string(key);
  std::vector<uint8_t> bytes;
  for (std::string_view token : Words(CutComment(value))) {
    std::optional<uint8_t> b = HexByte(token);
    if (!b) {
      Problem(where + ": " + Quoted(token) + " is not a byte in hex (two digits)");
      return;
    }
    bytes.push_back(*b);
  }
  if (bytes.empty()) {
    Problem(where + ": no bytes");
    return;
  }
  int begin = static_cast<int>(*offset), end = begin + static_cast<int>(bytes.size());
  if (end > kConfigFileSize) {
    Problem(where + " run past the end of the file (4096 bytes)");
    return;
  }
  for (int b = begin; b < end; ++b) {
    if (const ConfigField *f = ConfigFieldAt(b)) {
      Problem(where + " fall on [" + std::string(f->section) + "] " + std::string(f->key) +
              " (offset " + std::to_string(f->offset) + "); give that key instead");
      return;
    }
  }
  for (const RawRun &run : raw_) {
    if (begin < run.end && run.begin < end) {
      Problem(where + " overlap those given on line " + std::to_string(run.line));
      return;
    }
  }
  raw_.push_back({begin, end, line_});
  std::copy(bytes.begin(), bytes.end(), out_.bytes.begin() + begin);
}

}  // namespace

ConfigIni ConfigFromIni(std::string_view text) {
  return IniReader().Read(text);
}

std::string ConfigToIni(const ConfigBytes &bytes) {
  std::string out(kIniHeader);
  for (const ConfigSection &section : ConfigSections()) {
    out += "\n; " + std::string(section.comment) + "\n[" + std::string(section.name) + "]\n";
    for (const ConfigField &f : ConfigFields()) {
      if (f.section != section.name) continue;
      out += "; " + std::string(f.comment);
      if (f.type == ConfigType::kText) out += " (at most " + std::to_string(f.length) + " bytes)";
      out += "\n" + std::string(f.key) + " = " + FormatField(f, bytes) + "\n";
    }
  }
  AppendRaw(out, bytes);
  return out;
}

}  // namespace hotaru
