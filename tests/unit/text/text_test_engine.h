#pragma once
// A headless engine for the message text, window and backlog tests: a game folder holding
// the window pictures a test gives, a glyph set of solid cells (each character a block of its
// colour, so where it went shows in pixels), a configured window layout, and the window set
// up as at start-up.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/engine_records.h"
#include "platform/image.h"
#include "support/headless_engine.h"
#include "support/temp_dir.h"

namespace hotaru::test {

inline constexpr int kFontSize = 16;
inline constexpr int kCellWidth = kFontSize + 12;
inline constexpr int kCellHeight = kFontSize + 20;
inline constexpr int kLineHeight = 32;

// The configured normal window: at (20, 300), its text area at (10, 8) inside it, 20
// characters a line, 4 lines.
inline constexpr int kWindowX = 20;
inline constexpr int kWindowY = 300;
inline constexpr int kTextX = 10;
inline constexpr int kTextY = 8;
inline constexpr int kCharsPerLine = 20;

inline constexpr uint32_t kWhite = 0xFFFFFFFF;
inline constexpr uint32_t kBacklogLineColour = 0xFF00FF00;  // S34
inline constexpr uint32_t kStoredPageColour = 0xFF0000FF;   // S35

// "漢", "。", "、", "「", "＄０"
inline constexpr std::string_view kKan = "\x8A\xBF";
inline constexpr std::string_view kFullStop = "\x81\x42";
inline constexpr std::string_view kComma = "\x81\x41";
inline constexpr std::string_view kOpenQuote = "\x81\x75";
inline constexpr std::string_view kFullWidthDollarZero = "\x81\x90\x82\x4F";

// A picture of one colour.
Image Solid(int width, int height, uint32_t argb);

// n times the text.
std::string Repeat(std::string_view text, int n);

class TextTestEngine {
 public:
  using Pictures = std::vector<std::pair<std::string, Image>>;
  // The game's picture archive holds the pictures.
  explicit TextTestEngine(const Pictures &pictures = {});

  Engine &e() { return game.e(); }
  void W(int offset, int value);  // a signed 16-bit configuration field
  void B(int offset, int value);
  // The window built again from the configuration as it is now.
  void SetUpWindow();

  // The line appears as the interpreter hands it over (updateMessage included).
  void Show(std::string_view line, uint32_t colour = kWhite);
  // Frames of the text appearing until the line is shown whole (at most `limit`).
  int ShowWhole(std::string_view line, int limit = 1000);
  // The position of each glyph shown, in order.
  std::vector<std::pair<int, int>> GlyphPositions();

  // The back buffer cleared, the window drawn; the pixel at a screen point.
  void DrawWindow();
  uint32_t Pixel(int x, int y);

  TempDir dir;
  HeadlessEngine game;
};

}  // namespace hotaru::test
