#include "platform/font_list.h"

#include <fontconfig/fontconfig.h>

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

}  // namespace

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

}  // namespace hotaru
