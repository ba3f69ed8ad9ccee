#pragma once
// Script sources written in UTF-8, converted to the Shift-JIS (CP932) the compiler reads.

#include <optional>
#include <string>
#include <string_view>

namespace hotaru {

struct Utf8SourceProblem {
  int line = 0;         // 1-based
  std::string message;  // UTF-8: which character, and why
};

struct Utf8Source {
  std::optional<std::string> sjis;
  Utf8SourceProblem problem;  // when sjis is empty
};

// The whole text in CP932; a leading byte-order mark is dropped. The first character that
// CP932 cannot hold (or the first byte that is not UTF-8) is the problem otherwise.
Utf8Source Utf8SourceToSjis(std::string_view utf8);

// Whether every byte belongs to a whole UTF-8 sequence: Shift-JIS text with kana or kanji
// almost never does, so a source that is UTF-8 and not plain ASCII was written in UTF-8.
bool IsUtf8(std::string_view text);

}  // namespace hotaru
