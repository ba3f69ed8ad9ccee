#pragma once
// The message page: the lines shown since the page was last cleared, the line appearing
// now, the character grid and the glyph of every character shown.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "text/fonts.h"
#include "text/proportional_layout.h"
#include "text/translation.h"

namespace hotaru {

inline constexpr int kMaxGlyphs = 2000;
// A page is cleared at every click that ends it; lines beyond this would all lie below the
// window, and a script that never clears must not grow the page without end.
inline constexpr int kMaxPageLines = 100;

// How the line being shown appears. Grep "ORDER DISPLAY" if you change one: saved games
// keep the number.
// ORDER DISPLAY
enum DisplayState : int {
  kDisplayIdle = 0,
  kDisplayShowing = 1,  // a few characters a frame
  kDisplayAtOnce = 2,   // the rest of the line in one go
};

struct MessagePage {
  std::vector<std::string> pageLines;  // the last one is being shown; the game's own text
  std::vector<ShownText> shownLines;   // the same lines as shown, in the player's language
  // The colour each page line began in, as the interpreter handed it over (its colour codes
  // change the colour along the line); a line laid out from elsewhere has none.
  std::vector<uint32_t> lineColours;
  bool linesDropped = false;  // a line came when the page was full (reported once)
  std::string pendingLine;    // handed over by the interpreter, not taken yet
  ShownText pendingShown;
  bool hasPendingLine = false;
  int displayState = kDisplayIdle;
  // The next character of the last page line: its byte, or for a translated line its step.
  size_t position = 0;
  LaidLine laidOut;  // the translated line being shown

  // The grid: half-width columns (a full-width character takes two) and rows, from 0.
  int column = 0;
  int row = 0;
  int penX = 0;                               // where translated text goes on in the row, pixels
  std::array<GlyphGraph, kMaxGlyphs> glyphs;  // positions relative to the text area
  int glyphCount = 0;
  bool textLayerChanged = false;  // the window's text layer needs a new graph
  // A page with translated text is drawn as its text layer in one piece, not glyph by glyph:
  // a translation's letters stand close, and merged they keep their light insides clear of
  // the dark edge of the next, and a page of them costs one draw.
  bool drawnAsLayer = false;

  uint32_t colour = 0xFFFFFFFF;
  int speed = 2;          // half-width columns a frame, 0 shows a line at once
  int speedOverride = 0;  // frames between steps from the S code, 0 none
  int speedCountdown = 0;
  bool atOnce = false;  // the rest of the line shows in one go (ATONCE, finishing)

  bool sentOut = false;  // the page went to the text-out stream

  int autoWait = 0;             // frames a step of auto mode waits; AutoCountdown counts them down
  int accumulatedAutoWait = 0;  // over the page, with LineWaitMode on

  void ClearLines() {
    pageLines.clear();
    shownLines.clear();
    lineColours.clear();
    linesDropped = false;
  }
};

}  // namespace hotaru
