/*
 * Keeps settings as a map of sections in memory, loaded once from an INI file by the constructor
 * and written back whole after each change. Reads are answered from the map alone, so edits made
 * to the file meanwhile are not seen and the next write replaces them. Text is converted between
 * the file's UTF-8 and the map's Shift-JIS only in Load and Save.
 */
#include "platform/registry.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/encoding.h"

namespace hotaru {
namespace {

// "\r" is cut at the end only, which lets files with CRLF line ends load.
std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return std::string(s.substr(b, e - b));
}

// The file is UTF-8; a line that is not valid UTF-8 is taken as Shift-JIS already.
std::string FromFile(std::string_view utf8) {
  return Utf8ToSjis(utf8).value_or(std::string(utf8));
}

}  // namespace

Registry::Registry(std::string filePath) : filePath_(std::move(filePath)) {
  Load();
}

// The name always holds a backslash, so a plain section such as "[gamepad]" is reached through
// SectionEntries and not through ReadText.
std::string Registry::SectionName(std::string_view key, std::string_view section) {
  std::string name(key);
  name += '\\';
  name += section;
  return name;
}

void Registry::Load() {
  if (filePath_.empty()) return;
  std::ifstream in(filePath_, std::ios::binary);
  std::string line;
  Section *current = nullptr;
  while (std::getline(in, line)) {
    std::string t = Trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '#') continue;
    if (t.front() == '[' && t.back() == ']') {
      // The pointer stays valid while more sections are added, because std::map does not move its
      // elements. A header that appears twice continues the same section, and a later value
      // replaces an earlier one of the same name.
      current = &sections_[FromFile(t.substr(1, t.size() - 2))];
      continue;
    }
    size_t eq = t.find('=');
    // Entries before the first header have no section and are dropped. The first "=" splits the
    // line, so "a=b=c" stores "b=c" under "a".
    if (!current || eq == std::string::npos) continue;
    (*current)[FromFile(Trim(t.substr(0, eq)))] = FromFile(Trim(t.substr(eq + 1)));
  }
}

bool Registry::Save() const {
  // Without a file there is nothing to write, and that counts as success.
  if (filePath_.empty()) return true;
  std::ostringstream out;
  out << "; hotaru settings: edit while the game is not running\n";
  for (const auto &[name, values] : sections_) {
    out << '[' << SjisToUtf8(name) << "]\n";
    for (const auto &[key, value] : values)
      out << SjisToUtf8(key) << '=' << SjisToUtf8(value) << '\n';
    out << '\n';
  }
  // Written beside the file and renamed over it, so a crash never leaves half a file.
  std::string temp = filePath_ + ".tmp";
  {
    // The inner block closes the file before the rename below.
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file << out.str();
    if (!file.flush()) return false;
  }
  return std::rename(temp.c_str(), filePath_.c_str()) == 0;
}

std::optional<std::string> Registry::ReadText(std::string_view key, std::string_view section,
                                              std::string_view name) const {
  auto s = sections_.find(SectionName(key, section));
  if (s == sections_.end()) return std::nullopt;
  auto v = s->second.find(std::string(name));
  if (v == s->second.end()) return std::nullopt;
  return v->second;
}

int Registry::ReadInt(std::string_view key, std::string_view section, std::string_view name,
                      int fallback) const {
  std::optional<std::string> text = ReadText(key, section, name);
  if (!text) return fallback;
  const std::string &t = *text;
  size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
  // At least one digit must follow the optional sign; text after the digits is ignored, so "12px"
  // reads as 12 and "-" gives the fallback.
  if (i >= t.size() || t[i] < '0' || t[i] > '9') return fallback;
  long long value = 0;
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
    value = value * 10 + (t[i] - '0');
    // Leaving the loop beyond 32 bits keeps `value` from overflowing on long digit strings. Values
    // up to 4294967295 pass, and the cast turns that one into -1, as for a DWORD read as int.
    if (value > 0xFFFFFFFFLL) break;
  }
  return static_cast<int>(negative ? -value : value);
}

std::optional<std::vector<std::pair<std::string, std::string>>> Registry::SectionEntries(
    std::string_view name) const {
  auto s = sections_.find(std::string(name));
  if (s == sections_.end()) return std::nullopt;
  return std::vector<std::pair<std::string, std::string>>(s->second.begin(), s->second.end());
}

bool Registry::WriteText(std::string_view key, std::string_view section, std::string_view name,
                         std::string_view value) {
  // Creates the section and the value when missing. The map changes even if Save then fails, so
  // later reads give the new value although the file lacks it.
  sections_[SectionName(key, section)][std::string(name)] = std::string(value);
  return Save();
}

bool Registry::WriteInt(std::string_view key, std::string_view section, std::string_view name,
                        int value) {
  return WriteText(key, section, name, std::to_string(value));
}

}  // namespace hotaru
