#include "text/backlog_lines.h"

#include <algorithm>

#include "text/message_layout.h"

namespace hotaru {
namespace {

// The first character of text at `at` that is double-byte and may not begin a line.
bool NoBreakAt(std::string_view text, size_t at) {
  if (at >= text.size() || SjisCharLength(text, at) != 2) return false;
  return IsNoBreakCharacter(static_cast<uint8_t>(text[at]) * 256 +
                            static_cast<uint8_t>(text[at + 1]));
}

void AddText(std::vector<std::string> &lines, std::string_view text, size_t most) {
  size_t at = 0;
  while (at < text.size()) {
    size_t end = at;
    while (end < text.size() && end + SjisCharLength(text, end) - at <= most)
      end += SjisCharLength(text, end);
    if (end == at) end += SjisCharLength(text, at);  // a line holds at least one character
    const size_t feed = text.substr(at, end - at).find('\n');
    if (feed != std::string_view::npos) {
      lines.emplace_back(text.substr(at, feed));
      at += feed + 1;
      continue;
    }
    if (NoBreakAt(text, end)) end += 2;
    lines.emplace_back(text.substr(at, end - at));
    at = end;
  }
}

}  // namespace

std::vector<std::string> BuildBacklogLines(std::span<const BacklogEntry> entries, int charsPerLine,
                                           int gap) {
  const size_t most = static_cast<size_t>(std::max(2, 2 * charsPerLine - 2));
  std::vector<std::string> lines;
  for (const BacklogEntry &entry : entries) {
    lines.insert(lines.end(), static_cast<size_t>(std::max(0, gap)), std::string());
    const size_t comma = entry.voice.find(',');
    const std::string name = entry.voice.substr(0, comma);
    const std::string voices =
        comma == std::string::npos ? std::string() : entry.voice.substr(comma + 1);
    if (!name.empty() || !voices.empty()) lines.push_back(">" + name + "," + voices);
    AddText(lines, entry.text, most);
  }
  return lines;
}

}  // namespace hotaru
