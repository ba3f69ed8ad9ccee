#pragma once
// Outline fonts through FreeType, found by family name through fontconfig. Draws text
// into 32-bit images; the engine's own glyph set is built on top of this.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/image.h"

namespace hotaru {

// The font file of a family (Japanese or Latin name, UTF-8). The Windows fonts that games
// name fall back to the IPA fonts; nullopt when fontconfig finds nothing at all.
std::optional<std::string> FindFontFile(std::string_view familyUtf8);

class FontRenderer {
 public:
  FontRenderer();
  ~FontRenderer();
  FontRenderer(const FontRenderer &) = delete;
  FontRenderer &operator=(const FontRenderer &) = delete;

  bool Open(const std::string &fontFile, int pixelSize);
  bool IsOpen() const;
  int PixelSize() const { return pixelSize_; }

  // Width in pixels of the text when drawn.
  int Measure(std::u32string_view text);
  // Draws the text with its cell's top-left corner at (x, y), blending the glyph coverage
  // with the colour (0xAARRGGBB; its alpha scales the coverage). Answers the advance width.
  int Draw(Image &target, int x, int y, std::u32string_view text, uint32_t argb);

 private:
  struct Face;
  std::unique_ptr<Face> face_;
  int pixelSize_ = 0;
};

}  // namespace hotaru
