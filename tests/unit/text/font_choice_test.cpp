// The choice of the message font: the installed names offered, the default by the
// configuration, FONT_NAME, and the size with its adjustments.

#include <gtest/gtest.h>

#include <algorithm>

#include "base/settings.h"
#include "core/load_settings.h"
#include "font_test_engine.h"
#include "support/config_file.h"

namespace hotaru {
namespace {

using test::ConfigFile;
using test::FontTestEngine;
using test::kIpaGothic;
using test::kIpaMincho;

// "ＭＳ 明朝", "ＭＳ ゴシック", "メイリオ"
constexpr std::string_view kMincho = "\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9";
constexpr std::string_view kGothic = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";
constexpr std::string_view kMeiryo = "\x83\x81\x83\x43\x83\x8A\x83\x49";

// Families that cover Japanese come under their Japanese name where they have one, else
// under their Latin one, which many Japanese fonts on Linux have alone.
TEST(FontChoice, OffersJapaneseFamiliesInShiftJis) {
  const std::vector<std::string> families = {
      "IPA明朝",
      "IPAMincho",
      "@IPA明朝",  // vertical writing
      "DejaVu Sans",
      "IPAゴシック",
      "IPA明朝",  // the same family twice
      "맑은 고딕",
      "ｱｲｳ",  // half-width only
      "",
  };
  const std::vector<std::string> expected = {"DejaVu Sans", "IPAMincho", std::string(kIpaGothic),
                                             std::string(kIpaMincho), "\xB1\xB2\xB3"};
  EXPECT_EQ(KeepFontNames(families), expected);
}

TEST(FontChoice, InstalledFontsAreListed) {
  FontTestEngine t;
  t.Choose(kIpaMincho, 10);
  const std::vector<std::string> &installed = InstalledFontNames(t.e());
  for (std::string_view name : {kIpaMincho, kIpaGothic})
    EXPECT_NE(std::find(installed.begin(), installed.end(), name), installed.end());
}

TEST(FontChoice, DefaultByConfiguration) {
  struct Case {
    int kind, preferMeiryo;
    bool meiryoInstalled;
    std::string_view font;
  };
  const Case cases[] = {
      {0, 0, true, kMincho}, {1, 0, true, kGothic},  {0, 1, true, kMeiryo},
      {1, 1, true, kMeiryo}, {0, 1, false, kMincho}, {1, 1, false, kGothic},
  };
  for (const Case &c : cases) {
    EngineSettings s;
    s.config[516] = static_cast<uint8_t>(c.kind);
    s.config[517] = static_cast<uint8_t>(c.preferMeiryo);
    std::vector<std::string> installed = {std::string(kIpaMincho)};
    if (c.meiryoInstalled) installed.emplace_back(kMeiryo);
    EXPECT_EQ(DefaultFontName(s, installed), c.font) << c.kind << c.preferMeiryo;
  }
}

class FontSettingsTest : public ::testing::Test {
 protected:
  // Loads a configuration with the base size and font kind and the registry values, then
  // chooses the font.
  void Choose(int baseSize, int kind, std::string_view fontName, int adjust) {
    t.dir.Write("_CONFIG.KTD", ConfigFile()
                                   .Text(0, "FONTTEST")
                                   .Text(64, "Fonts")
                                   .Byte(516, kind)
                                   .Byte(518, baseSize)
                                   .bytes());
    Registry &registry = t.game.platform().registry;
    registry.WriteText("Software\\FONTTEST", "Fonts", "FONT_NAME", fontName);
    registry.WriteInt("Software\\FONTTEST", "Fonts", "FONT_ADJ", adjust);
    ASSERT_TRUE(LoadSettings(t.e()));
    chooseFont(t.e());
  }

  FontTestEngine t;
};

TEST_F(FontSettingsTest, NameAndSizeFromTheRegistry) {
  struct Case {
    int base, kind;
    std::string_view registryName;
    int adjust;
    std::string_view font;
    int size;
  };
  const Case cases[] = {
      {12, 0, "", 0, kMincho, 12},
      {12, 1, "", 0, kGothic, 12},
      {12, 0, kIpaGothic, 0, kIpaGothic, 12},
      {12, 1, "", 1, kGothic, 14},
      {12, 1, "", 2, kGothic, 10},
      {12, 0, kMeiryo, 0, kMeiryo, 13},
      {12, 0, kMeiryo, 1, kMeiryo, 15},
  };
  for (const Case &c : cases) {
    Choose(c.base, c.kind, c.registryName, c.adjust);
    EXPECT_EQ(t.fonts().name, c.font) << c.base << " " << c.kind << " " << c.adjust;
    EXPECT_EQ(t.fonts().size, c.size) << c.base << " " << c.kind << " " << c.adjust;
    EXPECT_EQ(t.fonts().cellWidth, c.size + 12);
    EXPECT_EQ(t.fonts().cellHeight, c.size + 20);
  }
}

TEST(FontChoice, SizesStayWithinTheLimits) {
  EngineSettings s;
  for (int size : {-2, 0}) {
    s.messageFontSize = size;
    EXPECT_EQ(FontSizeFor(s, kMincho), kMinFontSize);
  }
  s.messageFontSize = 250;
  EXPECT_EQ(FontSizeFor(s, kMeiryo), kMaxFontSize);
}

}  // namespace
}  // namespace hotaru
