// Loading the configuration file and the player's registry values.

#include <gtest/gtest.h>

#include "base/settings.h"
#include "core/load_settings.h"
#include "support/config_file.h"
#include "support/headless_engine.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

using test::ConfigFile;
using test::HeadlessEngine;
using test::TempDir;

// Builds a configuration file byte by byte, loads it through LoadSettings and checks the settings
// and script variables that come out. Load writes the file into a temporary folder and makes that
// the current one, where the loader looks. It can be called again on the same engine, and registry
// values written in between stay, so a test can show first the file's default and then the
// player's own value winning over it.
class SettingsTest : public ::testing::Test {
 protected:
  // Writes the file into the game folder and loads it.
  bool Load(const ConfigFile &config) {
    dir.Write("_CONFIG.KTD", config.bytes());
    game.platform().files.SetCurrentDir(dir.str());
    return LoadSettings(game.e());
  }
  EngineSettings &s() { return game.e().settings; }
  Registry &registry() { return game.platform().registry; }

  TempDir dir;
  HeadlessEngine game;
};

TEST_F(SettingsTest, MissingFileFailsAndSetsNothing) {
  game.platform().files.SetCurrentDir(dir.str());
  EXPECT_FALSE(LoadSettings(game.e()));
  EXPECT_EQ(s().GameWidth, 640);
  EXPECT_TRUE(s().windowTitle.empty());
}

// Presets 0 to 3 fix the size and ignore the two words, so preset 3 with 100 x 100 still gives
// 1280 x 720. Presets 4 and 7 take the words as they are, unless they are 0, which gives 640 x
// 480.
TEST_F(SettingsTest, ScreenPresetsAndExplicitSize) {
  struct Case {
    int preset, width, height, expectWidth, expectHeight;
  };
  const Case cases[] = {
      {0, 999, 999, 640, 480},  {1, 0, 0, 800, 600},       {2, 0, 0, 1024, 768},
      {3, 100, 100, 1280, 720}, {4, 1600, 900, 1600, 900}, {7, 1920, 1080, 1920, 1080},
      {4, 0, 0, 640, 480},  // a size of nothing would open no window
  };
  for (const Case &c : cases) {
    ASSERT_TRUE(Load(ConfigFile().Byte(520, c.preset).Word(512, c.width).Word(514, c.height)));
    EXPECT_EQ(s().GameWidth, c.expectWidth) << "preset " << c.preset;
    EXPECT_EQ(s().GameHeight, c.expectHeight) << "preset " << c.preset;
  }
}

TEST_F(SettingsTest, ShortFileReadsZeroes) {
  // The length is given because the text holds a zero byte, at which the string would otherwise
  // end. Everything past these 8 bytes reads as 0, so the preset is 0 and the size 640 x 480.
  dir.Write("_CONFIG.KTD", std::string("Product\0", 8));
  game.platform().files.SetCurrentDir(dir.str());
  ASSERT_TRUE(LoadSettings(game.e()));
  EXPECT_EQ(s().productKeyName, "Product");
  EXPECT_EQ(s().GameWidth, 640);
  EXPECT_EQ(s().GameHeight, 480);
}

// The title field runs from 64 to 127 and is full, with no closing zero. A reader that looked for
// one would run on into "KEY" at 128.
TEST_F(SettingsTest, StringThatFillsItsFieldEndsThere) {
  std::string full(64, 'T');
  ASSERT_TRUE(Load(ConfigFile().Text(64, full).Text(128, "KEY")));
  EXPECT_EQ(s().windowTitle, full);
  EXPECT_EQ(s().registryKeyName, "KEY");
}

// Without a key name at 128 and a section at 160, the product and the title are used instead. The
// two places hold different screen modes, 2 and 1, so the mode shows which one was read.
TEST_F(SettingsTest, RegistryKeyAndSectionFallBackToProductAndTitle) {
  registry().WriteInt("Software\\PRODUCT", "Game Title", "CFG_SCR", 2);
  ASSERT_TRUE(Load(ConfigFile().Text(0, "PRODUCT").Text(64, "Game Title")));
  EXPECT_EQ(s().GameRegistryKey(), "Software\\PRODUCT");
  EXPECT_EQ(s().registrySectionName, "Game Title");
  EXPECT_EQ(s().ScreenMode, 2);

  registry().WriteInt("Software\\OWNKEY", "OwnSection", "CFG_SCR", 1);
  ASSERT_TRUE(Load(ConfigFile()
                       .Text(0, "PRODUCT")
                       .Text(64, "Game Title")
                       .Text(128, "OWNKEY")
                       .Text(160, "OwnSection")));
  EXPECT_EQ(s().ScreenMode, 1);
}

TEST_F(SettingsTest, RegistryDefaultsComeFromTheFileAndBadNumbersFallBack) {
  ConfigFile config;
  config.Text(0, "K").Byte(1568, 1).Byte(1574, 1);
  ASSERT_TRUE(Load(config));
  EXPECT_EQ(s().ScreenMode, 1);
  EXPECT_EQ(game.e().vars.G[PS_SOUND_IN_BACKGROUND], 1);

  // "full" is not a number, so the file's default of 1 stands, whereas "0" is a proper value and
  // must win over the default 1.
  registry().WriteText("Software\\K", "", "CFG_SCR", "full");
  registry().WriteText("Software\\K", "", "SOUND_GLOBAL", "0");
  ASSERT_TRUE(Load(config));
  EXPECT_EQ(s().ScreenMode, 1);
  EXPECT_EQ(game.e().vars.G[PS_SOUND_IN_BACKGROUND], 0);
  // Reading never creates a value.
  EXPECT_FALSE(registry().ReadText("Software\\K", "", "FS_X").has_value());
}

// A name equal to its default does not count as changed, even when the registry holds it. The
// default is kept apart from the name in use, so "Hanako" is still there after "Yuki" replaces it.
TEST_F(SettingsTest, NamesChangedOnlyWhenANameDiffersFromItsDefault) {
  ConfigFile config;
  config.Text(0, "K").Text(192, "Taro").Text(208, "Hanako");
  registry().WriteText("Software\\K", "", "NAME1", "Taro");
  ASSERT_TRUE(Load(config));
  EXPECT_FALSE(s().namesChanged);
  EXPECT_EQ(game.e().vars.S[S_NAMES_CHANGED], 0);
  EXPECT_EQ(s().playerNames[1], "Hanako");

  registry().WriteText("Software\\K", "", "NAME2", "Yuki");
  ASSERT_TRUE(Load(config));
  EXPECT_TRUE(s().namesChanged);
  EXPECT_EQ(game.e().vars.S[S_NAMES_CHANGED], 1);
  EXPECT_EQ(s().playerNames[1], "Yuki");
  EXPECT_EQ(s().defaultPlayerNames[1], "Hanako");
}

// The file gives 18; adjustment 1 adds 2 and adjustment 2 takes 2 away.
TEST_F(SettingsTest, FontAdjustmentChangesTheMessageFontSize) {
  const int cases[][2] = {{0, 18}, {1, 20}, {2, 16}};
  for (auto [adjust, size] : cases) {
    registry().WriteInt("Software\\K", "", "FONT_ADJ", adjust);
    ASSERT_TRUE(Load(ConfigFile().Text(0, "K").Byte(518, 18)));
    EXPECT_EQ(s().messageFontSize, size) << "FONT_ADJ " << adjust;
    EXPECT_EQ(game.e().vars.G[PS_FONT_ADJUST], adjust);
  }
}

TEST_F(SettingsTest, RectangleValidFlags) {
  ConfigFile config;
  // A rectangle takes 8 bytes, and a 0 in its right edge is enough to make it invalid. An option
  // group takes 34 bytes, a variable word and then four rectangles, so group 1 starts at 1250 and
  // its first rectangle is number 52, four after 48.
  config
      .Rect(760, 10, 20, 30, 40)         // rectangle 0: all positive
      .Rect(768, 10, 20, 0, 40)          // rectangle 1: a zero edge
      .Rect(1352, 1, 1, 2, 2)            // rectangle 82
      .Rect(1600 + 8 * 8, 5, 5, 50, 50)  // rectangle 81
      .Word(1216, 0)                     // option group 0 has no variable
      .Rect(1218, 1, 1, 9, 9)            // rectangle 48
      .Word(1216 + 34, 53010)            // option group 1 mirrors S10
      .Rect(1218 + 34, 1, 1, 9, 9);      // rectangle 52
  ASSERT_TRUE(Load(config));
  const auto &r = s().configRects;
  EXPECT_TRUE(r[0].valid);
  EXPECT_EQ(r[0].right, 30);
  EXPECT_FALSE(r[1].valid);
  EXPECT_TRUE(r[82].valid);
  EXPECT_TRUE(r[81].valid);
  EXPECT_TRUE(r[71].valid) << "71 and 72 are always valid";
  EXPECT_TRUE(r[72].valid);
  EXPECT_FALSE(r[48].valid) << "a group without its variable";
  EXPECT_TRUE(r[52].valid);
  EXPECT_FALSE(r[2].valid);
}

// A record is 12 bytes, 4 for the key and 8 for the rectangle, which becomes number 32 plus the
// speaker. The key is put in capitals and kept only with a valid rectangle; a rectangle without a
// key is invalid in turn.
TEST_F(SettingsTest, SpeakerRecordsKeepKeysOnlyWithValidRectangles) {
  ConfigFile config;
  config.Text(1024, "ab")
      .Rect(1028, 10, 10, 50, 50)  // speaker 0
      .Text(1036, "cd")
      .Rect(1040, 10, 10, 0, 50)    // speaker 1: right edge 0
      .Rect(1052, 10, 10, 50, 50);  // speaker 2: no key
  ASSERT_TRUE(Load(config));
  EXPECT_EQ(s().VoiceCharacterKey[0], "AB");
  EXPECT_TRUE(s().configRects[32].valid);
  EXPECT_EQ(s().VoiceCharacterKey[1], "");
  EXPECT_FALSE(s().configRects[33].valid);
  EXPECT_EQ(s().VoiceCharacterKey[2], "");
  EXPECT_FALSE(s().configRects[34].valid);
}

TEST_F(SettingsTest, LargeSpeakerTableOverwritesKeysAndAddsSecondRectangles) {
  ConfigFile config;
  config.Text(1024, "old").Rect(1028, 1, 1, 5, 5);
  // The first byte switches the large table on. The rest are shared by its entries: a size of 40 x
  // 20, then for the second rectangle an offset of 7, 3 and a size of 10 x 4.
  config.Byte(2000, 1).Word(2001, 40).Word(2003, 20).Word(2006, 7).Word(2008, 3);
  config.Byte(2010, 10).Byte(2011, 4);
  // An entry is 8 bytes, a key and a position. Entry 0 at 100, 200 spans 100 to 140 across in
  // rectangle 100, and its second starts at 100 + 7 = 107 in rectangle 132. Its key replaces "old"
  // from the small table.
  config.Text(2048, "new").Word(2052, 100).Word(2054, 200);  // entry 0
  config.Text(2048 + 8 * 20, "x20").Word(2048 + 8 * 20 + 4, 5).Word(2048 + 8 * 20 + 6, 6);
  ASSERT_TRUE(Load(config));
  EXPECT_EQ(s().VoiceCharacterKey[0], "NEW");
  EXPECT_EQ(s().VoiceCharacterKey[20], "X20");
  const ConfigRect &first = s().configRects[100];
  EXPECT_TRUE(first.valid);
  EXPECT_EQ(first.left, 100);
  EXPECT_EQ(first.right, 140);
  EXPECT_EQ(first.bottom, 220);
  const ConfigRect &second = s().configRects[132];
  EXPECT_TRUE(second.valid);
  EXPECT_EQ(second.left, 107);
  EXPECT_EQ(second.top, 203);
  EXPECT_EQ(second.right, 117);
  EXPECT_EQ(second.bottom, 207);
  EXPECT_TRUE(s().configRects[133].valid) << "second rectangles are valid even without a key";
  EXPECT_FALSE(s().configRects[101].valid);
}

TEST_F(SettingsTest, DerivedTables) {
  ConfigFile config;
  config
      .Byte(520, 1)  // 800 x 600
      .Byte(1584, 0)
      .Byte(1585, 128)  // voice volumes
      .Byte(704, 1)
      .Word(706, 50)  // layout in percent of the width
      .Byte(554, 80)  // base line at 80% of the height
      .Word(384, 1500)
      .Word(384 + 62, 60000)
      .Dword(1824, 0x00FF0000);
  // The percentages are taken of the preset's 800 x 600: 50% of 800 is 400 and 80% of 600 is 480.
  // A loop start of 60000 does not fit a signed 16-bit word, so it has to be read as unsigned.
  // Columns and rows left at 0 become 2 and 5.
  ASSERT_TRUE(Load(config));
  EXPECT_EQ(s().VoiceCharacterVolume[0], 256) << "0 means full volume, not silence";
  EXPECT_EQ(s().VoiceCharacterVolume[1], 128);
  EXPECT_EQ(s().SpriteLayoutX[0], 400);
  EXPECT_EQ(s().verticalBaseLine, 480);
  EXPECT_EQ(s().BgmLoopStartMs[0], 1500);
  EXPECT_EQ(s().BgmLoopStartMs[31], 60000);
  EXPECT_EQ(s().textColours[0], 0x00FF0000u);
  EXPECT_EQ(s().saveColumns, 2);
  EXPECT_EQ(s().saveRows, 5);

  ASSERT_TRUE(Load(ConfigFile().Byte(704, 2).Word(706, 333).Byte(1528, 3).Byte(1529, 4)));
  EXPECT_EQ(s().SpriteLayoutX[0], 333) << "other switch values give pixels";
  EXPECT_EQ(s().saveColumns, 3);
  EXPECT_EQ(s().saveRows, 4);
}

TEST_F(SettingsTest, PlayerSettingsDefaults) {
  ConfigFile config;
  config.Byte(1544, 200);
  // Turns on five neighbouring switches at once, the ones checked as 1 below.
  for (int i = 1569; i <= 1573; ++i) config.Byte(i, 1);
  config.Byte(1576, 10).Byte(1577, 20).Byte(1578, 30).Byte(1581, 2);
  ASSERT_TRUE(Load(config));
  const auto &g = game.e().vars.G;
  EXPECT_EQ(g[PS_WINDOW_OPACITY], 200);
  EXPECT_EQ(g[PS_RIGHT_CLICK], 1);
  EXPECT_EQ(g[PS_CLICK_KEEPS_VOICE], 1);
  EXPECT_EQ(g[PS_READ_TEXT_COLOUR], 1);
  EXPECT_EQ(g[PS_SKIP_AFTER_CHOICE], 1);
  EXPECT_EQ(g[PS_WHEEL_OPENS_BACKLOG], 1);
  EXPECT_EQ(g[PS_WINDOW_RED], 10);
  EXPECT_EQ(g[PS_WINDOW_GREEN], 20);
  EXPECT_EQ(g[PS_WINDOW_BLUE], 30);
  EXPECT_EQ(g[PS_AUTO_SPEED], 127) << "0 means 127";
  EXPECT_EQ(g[PS_TEXT_SPEED], 100) << "0 means 100";
  EXPECT_EQ(g[PS_SKIP_MODE], 2);
}

TEST_F(SettingsTest, GameSetDirMovesTheGameFolder) {
  TempDir elsewhere;
  elsewhere.Write("_CONFIG.KTD", ConfigFile().Text(64, "Elsewhere").bytes());
  // Stored under the engine's own key, which is known before a configuration file has named the
  // game's key. The file in the current folder, titled "Here", must then lose to the one in the
  // named folder.
  registry().WriteText(kEngineRegistryKey, kEngineRegistrySection, "GAME_SET_DIR", elsewhere.str());
  ASSERT_TRUE(Load(ConfigFile().Text(64, "Here")));
  EXPECT_EQ(s().windowTitle, "Elsewhere");
}

}  // namespace
}  // namespace hotaru
