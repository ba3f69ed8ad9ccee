#pragma once
// The backlog: the pages the player has seen with the scene behind each, and the state of
// its two screens (pages inside the message window, and the scrolling list).

#include <array>
#include <string>
#include <vector>

#include "base/variable_banks.h"
#include "text/window_state.h"

namespace hotaru {

inline constexpr int kBacklogCapacity = 300;
inline constexpr int kBacklogEviction = 50;  // oldest pages dropped when the backlog is full
inline constexpr int kBgZoomValues = S_ZOOM_STEP - S_ZOOM_STATE + 1;  // S150-S161

struct BacklogEntry {
  std::string text;        // the page's lines joined with "\n", bracket codes removed
  std::string background;  // the name, or "name,zoom,x,y" while the background was zoomed
  std::string voice;       // the name plate, ",", then the page's voices joined with ","
  std::string sprites;     // the layout sprites joined with ",", then "," and the SPR line
};

// What the window backlog puts back when it closes.
struct SavedScene {
  int spriteCount = 0;
  std::array<std::string, 5> spriteNames;
  std::string background;
  std::array<int, kBgZoomValues> zoom{};
  std::string speaker;
  uint32_t speakerColour = 0;
  std::string face;
  uint32_t colour = 0;                // of the text appearing next
  int column = 0, row = 0, penX = 0;  // where the text goes on
  int spriteLine = 0;
};

// The eight pictures of the full backlog's bar and buttons, loaded with the window.
enum BacklogPart : int {
  kPartBar,
  kPartThumb,
  kPartUp,
  kPartUpHover,
  kPartDown,
  kPartDownHover,
  kPartVoice,
  kPartVoiceHover,
  kBacklogParts,
};

// What the pointer is over in the full backlog; a voice button is kHoverVoice + its row.
enum BacklogHover : int {
  kHoverNone = 0,
  kHoverUp = 1,
  kHoverDown = 2,
  kHoverBar = 3,
  kHoverVoice = 10
};

struct BacklogState {
  std::vector<BacklogEntry> entries;  // oldest first, at most kBacklogCapacity
  int spriteLine = 0;                 // the script line of the last SPR command

  // The window backlog.
  int BacklogPage = 0;  // counted back from the newest entry, 1 = newest
  SavedScene saved;

  // The full backlog.
  std::array<WindowPicture, kBacklogParts> parts;
  WindowPicture base;              // "sys_bl_base"
  WindowPicture canvas;            // the visible rows of text
  std::vector<std::string> lines;  // display lines; a voice header begins with ">"
  std::vector<bool> translated;    // of each display line: a translation's row, UTF-8
  int BacklogScroll = 1;           // lines back from the end; 1 puts the last line at the bottom
  int visibleLines = 0;
  std::vector<std::string> rowVoices;  // the voice of each visible row, empty for none
  int hovered = kHoverNone;
  bool dragging = false;
  int thumbOffset = 0;
};

}  // namespace hotaru
