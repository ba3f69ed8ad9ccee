// Laying a translated line out on the page's rows.

#include "text/proportional_layout.h"

#include <algorithm>
#include <array>
#include <map>

#include "base/engine.h"
#include "platform/encoding.h"
#include "text/font_state.h"
#include "text/message_layout.h"
#include "text/shaped_glyphs.h"
#include "text/text_config.h"

namespace hotaru {
namespace {

constexpr int kTextTop = 12;  // a row's glyph cells stand this far below the row's top
constexpr int kRubySize = 9;
constexpr int kRubyTop = 5;

bool IsBlank(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x3000;
}

// Characters of the scripts written without blanks between words, which break anywhere:
// Chinese characters, kana, the full-width forms and the marks of CJK text.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000;
}

// Marks no row may begin with: closing brackets and quotes, punctuation, the long-vowel mark,
// the iteration marks and the small kana.
bool IsClosing(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U",.;:!?)]}%\u00BB\u2019\u201D\u2026\u2025\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015"
      U"\u3017\u3019\u301F\u30FC\u3005\u309D\u309E\u30FD\u30FE\u30FB\uFF01\uFF09\uFF0C\uFF0E"
      U"\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\uFF70\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085"
      U"\u3087\u308E\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6";
  return kClosing.find(c) != std::u32string_view::npos;
}

// Marks no row may end with: opening brackets and quotes.
bool IsOpening(char32_t c) {
  static constexpr std::u32string_view kOpening =
      U"([{\u00AB\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301D\uFF08"
      U"\uFF3B\uFF5B";
  return kOpening.find(c) != std::u32string_view::npos;
}

// The line's characters without its codes, and the codes that stand before each character
// (those after the last character at its end).
struct LineText {
  std::u32string characters;
  std::map<size_t, std::vector<std::string>> codesBefore;
};

LineText ReadLine(std::string_view utf8) {
  LineText line;
  for (size_t i = 0; i < utf8.size();) {
    if (utf8[i] == '[') {
      // Translations are taken only with their brackets paired.
      const size_t close = utf8.find(']', i + 1);
      if (close == std::string_view::npos) break;
      line.codesBefore[line.characters.size()].emplace_back(utf8.substr(i + 1, close - i - 1));
      i = close + 1;
      continue;
    }
    size_t end = i + 1;
    while (end < utf8.size() && (static_cast<uint8_t>(utf8[end]) & 0xC0) == 0x80) ++end;
    if (std::optional<std::u32string> c = Utf8ToUtf32(utf8.substr(i, end - i)))
      for (char32_t ch : *c)
        if (ch >= 0x20) line.characters.push_back(ch);  // control characters show nothing
    i = end;
  }
  return line;
}

// Where each character's cluster starts and ends on the shaped line (64ths of a pixel), a
// character inside a cluster taking its cluster's place.
struct Extents {
  std::vector<size_t> clusterOf;
  std::vector<int> left, right;
};

Extents Measure(const ShapedText &shaped) {
  const size_t n = shaped.characters.size();
  Extents x{std::vector<size_t>(n, 0), std::vector<int>(n, INT32_MAX), std::vector<int>(n, 0)};
  std::vector<bool> starts(n, false);
  for (const ShapedGlyph &g : shaped.glyphs) {
    const auto c = static_cast<size_t>(std::clamp(g.cluster, 0, static_cast<int>(n) - 1));
    starts[c] = true;
    x.left[c] = std::min(x.left[c], g.x);
    x.right[c] = std::max(x.right[c], g.x + g.advance);
  }
  size_t cluster = 0;
  for (size_t i = 0; i < n; ++i) {
    if (starts[i]) cluster = i;
    x.clusterOf[i] = cluster;
  }
  for (size_t i = 0; i < n; ++i) {
    const size_t c = x.clusterOf[i];
    if (x.left[c] == INT32_MAX) x.left[c] = x.right[c] = 0;
    x.left[i] = x.left[c];
    x.right[i] = x.right[c];
  }
  return x;
}

// Where rows begin (the first at 0): greedily, at the last place a break may go before the
// row is full. A word longer than a row is broken where it reaches the edge; text that goes
// on in a row after an earlier line's code (x > 0) starts a row of its own when it does not
// fit there. Blanks at a break are dropped.
std::vector<size_t> RowStarts(std::u32string_view c, const Extents &ext, int x, int limit) {
  const size_t n = c.size();
  std::vector<size_t> rowStarts = {0};
  size_t start = 0, lastBreak = 0;
  int pen = x, origin = n > 0 ? ext.left[0] : 0;
  for (size_t i = 0; i < n; ++i) {
    if (i > start && MayBreakBefore(c, i)) lastBreak = i;
    if (IsBlank(c[i]) || pen + ((ext.right[i] - origin + 32) >> 6) <= limit) continue;
    size_t next;
    if (lastBreak > start) {
      next = lastBreak;
    } else if (i > start) {
      next = i;
    } else if (pen > 0) {
      next = start;
    } else {
      continue;  // one character wider than the row stays on it
    }
    while (next < n && IsBlank(c[next])) ++next;
    rowStarts.push_back(next);
    start = lastBreak = next;
    pen = 0;
    origin = next < n ? ext.left[next] : 0;
    i = next - 1;  // the loop goes on at the row's first character
  }
  return rowStarts;
}

}  // namespace

bool MayBreakBefore(std::u32string_view c, size_t i) {
  if (i == 0 || i >= c.size() || IsBlank(c[i])) return false;
  if (IsClosing(c[i]) || IsOpening(c[i - 1])) return false;
  return IsBlank(c[i - 1]) || BreaksAnywhere(c[i]) || BreaksAnywhere(c[i - 1]);
}

LaidLine LayOutProportional(Engine &e, std::string_view utf8, int row, int x) {
  LaidLine out;
  out.size = std::clamp(e.fonts.size, kMinFontSize, kMaxFontSize);
  const LineText line = ReadLine(utf8);
  const ShapedText shaped = ShapeCharacters(e, line.characters, out.size);
  const std::u32string_view c = line.characters;
  const size_t n = c.size();
  out.characters = static_cast<int>(n);
  const Extents ext = Measure(shaped);
  const int limit = std::max(1, GridLayout(e, S_CHARS_PER_LINE)) * GridLayout(e, S_FONT_SIZE);
  const int lineHeight = GridLayout(e, S_LINE_HEIGHT);

  const std::vector<size_t> rowStarts = RowStarts(c, ext, x, limit);
  std::vector<int> rowOf(n), offsetOf(n);
  for (size_t r = 0; r < rowStarts.size(); ++r) {
    const size_t first = rowStarts[r];
    const size_t end = r + 1 < rowStarts.size() ? rowStarts[r + 1] : n;
    const int rowOrigin = first < n ? ext.left[first] : 0;
    for (size_t i = first; i < end; ++i) {
      rowOf[i] = row + static_cast<int>(r);
      offsetOf[i] = (r == 0 ? x : 0) + ((ext.left[i] - rowOrigin + 32) >> 6);
    }
  }
  // Each character's glyphs, placed.
  std::vector<std::vector<PlacedShapedGlyph>> glyphsOf(n);
  const int face = FaceTextOffset(e);
  for (const ShapedGlyph &g : shaped.glyphs) {
    const size_t k = ext.clusterOf[std::min(static_cast<size_t>(std::max(g.cluster, 0)), n - 1)];
    const int glyphPen = face + offsetOf[k] + ((g.x - ext.left[k] + 32) >> 6);
    const CellPlace at =
        ShapedCellPlace(e, out.size, g, glyphPen, rowOf[k] * lineHeight + kTextTop);
    glyphsOf[k].push_back({g.font, g.glyph, at.x, at.y});
  }
  out.endRow = n > 0 ? rowOf[n - 1] : row;
  out.endX = n > 0 ? offsetOf[n - 1] + ((ext.right[n - 1] - ext.left[n - 1] + 32) >> 6) : x;
  for (size_t i = 0; i <= n; ++i) {
    if (auto codes = line.codesBefore.find(i); codes != line.codesBefore.end()) {
      for (const std::string &code : codes->second) {
        LaidStep step;
        step.isCode = true;
        step.code = code;
        step.x = i < n ? offsetOf[i] : out.endX;
        step.row = i < n ? rowOf[i] : out.endRow;
        out.steps.push_back(std::move(step));
      }
    }
    if (i == n) break;
    LaidStep step;
    step.x = offsetOf[i];
    step.row = rowOf[i];
    step.glyphs = std::move(glyphsOf[i]);
    out.steps.push_back(std::move(step));
  }
  return out;
}

std::vector<std::string> WrapTranslatedText(Engine &e, std::string_view utf8, int size, int width) {
  // Where each character starts in the text's bytes.
  std::vector<size_t> byteOf;
  for (size_t i = 0; i < utf8.size(); ++i)
    if ((static_cast<uint8_t>(utf8[i]) & 0xC0) != 0x80) byteOf.push_back(i);
  const std::u32string characters = Utf8ToUtf32(utf8).value_or(std::u32string());
  if (characters.size() != byteOf.size()) return {std::string(utf8)};
  byteOf.push_back(utf8.size());
  const ShapedText shaped = ShapeCharacters(e, characters, size);
  const std::vector<size_t> starts = RowStarts(characters, Measure(shaped), 0, width);
  std::vector<std::string> rows;
  for (size_t r = 0; r < starts.size(); ++r) {
    const size_t end = r + 1 < starts.size() ? starts[r + 1] : characters.size();
    std::string row(utf8.substr(byteOf[starts[r]], byteOf[end] - byteOf[starts[r]]));
    while (!row.empty() && row.back() == ' ') row.pop_back();
    rows.push_back(std::move(row));
  }
  return rows;
}

void ShowProportionalRuby(Engine &e, std::string_view ruby, int x, int row) {
  const ShapedText shaped =
      ShapeCharacters(e, Utf8ToUtf32(ruby).value_or(std::u32string()), kRubySize);
  const int top = row * GridLayout(e, S_LINE_HEIGHT) + kRubyTop;
  const int left = x + FaceTextOffset(e);
  for (const ShapedGlyph &g : shaped.glyphs) {
    const CellPlace at = ShapedCellPlace(e, kRubySize, g, left + ((g.x + 32) >> 6), top);
    ShowShapedGlyph(e, kRubySize, g.font, g.glyph, TextColour(e, 0), at.x, at.y);
  }
}

}  // namespace hotaru
