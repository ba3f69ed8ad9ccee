// The choice of the message font at start-up.

#include <algorithm>

#include "base/config_table.h"
#include "base/engine.h"
#include "platform/encoding.h"
#include "platform/font_list.h"
#include "resources/text_utils.h"
#include "text/font_set.h"
#include "text/font_state.h"
#include "text/fonts.h"

namespace hotaru {
namespace {

// "ＭＳ 明朝"
constexpr std::string_view kMincho = "\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9";
// "ＭＳ ゴシック"
constexpr std::string_view kGothic = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";
// "メイリオ"
constexpr std::string_view kMeiryo = "\x83\x81\x83\x43\x83\x8A\x83\x49";

}  // namespace

std::vector<std::string> KeepFontNames(const std::vector<std::string> &familiesUtf8) {
  std::vector<std::string> kept;
  for (const std::string &family : familiesUtf8) {
    if (family.empty() || family[0] == '@') continue;
    // Families are offered under their Japanese names where fontconfig has them; many
    // Japanese fonts have only a Latin name, and those are offered under it.
    std::optional<std::string> sjis = Utf8ToSjis(family);
    if (!sjis) continue;
    kept.push_back(std::move(*sjis));
  }
  std::sort(kept.begin(), kept.end());
  kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
  return kept;
}

std::string DefaultFontName(const EngineSettings &s, const std::vector<std::string> &installed) {
  if (s.B(ConfigOffset("font", "prefer_meiryo")) != 0 &&
      std::find(installed.begin(), installed.end(), kMeiryo) != installed.end())
    return std::string(kMeiryo);
  return std::string(s.B(ConfigOffset("font", "kind")) == 0 ? kMincho : kGothic);
}

int FontSizeFor(const EngineSettings &s, std::string_view fontName) {
  const int size = s.messageFontSize + (fontName == kMeiryo ? 1 : 0);
  return std::clamp(size, kMinFontSize, kMaxFontSize);
}

const std::vector<std::string> &InstalledFontNames(Engine &e) {
  FontState &f = e.fonts;
  if (!f.installed) f.installed = KeepFontNames(InstalledJapaneseFontFamilies());
  return *f.installed;
}

std::string DefaultFontName(Engine &e) {
  // Only a game that prefers Meiryo needs the list, the dearest part of the font work at start.
  static const std::vector<std::string> kNone;
  const bool prefersMeiryo = e.settings.B(ConfigOffset("font", "prefer_meiryo")) != 0;
  return DefaultFontName(e.settings, prefersMeiryo ? InstalledFontNames(e) : kNone);
}

void chooseFont(Engine &e) {
  FontState &f = e.fonts;
  f.name = e.settings.fontName.empty() ? DefaultFontName(e) : e.settings.fontName;
  f.size = FontSizeFor(e.settings, f.name);
  f.bold = e.vars.G[PS_FONT_BOLD] != 0;
  f.primitive = e.settings.fontPrimitive != 0;
  // Building the set selects the face itself; a set read from the file needs it only for
  // the sizes drawn on demand, and opens it then.
  if (!ReadFontSetFile(e)) buildFontSet(e);
}

}  // namespace hotaru
