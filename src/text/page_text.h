#pragma once
// The text of the message page as a reader takes it, for the clipboard (the C key) and the
// text-out stream (--text-out): "Speaker: text" in UTF-8, or the text alone when nobody
// speaks. The page's lines are joined as they stand (the games' text has no blanks between
// words), inline codes are left out and a ruby stands after its base as "base(reading)".

#include <span>
#include <string>
#include <string_view>

#include "text/translation.h"

namespace hotaru {

struct Engine;

// The text of a speaker (Shift-JIS, may be empty) and page lines (Shift-JIS, with codes).
// The base of a ruby is the run of kanji that follows its code (other codes in between are
// passed over); when no kanji follows, the one character that follows.
std::string ReaderText(std::string_view speaker, std::span<const std::string> lines);

// The same for a speaker and lines as they are shown, translated or not; a translation's lines
// are joined by a blank.
std::string ShownReaderText(const ShownText &speaker, std::span<const ShownText> lines);

// The page on screen: every line it holds, also the part still appearing. Empty when the
// page has no text.
std::string PageReaderText(const Engine &e);

// Sends the page to the text-out stream once, when it is shown: its text has finished
// appearing and the game waits for the click that ends the page, or shows a choice beside
// it. The frame loop asks after every frame's logic.
void SendShownPage(Engine &e);
// A page cleared before either (a timed wait and CLS) is sent as it goes, when it has
// finished appearing.
void SendPageBeforeClearing(Engine &e);

}  // namespace hotaru
