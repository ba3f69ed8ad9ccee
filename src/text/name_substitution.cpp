// Player names in message and speaker lines.

#include <string>

#include "base/engine.h"
#include "text/message_layout.h"
#include "text/message_text.h"

namespace hotaru {
namespace {

// "＄" then "０"-"３"; the full-width marks are replaced before "$0"-"$3".
constexpr std::string_view kFullWidthMark = "\x81\x90\x82";
constexpr uint8_t kFullWidthZero = 0x4F;

// Replaces every mark followed by a digit byte from `zero` to zero + 3 with that player
// name, looking only at character boundaries (a trail byte may look like "$").
std::string Replace(const Engine &e, std::string_view text, std::string_view mark, uint8_t zero) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t end = i + mark.size();
    if (end < text.size() && text.substr(i, mark.size()) == mark) {
      const int n = static_cast<uint8_t>(text[end]) - zero;
      if (n >= 0 && n < 4) {
        out += e.settings.playerNames[static_cast<size_t>(n)];
        i = end + 1;
        continue;
      }
    }
    const size_t bytes = SjisCharLength(text, i);
    out.append(text.substr(i, bytes));
    i += bytes;
  }
  return out;
}

}  // namespace

std::string substituteNames(Engine &e, std::string_view text) {
  return Replace(e, Replace(e, text, kFullWidthMark, kFullWidthZero), "$", '0');
}

}  // namespace hotaru
