#pragma once
// The encoding of a script source: the engine's own Shift-JIS, or UTF-8 as today's editors
// write it. A game's config.ini may say which one its sources use; otherwise each file is
// looked at: a byte-order mark, or UTF-8 with characters beyond ASCII that is not also
// plausible Shift-JIS text, is UTF-8, anything else Shift-JIS. Bytes that are valid in
// both are told apart by the kanji Shift-JIS would read in them.

#include <optional>
#include <string>
#include <string_view>

namespace hotaru {

enum class SourceEncoding { kShiftJis, kUtf8 };

// "Shift-JIS", "UTF-8".
std::string_view EncodingName(SourceEncoding encoding);

// The encoding of a config.ini value ("utf-8", "utf8", "shift-jis", "sjis", "cp932", in any
// letter case); nothing for another word.
std::optional<SourceEncoding> EncodingFromName(std::string_view name);

// Whether the bytes read as Shift-JIS text: every character whole and known to CP932, no
// control bytes but tab, carriage return and line feed, and no half-width katakana, which
// scripts do not use (the engine passes over half-width characters in text) and which
// UTF-8 bytes read as Shift-JIS are full of.
bool IsShiftJisText(std::string_view bytes);

// The encoding a source's bytes are in, judged from the bytes alone.
SourceEncoding DetectSourceEncoding(std::string_view bytes);

struct DecodedSource {
  std::optional<std::string> sjis;                      // the text the compiler reads
  SourceEncoding encoding = SourceEncoding::kShiftJis;  // what the bytes were read as
  int problemLine = 0;                                  // 1-based, when sjis is empty
  std::string problem;  // UTF-8, when sjis is empty: what is wrong and what to do
};

// A source's bytes as Shift-JIS text, read in the encoding in force (nothing: detected).
// Bytes that do not fit the encoding in force are refused, saying which one they look like.
DecodedSource DecodeSource(std::string_view bytes, std::optional<SourceEncoding> inForce);

}  // namespace hotaru
