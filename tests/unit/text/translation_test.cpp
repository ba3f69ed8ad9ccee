// Catalogues found and read: the game folder's "translations", a language's general
// catalogue for a regional one, PO or MO, translations whose codes do not pair refused with
// a reason, and a language without a catalogue leaving the game's own text.

#include "text/translation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "script/text_entries.h"
#include "support/headless_engine.h"
#include "support/process.h"
#include "support/temp_dir.h"
#include "text/translation_state.h"

namespace hotaru {
namespace {

using namespace test;

// "こんばんは" and "ほら" in Shift-JIS, with the keys of a script "STORY".
constexpr const char *kEvening = "\x82\xB1\x82\xF1\x82\xCE\x82\xF1\x82\xCD";
constexpr const char *kLook = "\x82\xD9\x82\xE7[W 800]";

std::string Catalogue(const std::string &evening, const std::string &look) {
  return "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
         "msgctxt \"" +
         TextKey("STORY", kEvening, 1) + "\"\nmsgid \"こんばんは\"\nmsgstr \"" + evening +
         "\"\n\n"
         "msgctxt \"" +
         TextKey("STORY", kLook, 1) + "\"\nmsgid \"ほら[W 800]\"\nmsgstr \"" + look + "\"\n";
}

class Catalogues : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir / "translations");
    game.platform().files.SetCurrentDir(dir.str());
  }
  TempDir dir;
  HeadlessEngine game;
};

TEST_F(Catalogues, ARegionalLanguageTakesTheGeneralCatalogue) {
  dir.Write("translations/pt.po", Catalogue("Boa noite", "Olha[W 800]"));
  EXPECT_TRUE(SetLanguage(game.e(), "pt_BR"));
  EXPECT_EQ(CurrentLanguage(game.e()), "pt");
  EXPECT_EQ(Translate(game.e(), TextKey("STORY", kEvening, 1), kEvening), "Boa noite");
  EXPECT_EQ(AvailableLanguages(game.e()), std::vector<std::string>{"pt"});
}

TEST_F(Catalogues, ATranslationWhoseCodesDoNotPairIsRefusedAndSaysWhy) {
  dir.Write("translations/en.po", Catalogue("Good evening", "Look[W 800"));
  const std::string traced = game.Traced([&] { SetLanguage(game.e(), "en"); });
  EXPECT_EQ(Translate(game.e(), TextKey("STORY", kEvening, 1), kEvening), "Good evening");
  EXPECT_FALSE(Translate(game.e(), TextKey("STORY", kLook, 1), kLook));
  EXPECT_NE(traced.find("is not closed by \"]\"; the original is shown"), std::string::npos)
      << traced;
}

TEST_F(Catalogues, CompiledCataloguesReadAsTheirSources) {
  dir.Write("de.po", Catalogue("Guten Abend", "Schau[W 800]"));
  ASSERT_EQ(RunProcess({"/usr/bin/msgfmt", "-o", (dir / "translations/de.mo").string(),
                        (dir / "de.po").string()})
                .exitCode,
            0);
  EXPECT_TRUE(SetLanguage(game.e(), "de"));
  EXPECT_EQ(Translate(game.e(), TextKey("STORY", kLook, 1), kLook), "Schau[W 800]");
}

TEST_F(Catalogues, WithoutACatalogueTheGameKeepsItsOwnText) {
  dir.Write("translations/fr.po", "msgid \"a\"\nmsgstr \"b\\q\"\n");  // damaged
  for (const char *language : {"ko", "fr"}) {
    const std::string traced = game.Traced([&] { EXPECT_FALSE(SetLanguage(game.e(), language)); });
    EXPECT_TRUE(CurrentLanguage(game.e()).empty());
    EXPECT_NE(traced.find("the game's own text is shown"), std::string::npos) << traced;
  }
}

}  // namespace
}  // namespace hotaru
