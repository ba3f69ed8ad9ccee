// The character grid: rows of half-width columns in the text area, with the no-break rule
// (a row never begins with a closing mark), the hanging rule (a closing mark that ends the
// line may stand past the last column) and indentation.

#include "text/message_layout.h"

#include <algorithm>
#include <array>

#include "base/engine.h"
#include "resources/text_utils.h"
#include "text/glyph_graphs.h"
#include "text/message_page.h"
#include "text/shaped_glyphs.h"
#include "text/text_config.h"
#include "text/window_state.h"

namespace hotaru {
namespace {

// Punctuation, closing brackets, the long-vowel mark and dashes; small katakana; small
// hiragana.
constexpr std::array<uint16_t, 36> kNoBreak = {
    0x8141, 0x8142, 0x8145, 0x8148, 0x8149, 0x8158, 0x815B, 0x815C, 0x8160, 0x8163, 0x8176, 0x8178,
    0x817A, 0x817C, 0x8340, 0x8342, 0x8344, 0x8346, 0x8348, 0x8362, 0x8383, 0x8385, 0x8387, 0x838E,
    0x8395, 0x8396, 0x829F, 0x82A1, 0x82A3, 0x82A5, 0x82A7, 0x82C1, 0x82E1, 0x82E3, 0x82E5, 0x82EC,
};
// "（", "「", "『", "【"
constexpr std::array<uint16_t, 4> kOpeningBrackets = {0x8169, 0x8175, 0x8177, 0x8179};

constexpr int kTextTop = 12;  // a row's glyphs stand this far below the row's top

int CodeAt(std::string_view text, size_t i) {
  const auto lead = static_cast<uint8_t>(text[i]);
  if (SjisCharLength(text, i) == 1) return lead;
  return lead * 256 + static_cast<uint8_t>(text[i + 1]);
}

// The glyph joins the page: into the glyph list and into the text layer.
void ShowGlyph(Engine &e, int code, uint32_t colour, int x, int y, int sizedAt) {
  MessagePage &m = e.message;
  if (m.glyphCount >= kMaxGlyphs) return;  // a page is cleared long before this
  const std::optional<GlyphGraph> g = sizedAt > 0
                                          ? makeSizedGlyphGraph(e, code, colour, x, sizedAt, y)
                                          : makeGlyphGraph(e, code, colour, x, y);
  if (!g) return;
  m.glyphs[static_cast<size_t>(m.glyphCount++)] = *g;
  const int layer = e.window.textLayer.softImage;
  if (sizedAt > 0) {
    drawSizedGlyphInto(e, code, colour, x, y, sizedAt, layer);
  } else {
    drawGlyphInto(e, code, colour, x, layer, y);
  }
  m.textLayerChanged = true;
}

int FontSize(const Engine &e) {
  return GridLayout(e, S_FONT_SIZE);
}

}  // namespace

bool IsNoBreakCharacter(int code) {
  return std::find(kNoBreak.begin(), kNoBreak.end(), code) != kNoBreak.end();
}

bool IsOpeningBracket(int code) {
  return std::find(kOpeningBrackets.begin(), kOpeningBrackets.end(), code) !=
         kOpeningBrackets.end();
}

Bracket ReadBracket(std::string_view text, size_t open) {
  size_t i = open + 1;
  const size_t afterFirst = i < text.size() ? i + SjisCharLength(text, i) : i;
  for (i = afterFirst; i < text.size(); i += SjisCharLength(text, i))
    if (text[i] == ']') return {text.substr(open + 1, i - open - 1), i + 1, true};
  return {{}, afterFirst, false};
}

int PlaceCharacter(Engine &e, std::string_view text, size_t at, int code) {
  MessagePage &m = e.message;
  const int columns = 2 * std::max(1, GridLayout(e, S_CHARS_PER_LINE));
  const bool indent = e.settings.B(config::kIndent) != 0;
  // A closing mark that ends the line may hang past the last column.
  const int hanging = at + 2 == text.size() && IsNoBreakCharacter(code) ? 2 : 0;
  // With one place left, a character whose follower may not begin a row goes down with it,
  // unless the follower ends the line and may hang instead.
  if (at + 5 <= text.size() && columns == m.column + 2 && !IsNoBreakCharacter(code) &&
      IsNoBreakCharacter(CodeAt(text, at + 2))) {
    ++m.row;
    m.column = 0;
  }
  if (m.column >= hanging + columns) {
    ++m.row;
    m.column = indent ? 2 : 0;
  }
  if (indent && m.column == 0 && !IsOpeningBracket(code)) m.column = 2;
  const int x = m.column * FontSize(e) / 2 + FaceTextOffset(e);
  const int y = m.row * GridLayout(e, S_LINE_HEIGHT) + kTextTop;
  ShowGlyph(e, code, m.colour, x, y, 0);
  const int width = code < 0x8140 ? 1 : 2;
  m.column += width;
  return width;
}

void ShowShapedGlyph(Engine &e, int size, int font, uint32_t glyph, uint32_t colour, int x, int y) {
  MessagePage &m = e.message;
  DrawShapedGlyphInto(e, size, font, glyph, colour, x, y, e.window.textLayer.softImage);
  m.drawnAsLayer = true;
  m.textLayerChanged = true;
}

void ClearGlyphs(Engine &e) {
  MessagePage &m = e.message;
  std::fill_n(m.glyphs.begin(), m.glyphCount, GlyphGraph{});
  m.glyphCount = 0;
  TrimGlyphGraphs(e);
  TrimShapedGlyphs(e);
  e.platform.softImages.Fill(e.window.textLayer.softImage, 0, 0, 0, 0);
  m.textLayerChanged = true;
  m.row = 0;
  m.column = 0;
  m.penX = 0;
  m.drawnAsLayer = false;
}

// Ruby: small glyphs above the characters that follow, five pixels a byte.
void ShowRuby(Engine &e, std::string_view ruby) {
  constexpr int kRubySize = 9;
  constexpr int kRubyPitch = 5;
  constexpr int kRubyTop = 5;
  const MessagePage &m = e.message;
  int x = (m.column == 0 ? 2 : m.column) * FontSize(e) / 2 + FaceTextOffset(e);
  const int y = m.row * GridLayout(e, S_LINE_HEIGHT) + kRubyTop;
  for (size_t i = 0; i < ruby.size();) {
    const size_t bytes = SjisCharLength(ruby, i);
    ShowGlyph(e, CodeAt(ruby, i), TextColour(e, 0), x, y, kRubySize);
    x += kRubyPitch * static_cast<int>(bytes);
    i += bytes;
  }
}

}  // namespace hotaru
