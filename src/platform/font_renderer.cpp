/*
 * Finds a font file for a family name through fontconfig and draws single lines of text with it
 * through FreeType. Open has to succeed first: until then Measure and Draw do nothing and answer
 * 0. Both walk the text alike, loading one character after another into the face's single glyph
 * slot and adding up whole-pixel advances, without kerning or line breaks.
 */
#include "platform/font_renderer.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace hotaru {
namespace {

struct Substitute {
  std::string_view windowsName;
  std::string_view installed;
};

// Games name the Windows fonts; Linux desktops carry the IPA fonts instead, and
// fontconfig has no alias for them (it would answer a Latin-only font).
constexpr Substitute kSubstitutes[] = {
    {"ＭＳ 明朝", "IPAMincho"},        {"MS Mincho", "IPAMincho"},
    {"ＭＳ Ｐ明朝", "IPAPMincho"},     {"MS PMincho", "IPAPMincho"},
    {"ＭＳ ゴシック", "IPAGothic"},    {"MS Gothic", "IPAGothic"},
    {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"MS PGothic", "IPAPGothic"},
};

std::optional<std::string> MatchFamily(std::string_view family, bool exact) {
  FcPattern *pattern = FcPatternCreate();
  std::string name(family);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.c_str()));
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8 *>("ja"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern *match = FcFontMatch(nullptr, pattern, &result);
  std::optional<std::string> file;
  if (match) {
    FcChar8 *path = nullptr;
    FcChar8 *matchedFamily = nullptr;
    // Fontconfig answers with its nearest font even when the family is not installed, so an exact
    // search compares the answer's names with the one asked for. A font can carry several names,
    // Japanese and Latin, and one equal name is enough. An inexact search accepts the answer as it
    // is and skips the loop.
    bool familyOk = !exact;
    for (int i = 0;
         exact && FcPatternGetString(match, FC_FAMILY, i, &matchedFamily) == FcResultMatch; ++i) {
      familyOk |=
          FcStrCmpIgnoreCase(matchedFamily, reinterpret_cast<const FcChar8 *>(name.c_str())) == 0;
    }
    if (familyOk && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
      file = reinterpret_cast<const char *>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

}  // namespace

// Goes from strict to loose, so an installed font wins over its substitute: "MS Mincho" is looked
// for itself, then as IPAMincho, then IPAGothic is taken, and last whatever fontconfig gives for
// sans-serif. Names are compared with the table byte for byte.
std::optional<std::string> FindFontFile(std::string_view familyUtf8) {
  if (auto exact = MatchFamily(familyUtf8, true)) return exact;
  for (const Substitute &s : kSubstitutes)
    if (s.windowsName == familyUtf8)
      if (auto sub = MatchFamily(s.installed, true)) return sub;
  if (auto gothic = MatchFamily("IPAGothic", true)) return gothic;
  return MatchFamily("sans-serif", false);
}

struct FontRenderer::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

FontRenderer::FontRenderer() = default;
FontRenderer::~FontRenderer() = default;

bool FontRenderer::IsOpen() const {
  return face_ && face_->face;
}

bool FontRenderer::Open(const std::string &fontFile, int pixelSize) {
  auto face = std::make_unique<Face>();
  if (FT_Init_FreeType(&face->library) != 0) return false;
  if (FT_New_Face(face->library, fontFile.c_str(), 0, &face->face) != 0) return false;
  if (FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
  // The members change only after every step has succeeded, so a failed Open leaves the earlier
  // font and its size in use.
  face_ = std::move(face);
  pixelSize_ = pixelSize;
  return true;
}

int FontRenderer::Measure(std::u32string_view text) {
  if (!IsOpen()) return 0;
  int width = 0;
  // Advances come in 64ths of a pixel and are cut to whole pixels one by one, as in Draw: 688 is
  // 10.75 pixels and counts as 10. A character that fails to load adds nothing.
  for (char32_t c : text)
    if (FT_Load_Char(face_->face, c, FT_LOAD_DEFAULT) == 0)
      width += static_cast<int>(face_->face->glyph->advance.x >> 6);
  return width;
}

int FontRenderer::Draw(Image &target, int x, int y, std::u32string_view text, uint32_t argb) {
  if (!IsOpen() || target.bytesPerPixel != 4) return 0;
  FT_Face face = face_->face;
  // FreeType gives the descender as a negative number below the base line. For a cell of 20 rows
  // at y = 0, an ascender of 18 and a descender of 6 put the base line at 18 - (24 - 20) / 2 = 16,
  // so the font overruns the cell by two rows at either end.
  int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
  int descender = static_cast<int>(-face->size->metrics.descender >> 6);
  // Centre the font's ascent and descent in the cell of pixelSize rows.
  int baseline = y + ascender - (ascender + descender - pixelSize_) / 2;
  const int alpha = static_cast<int>(argb >> 24);
  // Taken from the low byte up, which gives blue, green, red, the order of the bytes in the image.
  const uint8_t colour[3] = {static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 8),
                             static_cast<uint8_t>(argb >> 16)};
  int penX = x;
  for (char32_t c : text) {
    // A character that the font lacks is no error here: FT_Load_Char loads glyph 0, and the font's
    // placeholder is drawn. On a real failure the pen stays where it is.
    if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot g = face->glyph;
    const FT_Bitmap &bm = g->bitmap;
    int left = penX + g->bitmap_left;
    int top = baseline - g->bitmap_top;
    for (int row = 0; row < static_cast<int>(bm.rows); ++row) {
      int ty = top + row;
      if (ty < 0 || ty >= target.height) continue;
      const uint8_t *src = bm.buffer + row * bm.pitch;
      uint8_t *dst = target.Row(ty);
      for (int col = 0; col < static_cast<int>(bm.width); ++col) {
        int tx = left + col;
        if (tx < 0 || tx >= target.width) continue;
        // The colour's alpha scales the coverage before blending: coverage 128 at alpha 128 gives
        // 16384 / 255 = 64.
        int a = src[col] * alpha / 255;
        if (a == 0) continue;
        uint8_t *p = dst + tx * 4;
        for (int ch = 0; ch < 3; ++ch)
          p[ch] = static_cast<uint8_t>((colour[ch] * a + p[ch] * (255 - a)) / 255);
        // Taking the larger value means that text never makes a pixel more transparent: an opaque
        // one stays at 255, and a clear one gets the text's own strength.
        p[3] = static_cast<uint8_t>(std::max<int>(p[3], a));
      }
    }
    penX += static_cast<int>(g->advance.x >> 6);
  }
  // Characters clipped away by the image's edges still count in the width.
  return penX - x;
}

}  // namespace hotaru
