#include "platform/font_list.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <set>

namespace hotaru {
namespace {

// The family name of the font in Japanese, else the first one it has.
std::string FamilyName(FcPattern *font) {
  FcChar8 *first = nullptr;
  FcChar8 *family = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
    if (!first) first = family;
    FcChar8 *lang = nullptr;
    if (FcPatternGetString(font, FC_FAMILYLANG, i, &lang) == FcResultMatch &&
        FcStrCmpIgnoreCase(lang, reinterpret_cast<const FcChar8 *>("ja")) == 0)
      return reinterpret_cast<const char *>(family);
  }
  return first ? reinterpret_cast<const char *>(first) : std::string();
}

// The same file whatever path names it (the IPA fonts are also reached through links).
std::string SameFile(const std::string &path) {
  std::error_code ec;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : canonical.string();
}

std::optional<FontFile> FontFileOf(FcPattern *font) {
  FcChar8 *path = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch) return std::nullopt;
  int index = 0;
  if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  return FontFile{reinterpret_cast<const char *>(path), index, FamilyName(font)};
}

// The fonts fontconfig would put in the family's place for Japanese text, best first.
std::vector<FontFile> SortedSubstitutes(std::string_view familyUtf8) {
  FcPattern *pattern = FcPatternCreate();
  const std::string family(familyUtf8);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.c_str()));
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8 *>("ja"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcFontSet *sorted = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
  std::vector<FontFile> fonts;
  for (int i = 0; sorted && i < sorted->nfont; ++i)
    if (std::optional<FontFile> f = FontFileOf(sorted->fonts[i])) fonts.push_back(std::move(*f));
  if (sorted) FcFontSetDestroy(sorted);
  FcPatternDestroy(pattern);
  return fonts;
}

std::optional<FontFile> IpaGothic() {
  FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>("IPAGothic"));
  if (!pattern) return std::nullopt;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern *match = FcFontMatch(nullptr, pattern, &result);
  std::optional<FontFile> font;
  if (match) {
    font = FontFileOf(match);
    if (font &&
        FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8 *>(font->family.c_str()),
                           reinterpret_cast<const FcChar8 *>("IPAGothic")) != 0 &&
        font->family != "IPAゴシック")
      font.reset();  // fontconfig answered another font: IPAGothic is not installed
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return font;
}

}  // namespace

std::vector<FontFile> FallbackFonts(std::string_view familyUtf8, const std::string &own) {
  std::set<std::string> seen{SameFile(own)};
  std::vector<FontFile> fonts;
  auto add = [&](FontFile f) {
    if (fonts.size() < kMostFallbackFonts && seen.insert(SameFile(f.path)).second)
      fonts.push_back(std::move(f));
  };
  for (FontFile &f : SortedSubstitutes(familyUtf8)) add(std::move(f));
  std::optional<FontFile> gothic = IpaGothic();
  if (gothic && seen.insert(SameFile(gothic->path)).second) {
    if (fonts.size() == kMostFallbackFonts) fonts.pop_back();  // IPAGothic always has a place
    fonts.push_back(std::move(*gothic));
  }
  return fonts;
}

std::vector<std::string> InstalledJapaneseFontFamilies() {
  FcPattern *pattern = FcPatternCreate();
  FcLangSet *languages = FcLangSetCreate();
  FcLangSetAdd(languages, reinterpret_cast<const FcChar8 *>("ja"));
  FcPatternAddLangSet(pattern, FC_LANG, languages);
  FcLangSetDestroy(languages);
  FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, nullptr);
  FcFontSet *fonts = FcFontList(nullptr, pattern, objects);
  std::set<std::string> names;
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    std::string name = FamilyName(fonts->fonts[i]);
    if (!name.empty()) names.insert(std::move(name));
  }
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return {names.begin(), names.end()};
}

std::optional<FontFile> FontForCharacters(std::u32string_view characters,
                                          std::string_view language) {
  if (characters.empty()) return std::nullopt;
  FcPattern *pattern = FcPatternCreate();
  FcCharSet *wanted = FcCharSetCreate();
  for (char32_t c : characters) FcCharSetAddChar(wanted, c);
  FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // fontconfig names languages as "zh-cn"; gettext as "zh_CN".
  std::string lang(language.substr(0, language.find_first_of(".@")));
  for (char &c : lang)
    c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!lang.empty())
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8 *>(lang.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern *match = FcFontMatch(nullptr, pattern, &result);
  std::optional<FontFile> font;
  FcCharSet *has = nullptr;
  if (match && FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
      std::all_of(characters.begin(), characters.end(),
                  [&](char32_t c) { return FcCharSetHasChar(has, c) == FcTrue; }))
    font = FontFileOf(match);
  if (match) FcPatternDestroy(match);
  FcCharSetDestroy(wanted);
  FcPatternDestroy(pattern);
  return font;
}

FontFile ProportionalFace(const FontFile &font) {
  // Japanese fonts whose Latin letters are all half an em wide, and their proportional faces.
  constexpr std::pair<std::string_view, std::string_view> kSiblings[] = {
      {"IPAGothic", "IPAPGothic"},     {"IPAMincho", "IPAPMincho"}, {"TakaoGothic", "TakaoPGothic"},
      {"TakaoMincho", "TakaoPMincho"}, {"VL Gothic", "VL PGothic"},
  };
  int count = 0;
  FcPattern *query = FcFreeTypeQuery(reinterpret_cast<const FcChar8 *>(font.path.c_str()),
                                     font.index, nullptr, &count);
  if (!query) return font;
  FcChar8 *family = nullptr;
  std::string_view sibling;
  for (int i = 0; FcPatternGetString(query, FC_FAMILY, i, &family) == FcResultMatch; ++i)
    for (const auto &[fixed, proportional] : kSiblings)
      if (reinterpret_cast<const char *>(family) == fixed) sibling = proportional;
  FcPatternDestroy(query);
  if (sibling.empty()) return font;
  FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>(std::string(sibling).c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern *match = FcFontMatch(nullptr, pattern, &result);
  FontFile found = font;
  FcChar8 *matched = nullptr;
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch &&
      reinterpret_cast<const char *>(matched) == sibling)
    found = FontFileOf(match).value_or(font);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return found;
}

}  // namespace hotaru
