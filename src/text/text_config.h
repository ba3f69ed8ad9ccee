#pragma once
// Where the message text, the message window and the backlog find their values: the
// configuration fields they read, and the window layout of the current window mode, which
// lives in bank S so that a saved game keeps it.

#include <cstdint>

namespace hotaru {

struct Engine;

// Configuration fields (offsets in "_CONFIG.KTD").
namespace config {
inline constexpr int kIndent = 522;           // B: lines are indented one full-width character
inline constexpr int kDeriveGrid = 523;       // B: characters and lines follow the text area
inline constexpr int kLineWaitMode = 524;     // B: the auto wait is gathered over the page
inline constexpr int kCentreName = 525;       // B: the speaker's name is centred in its box
inline constexpr int kPitchX = 528;           // W: normal layout: font size, line height
inline constexpr int kCharsPerLine = 532;     // W: normal layout: characters, lines
inline constexpr int kWindowSize = 536;       // W, W: when the window picture is missing
inline constexpr int kWindowX = 540;          // W, W
inline constexpr int kTextWidth = 544;        // W, W
inline constexpr int kTextX = 548;            // W, W
inline constexpr int kFaceNarrowsText = 559;  // B
inline constexpr int kFullPitchX = 560;       // W, W: the whole-screen layout
inline constexpr int kFullCharsPerLine = 564;
inline constexpr int kFullTextWidth = 576;
inline constexpr int kFullTextX = 580;
inline constexpr int kMarkFrames = 589;       // B: frames in the click-wait strip, 0 none
inline constexpr int kMarkPeriod = 590;       // B: screen frames per mark frame
inline constexpr int kNameInFrame = 591;      // B: the name is drawn without its box
inline constexpr int kNameBoxX = 596;         // W, W
inline constexpr int kNameBoxWidth = 600;     // W, W
inline constexpr int kNameTextX = 604;        // W, W
inline constexpr int kMarkX = 616;            // W, W: window mode 0
inline constexpr int kButtonGrowth = 622;     // B: percent a hovered button grows, 0 none
inline constexpr int kButtonsOnScreen = 623;  // B: button positions count from the screen
inline constexpr int kButtonPositions = 624;  // 16 x (W x, W y)
inline constexpr int kBacklogLayout = 1792;   // 14 x W, see full_backlog.cpp
inline constexpr int kBacklogGap = 1820;      // B: empty lines before each backlog entry
}  // namespace config

// Bank S entries of the window layout (S182-S195) and the window mode.
namespace layout {
inline constexpr int kMarkX = 182;
inline constexpr int kMarkY = 183;
inline constexpr int kWindowX = 184;
inline constexpr int kWindowY = 185;
inline constexpr int kTextX = 186;
inline constexpr int kTextY = 187;
inline constexpr int kTextWidth = 188;
inline constexpr int kTextHeight = 189;
inline constexpr int kCharsPerLine = 190;
inline constexpr int kLines = 191;
inline constexpr int kFontSize = 192;
inline constexpr int kLineHeight = 193;
inline constexpr int kNameX = 194;
inline constexpr int kNameY = 195;
inline constexpr int kMode = 803;
}  // namespace layout

// Bank S: the background zoom (state, zoom, ..., target x and y) that a backlog entry keeps.
inline constexpr int kBgZoomFirst = 150;
inline constexpr int kBgZoomState = 150;
inline constexpr int kBgZoomFactor = 151;
inline constexpr int kBgZoomTargetX = 157;
inline constexpr int kBgZoomTargetY = 158;

// The value of a layout entry of bank S.
int32_t Layout(const Engine &e, int index);
int32_t &Layout(Engine &e, int index);
// A size or count of the text grid (font size, line height, characters a line): bank S is
// set by scripts and saved games, so the value is bounded to +-4096, and positions computed
// from it cannot overflow.
int32_t GridLayout(const Engine &e, int index);

// The first text colour (S30) and the others by number.
uint32_t TextColour(const Engine &e, int index);

// The width of the face picture when it narrows the text, else 0.
int FaceTextOffset(const Engine &e);

}  // namespace hotaru
