#pragma once
// The character grid of the message text, shared by the text appearing a few characters a
// frame and by pages laid out whole: where each character goes, the no-break and hanging
// rules, indentation, the glyph list, and the inline codes in brackets.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "resources/text_utils.h"

namespace hotaru {

struct Engine;

// Characters no row may begin with: punctuation, closing brackets, the long-vowel mark,
// dashes and the small kana.
bool IsNoBreakCharacter(int code);
// Opening brackets that keep column 0 when lines are indented.
bool IsOpeningBracket(int code);

// A bracket opened at `open`: the code between "[" and the next single-byte "]", which is
// looked for from the second character after "[" on. Without a "]" the bracket is not
// closed and `next` passes over the "[" and the character after it.
struct Bracket {
  std::string_view code;
  size_t next = 0;
  bool closed = false;
};
Bracket ReadBracket(std::string_view text, size_t open);

// Places the double-byte character `code` whose lead byte is text[at] on the grid and shows
// its glyph; answers the half-width columns it took.
int PlaceCharacter(Engine &e, std::string_view text, size_t at, int code);

// A glyph of translated text joins the page, its cell's corner at (x, y) of the text area:
// into the text layer, which the window then draws whole (text/message_page.h).
void ShowShapedGlyph(Engine &e, int size, int font, uint32_t glyph, uint32_t colour, int x, int y);

// Ruby text above the characters that follow, from the cursor on.
void ShowRuby(Engine &e, std::string_view ruby);

// Runs the inline code found between brackets; true when the text must stop appearing for
// this frame.
bool RunInlineCode(Engine &e, std::string_view code);
// Ruby and colour, the codes that only change how the text is drawn: true when the code is
// one of them (and has run).
bool RunDrawingCode(Engine &e, std::string_view code);

// The glyph list and the text layer emptied, the cursor at the top left.
void ClearGlyphs(Engine &e);

}  // namespace hotaru
