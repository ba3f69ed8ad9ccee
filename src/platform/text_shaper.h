#pragma once
// Text that is not Japanese, shaped with HarfBuzz over FreeType: kerning, ligatures and the
// marks of every script, at the advances the fonts give. Each run of one script is drawn
// from the first font that has all of its characters — the main font, then fontconfig's
// best font for them in the text's language — and a character no such font has from any
// font that has it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font_list.h"

namespace hotaru {

// Positions are in 64ths of a pixel.
struct ShapedGlyph {
  int font = 0;        // among the shaper's fonts, 0 the main one
  uint32_t glyph = 0;  // the glyph's index in that font
  int cluster = 0;     // the first character (index into the text) it stands for
  int x = 0;           // the glyph's origin, from the text's start
  int advance = 0;
  int xOffset = 0;
  int yOffset = 0;  // upwards
};

// A rendered glyph: coverage 0-255, with its black box's place against the pen on the base
// line.
struct GlyphCoverage {
  int width = 0;
  int height = 0;
  int left = 0;  // right of the pen
  int top = 0;   // above the base line
  std::vector<uint8_t> coverage;
};

class TextShaper {
 public:
  // The main font at the size, bold or not; language as a gettext name ("zh_CN", "ko"),
  // which tells fontconfig which forms of the characters are wanted. nullptr when the main
  // font cannot be opened.
  static std::unique_ptr<TextShaper> Open(const FontFile &main, int pixelSize, bool bold,
                                          std::string_view language);
  ~TextShaper();
  TextShaper(const TextShaper &) = delete;
  TextShaper &operator=(const TextShaper &) = delete;

  // The main font's base line below the top of a line, as the message font's glyph set
  // measures it, so that both stand on one base line.
  int Ascent() const;
  int PixelSize() const { return pixelSize_; }

  std::vector<ShapedGlyph> Shape(std::u32string_view text);
  // nullopt for a glyph with nothing to draw (a blank) or a font that cannot render it.
  std::optional<GlyphCoverage> Render(int font, uint32_t glyph);
  // The fonts in use, for the trace: family names, the main one first.
  std::vector<std::string> FontNames() const;

 private:
  struct Fonts;
  TextShaper(std::unique_ptr<Fonts> fonts, int pixelSize);
  std::unique_ptr<Fonts> fonts_;
  int pixelSize_ = 0;
};

}  // namespace hotaru
