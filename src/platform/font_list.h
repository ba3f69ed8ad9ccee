#pragma once
// The fonts installed on this system that can show Japanese text, for the choice of the
// message font, and the fonts that draw what a font lacks.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hotaru {

// One name per font family that covers Japanese, UTF-8: its Japanese name where it has one
// ("IPA明朝"), otherwise its first name. Sorted, without repeats.
std::vector<std::string> InstalledJapaneseFontFamilies();

// A face in a font file (a collection holds several) and its family's name (UTF-8).
struct FontFile {
  std::string path;
  int index = 0;
  std::string family;
};

// At most this many fonts stand in for a font's missing characters; a desktop with hundreds
// of fonts must not open them all.
inline constexpr size_t kMostFallbackFonts = 16;

// The fonts that draw the characters a family (UTF-8) lacks, best first: fontconfig's
// substitutes for it in Japanese, leaving out those that add no character to the ones before
// them, and then IPAGothic. The file `own` (the family's own font) is left out.
std::vector<FontFile> FallbackFonts(std::string_view familyUtf8, const std::string &own);

// The font fontconfig finds best for all these characters in the language (a gettext name
// such as "zh_CN", or empty); nullopt when its best has not every one of them.
std::optional<FontFile> FontForCharacters(std::u32string_view characters,
                                          std::string_view language);

// The proportional face that a family with fixed-pitch Latin letters has beside it
// ("IPAGothic" → "IPAPGothic"), for text in other scripts; the font itself otherwise.
FontFile ProportionalFace(const FontFile &font);

}  // namespace hotaru
