// Comparing the inline codes of a translation with its original's.

#include "resources/translation_codes.h"

#include <algorithm>
#include <optional>

#include "resources/text_utils.h"

namespace hotaru {
namespace {

struct Codes {
  std::vector<std::string> acting;  // upper-cased, in order
  std::vector<std::string> names;   // "$0".."$3" and their full-width forms
  std::optional<std::string> broken;
};

bool Acts(std::string_view code) {
  if (code.empty() || code[0] == '~') return false;  // ruby
  const std::string upper = UpperAscii(code.substr(0, code.find(' ')));
  return upper != "C" && upper != "SPR" && upper != "FONT";
}

constexpr std::string_view kFullWidthDollar = "\xEF\xBC\x84";  // "＄" in UTF-8
constexpr std::string_view kFullWidthDigits[] = {"\xEF\xBC\x90", "\xEF\xBC\x91", "\xEF\xBC\x92",
                                                 "\xEF\xBC\x93"};  // "０".."３"

Codes ReadCodes(std::string_view text) {
  Codes c;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ']') {
      c.broken = "a \"]\" closes no \"[\"";
      return c;
    }
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '3') {
      c.names.emplace_back(text.substr(i, 2));
      continue;
    }
    if (text.substr(i).starts_with(kFullWidthDollar)) {
      for (size_t d = 0; d < 4; ++d)
        if (text.substr(i + kFullWidthDollar.size()).starts_with(kFullWidthDigits[d]))
          c.names.push_back("$" + std::to_string(d));
      continue;
    }
    if (text[i] != '[') continue;
    const size_t close = text.find(']', i + 1);
    const size_t reopen = text.find('[', i + 1);
    if (close == std::string_view::npos) {
      c.broken = "a \"[\" is not closed by \"]\"";
      return c;
    }
    if (reopen < close) {
      c.broken = "a \"[\" opens inside another code";
      return c;
    }
    const std::string_view code = text.substr(i + 1, close - i - 1);
    if (Acts(code)) c.acting.push_back(UpperAscii(code));
    i = close;
  }
  return c;
}

std::string List(const std::vector<std::string> &codes) {
  std::string out;
  for (const std::string &c : codes) out += (out.empty() ? "[" : ", [") + c + "]";
  return out;
}

// What `a` holds and `b` lacks, counting repeats.
std::vector<std::string> Missing(std::vector<std::string> a, std::vector<std::string> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  std::vector<std::string> out;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  return out;
}

}  // namespace

std::vector<CodeProblem> CheckTranslationCodes(std::string_view original,
                                               std::string_view translation) {
  std::vector<CodeProblem> problems;
  const Codes o = ReadCodes(original);
  const Codes t = ReadCodes(translation);
  if (t.broken) {
    problems.push_back({true, *t.broken});
    return problems;
  }
  if (const auto lost = Missing(o.acting, t.acting); !lost.empty() && !o.broken)
    problems.push_back({true, "the translation drops " + List(lost)});
  if (const auto added = Missing(t.acting, o.acting); !added.empty() && !o.broken)
    problems.push_back({true, "the translation adds " + List(added)});
  if (const auto lost = Missing(o.names, t.names); !lost.empty())
    problems.push_back({false, "the player name " + lost.front() + " is not in the translation"});
  return problems;
}

bool TranslationKeepsCodes(std::string_view original, std::string_view translation) {
  const std::vector<CodeProblem> problems = CheckTranslationCodes(original, translation);
  return std::none_of(problems.begin(), problems.end(),
                      [](const CodeProblem &p) { return p.error; });
}

}  // namespace hotaru
