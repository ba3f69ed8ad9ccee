#pragma once
// Translated text in the message window: a line of UTF-8 shaped at the message font's size
// and laid out on the page's rows at the advances its fonts give, wrapped at blanks, and in
// Chinese and Japanese between any two characters except before closing and after opening
// marks. The line is laid out whole before it appears, so a word never jumps to the next row
// while it is being revealed; it then appears one character at a time at the pace of the
// glyph set's text, its inline codes running where they stand.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hotaru {

struct Engine;

// One glyph with its cell's corner relative to the text area.
struct PlacedShapedGlyph {
  int font = 0;
  uint32_t glyph = 0;
  int x = 0;
  int y = 0;
};

// A character of the line with its glyphs (none for a blank), or an inline code.
struct LaidStep {
  bool isCode = false;
  std::string code;  // between the brackets
  int x = 0;         // where the next character stands: a ruby starts there
  int row = 0;
  std::vector<PlacedShapedGlyph> glyphs;
};

struct LaidLine {
  std::vector<LaidStep> steps;
  int size = 0;        // the pixel size it was shaped at
  int characters = 0;  // for the auto-advance's count
  int endRow = 0;      // where the text after it would go on
  int endX = 0;
};

// Whether a line may break before characters[i] (i > 0).
bool MayBreakBefore(std::u32string_view characters, size_t i);

// Lays the line out from the row and x (pixels from the text area's left, past the face) on.
LaidLine LayOutProportional(Engine &e, std::string_view utf8, int row, int x);

// A translated text without codes (UTF-8) cut into rows of at most `width` pixels at the
// size, at the places LayOutProportional would break it.
std::vector<std::string> WrapTranslatedText(Engine &e, std::string_view utf8, int size, int width);

// Ruby (UTF-8) in small glyphs from x on the row.
void ShowProportionalRuby(Engine &e, std::string_view ruby, int x, int row);

}  // namespace hotaru
