// Strings written into soft images from the glyph set.

#include <optional>

#include "base/engine.h"
#include "resources/text_utils.h"
#include "text/fonts.h"

namespace hotaru {
namespace {

struct Character {
  int code = 0;
  size_t bytes = 1;
};

// A lead byte at the very end stands alone.
Character CharacterAt(std::string_view text, size_t i) {
  const auto b = static_cast<uint8_t>(text[i]);
  if (IsSjisLead(b) && i + 1 < text.size()) return {b * 256 + static_cast<uint8_t>(text[i + 1]), 2};
  return {b, 1};
}

// The position of the "]" that closes the bracket opened at `open`, passing over double-byte
// characters (a trail byte may look like "]"); npos when it is not closed.
size_t BracketEnd(std::string_view text, size_t open) {
  for (size_t i = open + 1; i < text.size(); i += CharacterAt(text, i).bytes)
    if (text[i] == ']') return i;
  return std::string_view::npos;
}

int ImageWidth(Engine &e, int softImage) {
  int width = 0;
  return e.platform.softImages.Size(softImage, &width, nullptr) == 0 ? width : 0;
}

// Places characters left to right while they fit the width.
struct Pen {
  int x = 0;
  int width = 0;
  int advance = 0;

  // Where the character goes; nullopt when it would pass the right edge, which ends the
  // string.
  std::optional<int> Place(const Character &c) {
    const int step = c.bytes == 2 ? advance : advance / 2;
    if (x + step > width) return std::nullopt;
    const int at = x;
    x += step;
    return at;
  }
};

// Calls draw(code, x) for each character that fits.
template <typename Draw>
void WriteCharacters(std::string_view text, Pen pen, Draw draw) {
  for (size_t i = 0; i < text.size();) {
    const Character c = CharacterAt(text, i);
    const std::optional<int> at = pen.Place(c);
    if (!at) return;
    draw(c.code, *at);
    i += c.bytes;
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::optional<uint32_t> ColourOfCode(std::string_view inside, uint32_t colour) {
  if (inside.size() < 5 || (inside[0] != 'C' && inside[0] != 'c') || inside[1] != ' ')
    return std::nullopt;
  uint32_t rgb = 0;
  for (int i = 0; i < 3; ++i) {
    const int digit = HexDigit(inside[static_cast<size_t>(2 + i)]);
    if (digit < 0) return std::nullopt;
    rgb = rgb << 8 | static_cast<uint32_t>(digit * 16);
  }
  return (colour & 0xFF000000u) | rgb;
}

int visibleLength(std::string_view text) {
  int length = 0;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '[') {
      const size_t end = BracketEnd(text, i);
      if (end == std::string_view::npos) break;
      i = end + 1;
      continue;
    }
    const Character c = CharacterAt(text, i);
    length += static_cast<int>(c.bytes);
    i += c.bytes;
  }
  return length;
}

void drawText(Engine &e, std::string_view text, int x, int y, int destination, int advance) {
  drawTextColoured(e, text, x, y, static_cast<uint32_t>(GameState(e, S_TEXT_COLOUR)), destination,
                   advance);
}

void drawTextColoured(Engine &e, std::string_view text, int x, int y, uint32_t colour,
                      int destination, int advance) {
  WriteCharacters(text, Pen{x, ImageWidth(e, destination), advance},
                  [&](int code, int at) { drawGlyphInto(e, code, colour, at, destination, y); });
}

void drawSizedText(Engine &e, std::string_view text, int x, int y, uint32_t colour, int destination,
                   int size, int advance) {
  WriteCharacters(text, Pen{x, ImageWidth(e, destination), advance}, [&](int code, int at) {
    drawSizedGlyphInto(e, code, colour, at, y, size, destination);
  });
}

void drawTextCentred(Engine &e, std::string_view text, uint32_t colour, int advance,
                     int destination, int y) {
  const int width = ImageWidth(e, destination);
  const int textWidth = visibleLength(text) * advance / 2;
  if (textWidth > width) return;
  Pen pen{(width - textWidth) / 2, width, advance};
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '[') {
      const size_t end = BracketEnd(text, i);
      if (end == std::string_view::npos) return;
      colour = ColourOfCode(text.substr(i + 1, end - i - 1), colour).value_or(colour);
      i = end + 1;
      continue;
    }
    const Character c = CharacterAt(text, i);
    const std::optional<int> at = pen.Place(c);
    if (!at) return;
    drawGlyphInto(e, c.code, colour, *at, destination, y);
    i += c.bytes;
  }
}

}  // namespace hotaru
