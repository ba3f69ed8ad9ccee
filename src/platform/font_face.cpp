/*
 * Turns single characters of one outline font into pixels through FreeType, either as a buffer of
 * grey levels or blended in white into a 32-bit image. Open builds the FreeType face and sets its
 * first size; both ways of output then go through Render, which leaves its bitmap in the face's
 * one glyph slot. The next Render overwrites that slot, so a caller has to use up the bitmap
 * before it asks for another character. The pixel size is state of the face too, and SetPixelSize
 * keeps the ascent in step with it.
 */
#include "platform/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <array>
#include <cstring>

#include "platform/blend.h"

namespace hotaru {
namespace {

// FreeType's coverage 0-255 in the 65 levels of a Windows grey outline, rounded.
constexpr std::array<uint8_t, 256> kLevelOfCoverage = [] {
  // Adding 127, just under half of 255, makes the division round to the nearest level: coverage 1
  // gives 191 / 255 = 0, 2 gives 255 / 255 = 1, and 255 gives 16447 / 255 = 64.
  std::array<uint8_t, 256> levels{};
  for (int v = 0; v < 256; ++v)
    levels[static_cast<size_t>(v)] = static_cast<uint8_t>((v * 64 + 127) / 255);
  return levels;
}();

const uint8_t *BitmapRow(const FT_Bitmap &bitmap, int row) {
  // A negative pitch stores the rows bottom up.
  const int rows = static_cast<int>(bitmap.rows);
  return bitmap.pitch >= 0 ? bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch
                           : bitmap.buffer + static_cast<ptrdiff_t>(rows - 1 - row) * -bitmap.pitch;
}

}  // namespace

struct FontFace::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face goes before the library, since closing the library frees the faces still open on it.
  // Both pointers start null, so an Open that stops halfway releases just what it had made.
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

FontFace::FontFace(std::unique_ptr<Face> face, bool bold) : face_(std::move(face)), bold_(bold) {}
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(const std::string &fontFile, int pixelSize, bool bold,
                                         int faceIndex) {
  auto face = std::make_unique<Face>();
  if (faceIndex < 0 || FT_Init_FreeType(&face->library) != 0) return nullptr;
  if (FT_New_Face(face->library, fontFile.c_str(), faceIndex, &face->face) != 0) return nullptr;
  if (!FT_IS_SCALABLE(face->face)) return nullptr;
  std::unique_ptr<FontFace> opened(new FontFace(std::move(face), bold));
  if (!opened->SetPixelSize(pixelSize)) return nullptr;
  return opened;
}

bool FontFace::SetPixelSize(int pixelSize) {
  if (pixelSize < 1) return false;
  // pixelSize_ starts at 0, which no accepted size equals, so the call from Open does not stop
  // here and the ascent is set before anyone sees the object.
  if (pixelSize == pixelSize_) return true;
  FT_Face f = face_->face;
  if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
  pixelSize_ = pixelSize;
  // Windows measures a TrueType font's ascent by the OS/2 table's Windows ascender, which
  // in Japanese fonts is often taller than the typographic one FreeType reports.
  const auto *os2 = static_cast<const TT_OS2 *>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
  // A table whose two Windows metrics add up to zero counts as absent, and FreeType's own ascender
  // is used.
  const FT_Long units = os2 && os2->usWinAscent + os2->usWinDescent > 0
                            ? static_cast<FT_Long>(os2->usWinAscent)
                            : static_cast<FT_Long>(f->ascender);
  // y_scale turns font units into 64ths of a pixel, and adding 32 before the shift rounds: 880
  // units of a 1000-unit em at 20 pixels are 1126 / 64, about 17.6, and give 18.
  ascent_ = static_cast<int>((FT_MulFix(units, f->size->metrics.y_scale) + 32) >> 6);
  return true;
}

std::string FontFace::FamilyName() const {
  const char *name = face_->face->family_name;
  return name ? name : "";
}

bool FontFace::HasCharacter(char32_t c) const {
  return FT_Get_Char_Index(face_->face, c) != 0;
}

bool FontFace::Render(char32_t c) {
  FT_Face f = face_->face;
  const FT_UInt index = FT_Get_Char_Index(f, c);
  // Index 0 means that the font lacks the character; going on would draw the font's placeholder
  // glyph.
  if (index == 0) return false;
  // Bitmaps embedded in the font are passed over, because the bold step below needs an outline to
  // work on.
  if (FT_Load_Glyph(f, index, FT_LOAD_NO_BITMAP) != 0) return false;
  FT_GlyphSlot slot = f->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
  // This has to happen before FT_Render_Glyph, which turns the outline into a bitmap. The strength
  // is in 64ths of a pixel: at 24 pixels per em it is 1536 / 24 = 64, one whole pixel.
  if (bold_) {
    // Synthetic bold as fonts without a bold face get it: the outline grows by a 24th of
    // the em.
    FT_Outline_Embolden(&slot->outline, FT_MulFix(f->units_per_EM, f->size->metrics.y_scale) / 24);
  }
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap &bitmap = slot->bitmap;
  // A space renders without error but to an empty bitmap, and counts here as nothing to draw.
  return bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.width > 0 && bitmap.rows > 0;
}

std::optional<GreyOutline> FontFace::Outline(char32_t c, std::span<uint8_t> out) {
  if (!Render(c)) return std::nullopt;
  const FT_GlyphSlot slot = face_->face->glyph;
  const FT_Bitmap &bitmap = slot->bitmap;
  GreyOutline g;
  g.blackWidth = static_cast<int>(bitmap.width);
  g.blackHeight = static_cast<int>(bitmap.rows);
  g.pitch = (g.blackWidth + 3) & ~3;
  g.originX = slot->bitmap_left;
  g.originY = slot->bitmap_top;
  // Checked before the first write, so a refused glyph leaves the buffer as it was.
  if (static_cast<size_t>(g.pitch) * static_cast<size_t>(g.blackHeight) > out.size())
    return std::nullopt;
  for (int row = 0; row < g.blackHeight; ++row) {
    const uint8_t *src = BitmapRow(bitmap, row);
    uint8_t *dst = out.data() + static_cast<size_t>(row) * static_cast<size_t>(g.pitch);
    for (int col = 0; col < g.blackWidth; ++col) dst[col] = kLevelOfCoverage[src[col]];
    // The padding is cleared because the caller's buffer may still hold an earlier glyph.
    std::memset(dst + g.blackWidth, 0, static_cast<size_t>(g.pitch - g.blackWidth));
  }
  return g;
}

void FontFace::DrawCharacter(Image &target, int x, int y, char32_t c) {
  if (target.bytesPerPixel != 4 || !Render(c)) return;
  const FT_GlyphSlot slot = face_->face->glyph;
  const FT_Bitmap &bitmap = slot->bitmap;
  const int left = x + slot->bitmap_left;
  // bitmap_top counts upwards from the base line, hence the subtraction: y = 10, an ascent of 18
  // and a bitmap_top of 15 put the first row at 13.
  const int top = y + ascent_ - slot->bitmap_top;
  for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
    const int ty = top + row;
    if (ty < 0 || ty >= target.height) continue;
    const uint8_t *src = BitmapRow(bitmap, row);
    uint8_t *dst = target.Row(ty);
    for (int col = 0; col < static_cast<int>(bitmap.width); ++col) {
      const int tx = left + col;
      const int a = src[col];
      if (tx < 0 || tx >= target.width || a == 0) continue;
      uint8_t *p = dst + tx * 4;
      // The weights are the full coverage, not the 65 levels: coverage 51 over a value of 100 sums
      // to 13005 + 20400 = 33405, which is 131 * 255. The loop stops short of the fourth byte, the
      // alpha.
      for (int ch = 0; ch < 3; ++ch)
        p[ch] = static_cast<uint8_t>(Div255(static_cast<uint32_t>(255 * a + p[ch] * (255 - a))));
    }
  }
}

}  // namespace hotaru
