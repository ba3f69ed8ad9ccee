#pragma once
// One outline font at one pixel size, measured and rasterised the way the Windows text
// functions that the games were made with do it: the ascent of the font's Windows metrics,
// grey outlines in 65 levels (0-64) with rows padded to four bytes, and characters drawn into
// a 32-bit bitmap with the top of their cell at the pen. The message font's glyph set and the
// small system font are built from this.
//
// A face is used by one thread at a time; faces opened separately share nothing, so glyph
// sets can be rendered on several threads with one face each.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/image.h"

namespace hotaru {

// The black box of a glyph outline and where it sits.
struct GreyOutline {
  int blackWidth = 0;
  int blackHeight = 0;
  int pitch = 0;    // bytes per row: the width rounded up to a multiple of 4
  int originX = 0;  // the black box's left edge, right of the pen
  int originY = 0;  // the black box's top edge, above the base line
};

class FontFace {
 public:
  // nullptr when the file is not a scalable font or the size is below 1. A collection holds
  // several faces; faceIndex picks one.
  static std::unique_ptr<FontFace> Open(const std::string &fontFile, int pixelSize, bool bold,
                                        int faceIndex = 0);
  ~FontFace();
  FontFace(const FontFace &) = delete;
  FontFace &operator=(const FontFace &) = delete;

  // Pixels per em. false (the size kept) for a size below 1.
  bool SetPixelSize(int pixelSize);
  int PixelSize() const { return pixelSize_; }
  // Base line below the top of the cell: the font's Windows ascender at this size, rounded.
  int Ascent() const { return ascent_; }
  bool Bold() const { return bold_; }
  // The family name the font file gives (UTF-8 as far as it is ASCII, which it mostly is).
  std::string FamilyName() const;
  // Whether the font has a glyph for the character (one without an outline, a blank, counts).
  bool HasCharacter(char32_t c) const;

  // Writes the character's grey levels 0-64 into `out`, row after row at the pitch.
  // nullopt, with `out` untouched, for a character the font lacks, one without an outline
  // (a blank), a failure, or an outline larger than `out`: all of them draw nothing.
  std::optional<GreyOutline> Outline(char32_t c, std::span<uint8_t> out);

  // Draws the character in opaque white over a 32-bit image with the top-left corner of its
  // cell at (x, y), the base line at y + Ascent(), smoothing edges against what is there;
  // alpha bytes are kept. Pixels outside the image are dropped.
  void DrawCharacter(Image &target, int x, int y, char32_t c);

 private:
  struct Face;
  explicit FontFace(std::unique_ptr<Face> face, bool bold);
  // Loads, hints, emboldens and renders the glyph into the face's slot; false when there is
  // nothing to draw.
  bool Render(char32_t c);

  std::unique_ptr<Face> face_;
  bool bold_ = false;
  int pixelSize_ = 0;
  int ascent_ = 0;
};

}  // namespace hotaru
