#pragma once
// Rendering one glyph record: the grey plane from the font's outline (or from the character
// drawn as text), and the alpha plane smoothed out of it, which gives light text its soft
// dark edge. Touches only the workspace and the record it is given, so records can be
// rendered on several threads.

#include <cstdint>

#include "text/font_state.h"

namespace hotaru {

// The grey value of an outline level 0-64: nothing stays nothing, a full level is full, the
// rest is stretched four times (a pixel only partly covered already shows strongly).
constexpr uint8_t GreyOfLevel(int level) {
  return level <= 0 ? 0 : level > 63 ? 255 : static_cast<uint8_t>(4 * level);
}

// A glyph pixel in a colour: the colour masked by the grey level, black where the grey is 0,
// and the alpha of the smoothed plane.
constexpr uint32_t GlyphPixel(uint32_t colour, uint8_t grey, uint8_t alpha) {
  return (colour & (grey * 0x010101u)) | (static_cast<uint32_t>(alpha) << 24);
}

// The smoothing filter Fk: every pixel off the plane's border becomes
// min(255, (k x S) >> 11), S the sum over its 3 x 3 neighbourhood with the four corners
// halved (each rounded down) and the centre doubled. Border pixels of dst are left as they
// are; src and dst are different planes.
void SmoothPlane(const uint8_t *src, uint8_t *dst, int width, int height, int k);

// A record's alpha plane made from its grey plane, as for the glyph set's records: four
// smoothing passes through the scratch plane, which must be clear and as large.
void MakeRecordAlpha(uint8_t *record, uint8_t *scratch, int width, int height);

// The grey value of FreeType's coverage 0-255, through the 65 levels of a grey outline.
constexpr uint8_t GreyOfCoverage(int coverage) {
  return GreyOfLevel((coverage * 64 + 127) / 255);
}

// The cell a record is rendered in.
struct GlyphCell {
  int width = 0;
  int height = 0;
  int columnShift = 0;  // glyphs on demand sit two columns further right
  // Characters drawn as text are read back from this top-left part of the canvas: the glyph
  // set's cell, also for glyphs on demand.
  int readWidth = 0;
  int readHeight = 0;
};

// The fallback fonts of a workspace, none of them opened yet.
void SetFallbackFonts(GlyphWorkspace &work, const std::vector<FontFile> &fonts);

// What a character is drawn from: the workspace's face, or the first fallback font that has
// it (opened at the face's size and weight); face null when none has it. fallback is the
// font's place in the list, or kOwnFace.
inline constexpr int kOwnFace = -1;
struct GlyphSource {
  FontFace *face = nullptr;
  int fallback = kOwnFace;
};
GlyphSource FaceFor(GlyphWorkspace &work, char32_t c);

// Renders the character into the record (width x height grey values, then as many alpha
// values), clearing it first: a character with nothing to draw leaves it blank. The
// workspace's face is used at its current size, or a fallback font when the face lacks the
// character, on the face's base line; the buffers must hold the cell. Answers the fallback
// font's place in the list, or kOwnFace.
int RenderGlyphRecord(GlyphWorkspace &work, char32_t c, bool primitive, const GlyphCell &cell,
                      uint8_t *record);

}  // namespace hotaru
