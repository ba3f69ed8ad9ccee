#include "platform/text_shaper.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>

namespace hotaru {
namespace {

// Fonts that stand in for the main one, opened as they are needed; a text of many scripts
// must not open every font of the system.
constexpr size_t kMostFonts = 24;

// The scripts whose runs share one font: Chinese characters with the kana and the
// full-width forms, Hangul, and everything else (Latin, Cyrillic, Greek, Vietnamese...).
enum class Script { kCommon, kHan, kHangul, kOther };

Script ScriptOf(char32_t c) {
  if (c < 0x80 && !((c | 0x20) >= 'a' && (c | 0x20) <= 'z') && !(c >= '0' && c <= '9'))
    return Script::kCommon;  // blanks and punctuation go with what surrounds them
  if ((c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
      (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000)
    return Script::kHan;
  if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF))
    return Script::kHangul;
  return Script::kOther;
}

struct Face {
  FontFile file;
  FT_Face face = nullptr;
  hb_font_t *font = nullptr;
};

}  // namespace

struct TextShaper::Fonts {
  FT_Library library = nullptr;
  std::vector<Face> faces;
  std::vector<std::string> missing;  // files that would not open
  bool bold = false;
  int ascent = 0;
  std::string language;
  hb_buffer_t *buffer = nullptr;

  ~Fonts() {
    if (buffer) hb_buffer_destroy(buffer);
    for (Face &f : faces) {
      if (f.font) hb_font_destroy(f.font);
      if (f.face) FT_Done_Face(f.face);
    }
    if (library) FT_Done_FreeType(library);
  }

  // The face of the file, opened at the size; -1 when it cannot be.
  int Add(const FontFile &file, int pixelSize) {
    for (size_t i = 0; i < faces.size(); ++i)
      if (faces[i].file.path == file.path && faces[i].file.index == file.index)
        return static_cast<int>(i);
    if (faces.size() >= kMostFonts ||
        std::find(missing.begin(), missing.end(), file.path) != missing.end())
      return -1;
    Face f{file};
    if (FT_New_Face(library, file.path.c_str(), file.index, &f.face) != 0 ||
        !FT_IS_SCALABLE(f.face) ||
        FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
      if (f.face) FT_Done_Face(f.face);
      missing.push_back(file.path);
      return -1;
    }
    f.font = hb_ft_font_create_referenced(f.face);  // a reference of its own to the face
    hb_ft_font_set_load_flags(f.font, FT_LOAD_DEFAULT);
    faces.push_back(f);
    return static_cast<int>(faces.size() - 1);
  }

  bool Has(int font, char32_t c) const {
    return FT_Get_Char_Index(faces[static_cast<size_t>(font)].face, c) != 0;
  }

  bool HasAll(int font, std::u32string_view text) const {
    return std::all_of(text.begin(), text.end(), [&](char32_t c) { return Has(font, c); });
  }

  // The font for a run of one script: the first open font with all its characters, else
  // fontconfig's choice for them; -1 when none has them all.
  int ForRun(std::u32string_view run, int pixelSize) {
    for (size_t i = 0; i < faces.size(); ++i)
      if (HasAll(static_cast<int>(i), run)) return static_cast<int>(i);
    if (std::optional<FontFile> found = FontForCharacters(run, language)) {
      const int font = Add(*found, pixelSize);
      if (font >= 0 && HasAll(font, run)) return font;
    }
    return -1;
  }

  int ForCharacter(char32_t c, int pixelSize) {
    for (size_t i = 0; i < faces.size(); ++i)
      if (Has(static_cast<int>(i), c)) return static_cast<int>(i);
    if (std::optional<FontFile> found = FontForCharacters(std::u32string_view(&c, 1), language)) {
      const int font = Add(*found, pixelSize);
      if (font >= 0 && Has(font, c)) return font;
    }
    return 0;  // the main font's missing-glyph box
  }
};

TextShaper::TextShaper(std::unique_ptr<Fonts> fonts, int pixelSize)
    : fonts_(std::move(fonts)), pixelSize_(pixelSize) {}
TextShaper::~TextShaper() = default;

std::unique_ptr<TextShaper> TextShaper::Open(const FontFile &main, int pixelSize, bool bold,
                                             std::string_view language) {
  if (pixelSize < 1) return nullptr;
  auto fonts = std::make_unique<Fonts>();
  if (FT_Init_FreeType(&fonts->library) != 0) return nullptr;
  fonts->bold = bold;
  fonts->language = std::string(language);
  if (fonts->Add(main, pixelSize) != 0) return nullptr;
  // The ascent Windows gives the font, as the glyph set measures it.
  FT_Face f = fonts->faces[0].face;
  const auto *os2 = static_cast<const TT_OS2 *>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
  const FT_Long units = os2 && os2->usWinAscent + os2->usWinDescent > 0
                            ? static_cast<FT_Long>(os2->usWinAscent)
                            : static_cast<FT_Long>(f->ascender);
  fonts->ascent = static_cast<int>((FT_MulFix(units, f->size->metrics.y_scale) + 32) >> 6);
  fonts->buffer = hb_buffer_create();
  return std::unique_ptr<TextShaper>(new TextShaper(std::move(fonts), pixelSize));
}

int TextShaper::Ascent() const {
  return fonts_->ascent;
}

std::vector<ShapedGlyph> TextShaper::Shape(std::u32string_view text) {
  Fonts &f = *fonts_;
  // The font of each character: by runs of one script, common characters going with the
  // script before them (or after them, at the start).
  std::vector<int> fontOf(text.size(), 0);
  for (size_t start = 0; start < text.size();) {
    Script script = Script::kCommon;
    size_t end = start;
    for (; end < text.size(); ++end) {
      const Script s = ScriptOf(text[end]);
      if (s == Script::kCommon) continue;
      if (script == Script::kCommon) {
        script = s;
      } else if (s != script) {
        break;
      }
    }
    const std::u32string_view run = text.substr(start, end - start);
    const int font = f.ForRun(run, pixelSize_);
    for (size_t i = start; i < end; ++i)
      fontOf[i] = font >= 0 ? font : f.Has(0, text[i]) ? 0 : f.ForCharacter(text[i], pixelSize_);
    start = end;
  }
  std::vector<ShapedGlyph> out;
  int pen = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = start + 1;
    while (end < text.size() && fontOf[end] == fontOf[start]) ++end;
    const int font = fontOf[start];
    hb_buffer_t *buffer = f.buffer;
    hb_buffer_clear_contents(buffer);
    // The whole text is the context, so that shaping at a run's edges sees its neighbours.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t *>(text.data()),
                        static_cast<int>(text.size()), static_cast<unsigned>(start),
                        static_cast<int>(end - start));
    hb_buffer_guess_segment_properties(buffer);
    if (!f.language.empty()) {
      std::string tag = f.language;
      std::replace(tag.begin(), tag.end(), '_', '-');
      hb_buffer_set_language(buffer, hb_language_from_string(tag.c_str(), -1));
    }
    hb_shape(f.faces[static_cast<size_t>(font)].font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t *info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t *position = hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned i = 0; i < count; ++i) {
      ShapedGlyph g;
      g.font = font;
      g.glyph = info[i].codepoint;
      g.cluster = static_cast<int>(info[i].cluster);
      g.x = pen;
      g.advance = position[i].x_advance;
      g.xOffset = position[i].x_offset;
      g.yOffset = position[i].y_offset;
      pen += g.advance;
      out.push_back(g);
    }
    start = end;
  }
  return out;
}

std::optional<GlyphCoverage> TextShaper::Render(int font, uint32_t glyph) {
  if (font < 0 || static_cast<size_t>(font) >= fonts_->faces.size()) return std::nullopt;
  FT_Face face = fonts_->faces[static_cast<size_t>(font)].face;
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP) != 0) return std::nullopt;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return std::nullopt;
  // The same synthetic bold as the glyph set's: the outline grows by a 24th of the em.
  if (fonts_->bold)
    FT_Outline_Embolden(&slot->outline,
                        FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / 24);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return std::nullopt;
  const FT_Bitmap &bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0)
    return std::nullopt;
  GlyphCoverage g;
  g.width = static_cast<int>(bitmap.width);
  g.height = static_cast<int>(bitmap.rows);
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.coverage.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
  for (int row = 0; row < g.height; ++row) {
    // A negative pitch stores the rows bottom up.
    const uint8_t *src =
        bitmap.pitch >= 0
            ? bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch
            : bitmap.buffer + static_cast<ptrdiff_t>(g.height - 1 - row) * -bitmap.pitch;
    std::copy_n(src, g.width, g.coverage.begin() + static_cast<ptrdiff_t>(row) * g.width);
  }
  return g;
}

std::vector<std::string> TextShaper::FontNames() const {
  std::vector<std::string> names;
  for (const Face &f : fonts_->faces) names.push_back(f.file.family);
  return names;
}

}  // namespace hotaru
