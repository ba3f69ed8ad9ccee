#pragma once
// Message text: the page being shown character by character.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "text/translation.h"

namespace hotaru {

struct Engine;

void updateMessage(Engine &e);  // one frame of the text appearing
void FinishText(Engine &e);     // the text still appearing is shown whole
void FinishPage(Engine &e);     // the page is done: into the backlog, then cleared
// Whether a line is still appearing or waits to begin.
bool IsTextAppearing(const Engine &e);
// The speed at which characters appear: half-width columns a frame, 1-4; level 0 shows a
// line at once.
void SetMessageSpeedLevel(Engine &e, int level);

// The player names put into a text: "＄０"-"＄３" and "$0"-"$3".
std::string substituteNames(Engine &e, std::string_view text);
// A message line of the script starts appearing in the colour of its read mark.
// `shown` is the line in the player's language (the line itself when it is not translated).
void StartMessageLine(Engine &e, std::string_view text, uint32_t colour, ShownText shown);
// A line shown as the game has it.
void StartMessageLine(Engine &e, std::string_view text, uint32_t colour);
// The text carried over from the last page, and its flag (0 none): the line handed over
// and not yet shown whole, flagged with how it appears (see DisplayState).
int CarriedTextFlag(const Engine &e);
void ClearCarriedText(Engine &e);
// The characters shown since the last click wait; the count starts again from 0.
int TakeShownCharacters(Engine &e);
// The auto-advance countdown for a page of that many characters (when auto mode is on).
void setAutoCountdown(Engine &e, int characters);
void clearPage(Engine &e);  // CLS
// A face that narrows the text takes this many pixels at the left of the text area (0:
// none); the characters per line follow from the width that remains.
void SetFaceTextWidth(Engine &e, int faceWidth);
// Lays the lines out whole in the colour, replacing the glyphs shown (a restored game, a
// backlog page inside the window); the page's own lines are not changed.
void relayoutPage(Engine &e, uint32_t colour, std::span<const std::string> lines);
// The same for lines as they are shown.
void relayoutShown(Engine &e, uint32_t colour, std::span<const ShownText> shownLines);
// The page's own lines drawn again as they were shown: each in the colour it began in (the
// colour for a line without one), running only the codes that draw (ruby and colour), so
// no voice plays and no wait changes.
void RedrawPage(Engine &e, uint32_t colour);
// The colour of the message or speaker line being executed in the context, and its read
// mark: read lines may be skipped, unread lines end skipping.
uint32_t LineColour(Engine &e, int context);

}  // namespace hotaru
