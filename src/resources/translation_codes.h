#pragma once
// Whether a translation keeps the inline codes of the text it translates. A code runs from
// "[" to the next "]"; a translation whose brackets do not pair, or that drops or adds a code
// that acts (a voice, an effect, a wait, a picture), would play the scene differently, so it
// is refused and the original shown. Colours and ruby are the translator's to place.

#include <string>
#include <string_view>
#include <vector>

namespace hotaru {

struct CodeProblem {
  bool error = false;  // the translation is not used; otherwise a warning
  std::string message;
};

// The problems of a translation (UTF-8) against its original (UTF-8); none when it may be
// shown.
std::vector<CodeProblem> CheckTranslationCodes(std::string_view original,
                                               std::string_view translation);

// No error among the problems.
bool TranslationKeepsCodes(std::string_view original, std::string_view translation);

}  // namespace hotaru
