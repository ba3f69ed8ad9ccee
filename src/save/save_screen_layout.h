#pragma once
// The layout of the save and load screens, from the configuration file.

#include "base/config_table.h"
#include "base/engine.h"

namespace hotaru {

struct ScreenRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

namespace save_layout {
inline constexpr int kCardWidth = ConfigOffset("save_screen", "card_width");
inline constexpr int kCardHeight = ConfigOffset("save_screen", "card_height");
inline constexpr int kFirstCardX = ConfigOffset("save_screen", "first_card_x");
inline constexpr int kFirstCardY = ConfigOffset("save_screen", "first_card_y");
inline constexpr int kCardStepX = ConfigOffset("save_screen", "card_step_x");
inline constexpr int kCardStepY = ConfigOffset("save_screen", "card_step_y");
inline constexpr int kColumnsFirst = ConfigOffset("save_screen", "columns_first");
inline constexpr int kTextX = ConfigOffset("save_screen", "text_x");
inline constexpr int kCaptionX = ConfigOffset("save_screen", "caption_x");
inline constexpr int kDateX = ConfigOffset("save_screen", "date_x");
inline constexpr int kTimeX = ConfigOffset("save_screen", "time_x");
inline constexpr int kCaptionFontSize = ConfigOffset("save_screen", "caption_font_size");
inline constexpr int kDateFontSize = ConfigOffset("save_screen", "date_font_size");
inline constexpr int kCaptionLineBytes = ConfigOffset("save_screen", "caption_line_bytes");
inline constexpr int kCaptionLinePitch = ConfigOffset("save_screen", "caption_line_pitch");
inline constexpr int kThumbnailInCard = ConfigOffset("save_screen", "thumbnail_in_card");
inline constexpr int kThumbnailX = ConfigOffset("save_screen", "thumbnail_x");
inline constexpr int kLatestX = ConfigOffset("save_screen", "latest_marker_x");
inline constexpr int kPageButtonWidth = ConfigOffset("save_screen", "page_button_width");
inline constexpr int kFirstPageButtonX = ConfigOffset("save_screen", "first_page_button_x");
inline constexpr int kPageButtonStepX = ConfigOffset("save_screen", "page_button_step_x");
inline constexpr int kClose = ConfigOffset("save_screen", "close_button");
inline constexpr int kDelete = ConfigOffset("save_screen", "delete_button");
inline constexpr int kCopy = ConfigOffset("save_screen", "copy_button");
inline constexpr int kMove = ConfigOffset("save_screen", "move_button");
inline constexpr int kPrevious = ConfigOffset("save_screen", "previous_page_button");
inline constexpr int kNext = ConfigOffset("save_screen", "next_page_button");
inline constexpr int kSaveTab = ConfigOffset("save_screen", "save_tab");
inline constexpr int kLoadTab = ConfigOffset("save_screen", "load_tab");
}  // namespace save_layout

// A pair of signed 16-bit fields (x at offset, y after it).
inline int ConfigX(const Engine &e, int offset) {
  return e.settings.W(offset);
}
inline int ConfigY(const Engine &e, int offset) {
  return e.settings.W(offset + 2);
}
inline ScreenRect ConfigRectAt(const Engine &e, int offset) {
  const EngineSettings &s = e.settings;
  return {s.W(offset), s.W(offset + 2), s.W(offset + 4), s.W(offset + 6)};
}

// Card i of a page, by rows first or columns first.
ScreenRect CardRect(const Engine &e, int i);
ScreenRect PageButtonRect(const Engine &e, int page);
// The rectangle of a button id (21-28), empty when the game has no such button.
ScreenRect ButtonRect(const Engine &e, int id);
// A caption's text after its date and time, split at "\N" into at most ten lines and cut
// at the line length in bytes (0: not cut) without splitting a double-byte character.
inline constexpr size_t kCaptionTextStart = 20;  // after "YYYY/MM/DD hh:mm:ss\n"
std::vector<std::string> CaptionLines(std::string_view caption, int lineBytes);

}  // namespace hotaru
