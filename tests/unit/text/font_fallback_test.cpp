// Characters the chosen font lacks are drawn from the fonts fontconfig puts in its place (then
// IPAGothic), in the glyph set, in glyphs drawn on demand and in the small system font, and
// --trace names them once each. Which character that is depends on the fonts installed, so
// the test looks for one when it runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "font_test_engine.h"
#include "platform/encoding.h"
#include "platform/font_face.h"
#include "platform/font_list.h"
#include "platform/font_renderer.h"
#include "text/font_set.h"
#include "text/glyph_index.h"

namespace hotaru {
namespace {

using test::FontTestEngine;
using test::kIpaMincho;

constexpr int kSize = 10;

struct Missing {
  int code = 0;  // Shift-JIS
  char32_t c = 0;
};

// The first double-byte character of the glyph set that the family's font lacks and one of
// its fallback fonts has.
std::optional<Missing> CharacterToFallBack(Engine &e, std::string_view familyUtf8) {
  const std::optional<std::string> file = FindFontFile(familyUtf8);
  if (!file) return std::nullopt;
  std::unique_ptr<FontFace> own = FontFace::Open(*file, kSize, false);
  if (!own) return std::nullopt;
  std::vector<std::unique_ptr<FontFace>> others;
  for (const FontFile &f : FallbackFonts(own->FamilyName(), *file))
    if (auto face = FontFace::Open(f.path, kSize, false, f.index))
      others.push_back(std::move(face));
  for (int lead = 0x81; lead <= 0xEF; ++lead) {
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const int code = lead * 256 + trail;
      const int index = GlyphIndex(code);
      if (index < 0) continue;
      const char32_t c = e.fonts.characters[static_cast<size_t>(index)];
      if (c == 0 || own->HasCharacter(c)) continue;
      for (const auto &other : others)
        if (other->HasCharacter(c)) return Missing{code, c};
    }
  }
  return std::nullopt;
}

bool Blank(const uint8_t *bytes, size_t count) {
  return std::all_of(bytes, bytes + count, [](uint8_t b) { return b == 0; });
}

size_t Mentions(const std::string &text, const std::string &what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(FontFallback, ACharacterTheMessageFontLacksIsDrawnAndNamedOnce) {
  FontTestEngine t;
  const std::optional<Missing> missing = CharacterToFallBack(t.e(), "IPAMincho");
  if (!missing)
    GTEST_SKIP() << "no character of the glyph set is missing from IPAMincho and found in "
                    "another installed font";
  const std::string named = "\"" + CodePointToUtf8(missing->c) + "\"";
  SCOPED_TRACE(named);

  const std::string built = t.game.Traced([&] { t.Build(kIpaMincho, kSize); });
  const size_t stride = GlyphRecordSize(t.fonts().cellWidth, t.fonts().cellHeight);
  const size_t plane = stride / 2;
  const uint8_t *record = FontSetRecord(t.e(), missing->code);
  ASSERT_NE(record, nullptr);
  EXPECT_FALSE(Blank(record, plane)) << "the grey plane has ink";
  EXPECT_FALSE(Blank(record + plane, plane)) << "and the alpha plane its soft edge";
  EXPECT_EQ(Mentions(built, named), 1u) << built;

  // The same glyph drawn on demand at another size, named no second time.
  const std::string sized = t.game.Traced([&] { renderGlyph(t.e(), missing->code, 20); });
  EXPECT_FALSE(Blank(t.fonts().sizedRecord.data(), 32u * 40u));
  EXPECT_EQ(Mentions(sized, named), 0u) << sized;

  // The cache file holds it like any other glyph: a start that reads it shows the same.
  const std::vector<uint8_t> glyph(record, record + stride);
  FontTestEngine again;
  std::filesystem::copy_file(t.dir / kFontSetFileName, again.dir / kFontSetFileName);
  EXPECT_EQ(again.Choose(kIpaMincho, kSize), 0) << "read, not built";
  const uint8_t *read = FontSetRecord(again.e(), missing->code);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(std::vector<uint8_t>(read, read + stride), glyph);
}

TEST(FontFallback, TheSmallFontFallsBackToo) {
  FontTestEngine t;
  const std::optional<Missing> missing = CharacterToFallBack(t.e(), "IPAGothic");
  if (!missing)
    GTEST_SKIP() << "no character of the glyph set is missing from IPAGothic and found in "
                    "another installed font";
  const std::string traced = t.game.Traced([&] { BuildSmallFont(t.e()); });
  const uint8_t *cell =
      t.fonts().smallGlyphs.data() + 256 * static_cast<size_t>(GlyphIndex(missing->code));
  EXPECT_FALSE(Blank(cell, 256));
  EXPECT_EQ(Mentions(traced, "\"" + CodePointToUtf8(missing->c) + "\""), 1u) << traced;
}

TEST(FontFallback, TheFallbackListHoldsIpaGothicAndLeavesTheFontItselfOut) {
  const std::optional<std::string> mincho = FindFontFile("IPAMincho");
  ASSERT_TRUE(mincho);
  const std::vector<FontFile> fonts = FallbackFonts("IPAMincho", *mincho);
  ASSERT_FALSE(fonts.empty());
  EXPECT_LE(fonts.size(), kMostFallbackFonts);
  EXPECT_TRUE(std::any_of(fonts.begin(), fonts.end(), [](const FontFile &f) {
    return f.family == "IPAGothic" || f.family == "IPAゴシック";
  }));
  for (const FontFile &f : fonts)
    EXPECT_NE(std::filesystem::weakly_canonical(f.path), std::filesystem::weakly_canonical(*mincho))
        << f.path;
}

}  // namespace
}  // namespace hotaru
