#pragma once
// Where the message text, the message window and the backlog find their values: the
// configuration fields they read, and the window layout of the current window mode, which
// lives in bank S so that a saved game keeps it.

#include <cstdint>

#include "base/config_table.h"

namespace hotaru {

struct Engine;

// Configuration fields the text reads. A pair (x and y, width and height) is two fields in
// a row: the second lies two bytes after the first.
namespace config {
inline constexpr int kIndent = ConfigOffset("text", "indent");
inline constexpr int kDeriveGrid = ConfigOffset("message_window", "derive_line_counts");
inline constexpr int kLineWaitMode = ConfigOffset("text", "line_wait_mode");
inline constexpr int kLayout = ConfigOffset("text", "layout");
inline constexpr int kLayoutProportional = 1;
inline constexpr int kCentreName = ConfigOffset("name_box", "centre_name");
inline constexpr int kPitchX = ConfigOffset("message_window", "pitch_x");               // pair
inline constexpr int kCharsPerLine = ConfigOffset("message_window", "chars_per_line");  // pair
inline constexpr int kWindowSize = ConfigOffset("message_window", "fallback_width");    // pair
inline constexpr int kWindowX = ConfigOffset("message_window", "x");                    // pair
inline constexpr int kTextWidth = ConfigOffset("message_window", "text_width");         // pair
inline constexpr int kTextX = ConfigOffset("message_window", "text_x");                 // pair
inline constexpr int kFaceNarrowsText = ConfigOffset("face", "narrows_text");
inline constexpr int kFullPitchX = ConfigOffset("full_screen_window", "pitch_x");  // pair
inline constexpr int kFullCharsPerLine = ConfigOffset("full_screen_window", "chars_per_line");
inline constexpr int kFullTextWidth = ConfigOffset("full_screen_window", "text_width");  // pair
inline constexpr int kFullTextX = ConfigOffset("full_screen_window", "text_x");          // pair
inline constexpr int kMarkFrames = ConfigOffset("click_mark", "frames");
inline constexpr int kMarkPeriod = ConfigOffset("click_mark", "frame_period");
inline constexpr int kNameInFrame = ConfigOffset("name_box", "no_plate");
inline constexpr int kNameBoxX = ConfigOffset("name_box", "plate_x");    // pair
inline constexpr int kNameBoxWidth = ConfigOffset("name_box", "width");  // pair
inline constexpr int kNameTextX = ConfigOffset("name_box", "text_x");    // pair
inline constexpr int kMarkX = ConfigOffset("click_mark", "x");           // pair
inline constexpr int kButtonGrowth = ConfigOffset("quick_buttons", "hover_growth");
inline constexpr int kButtonsOnScreen = ConfigOffset("quick_buttons", "relative_to_screen");
// Sixteen pairs x, y, one for each quick button.
inline constexpr int kButtonPositions = ConfigOffset("quick_buttons", "button_1");
inline constexpr int kBacklogGap = ConfigOffset("backlog", "blank_lines");
}  // namespace config

// A size or count of the text grid (font size, line height, characters a line): bank S is
// set by scripts and saved games, so the value is bounded to +-4096, and positions computed
// from it cannot overflow.
int32_t GridLayout(const Engine &e, int index);

// The first text colour (S30) and the others by number.
uint32_t TextColour(const Engine &e, int index);

// The width of the face picture when it narrows the text, else 0.
int FaceTextOffset(const Engine &e);

}  // namespace hotaru
