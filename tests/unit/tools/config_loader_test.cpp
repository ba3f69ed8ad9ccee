// Files built from INI text, loaded by the engine: each key lands where the engine reads it,
// and the bytes that no key covers change nothing the engine loads.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "authoring/config_ini.h"
#include "base/config_fields.h"
#include "base/settings.h"
#include "core/load_settings.h"
#include "platform/encoding.h"
#include "support/headless_engine.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

// Takes configuration bytes through a real file and the engine's own LoadSettings, so that a field
// offset which differs between the INI table and the engine shows up as a wrong setting.
class ConfigLoaderTest : public ::testing::Test {
 protected:
  // Writes the file into the temporary directory and makes that the engine's current directory
  // before loading. A test may call it again: the file is replaced and the same engine loads anew.
  bool Load(const ConfigBytes &bytes) {
    dir.Write("_CONFIG.KTD", std::vector<uint8_t>(bytes.begin(), bytes.end()));
    game.platform().files.SetCurrentDir(dir.str());
    return LoadSettings(game.e());
  }
  // A reference into the engine, so it shows the settings of the latest Load.
  EngineSettings &s() { return game.e().settings; }

  // Declared before the engine, so it is destroyed after it and the directory outlives the engine
  // that reads from it.
  test::TempDir dir;
  test::HeadlessEngine game;
};

// The registry key is a bare text, in which a backslash stands for itself; in quotes it would have
// to be doubled.
constexpr std::string_view kGame = R"([game]
product_key = HOTARU
title = 蛍の光
registry_key = Hotaru\Demo
registry_section = Settings
[player_names]
name_2 = 花子
[screen]
preset = 4
width = 1600
height = 900
[font]
size = 18
[text]
colour_2 = 0xFF102030
[characters]
layout_mode = 1
layout_x = 50, 25, 75, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
[config_screen]
rect_72 = 100, 110, 200, 210
rect_81 = 300, 310, 400, 320
rect_82 = 0, 10, 20, 30
[speakers]
key_3 = ak
rect_3 = 10, 20, 30, 40
volume_3 = 128
[option_groups]
variable_1 = 1000
choice_1_2 = 5, 6, 7, 8
[large_speakers]
present = 1
rect_width = 50
rect_height = 20
second_x = 60
second_y = 2
second_width = 16
second_height = 16
key_20 = yu
position_20 = 100, 200
[defaults]
right_click = 3
text_speed = 0
window_opacity = 200
[keys]
disable_auto_key = 1
[save_screen]
columns = 3
[backlog]
line_pitch = 24
)";

TEST_F(ConfigLoaderTest, KeysLandWhereTheEngineReadsThem) {
  ConfigIni ini = ConfigFromIni(kGame);
  // The first problem is read only when the check fails, so an empty list is not indexed.
  ASSERT_TRUE(ini.problems.empty()) << ini.problems[0].line << ": " << ini.problems[0].message;
  ASSERT_TRUE(Load(ini.bytes));

  EXPECT_EQ(s().GameWidth, 1600);
  EXPECT_EQ(s().GameHeight, 900);
  // The INI is UTF-8, while the settings hold the Shift-JIS bytes of the file.
  EXPECT_EQ(s().windowTitle, Utf8ToSjis("蛍の光"));
  // The file holds what follows "Software\"; GameRegistryKey puts that in front.
  EXPECT_EQ(s().GameRegistryKey(), "Software\\Hotaru\\Demo");
  EXPECT_EQ(s().registrySectionName, "Settings");
  // Player name keys count from 1 and the array from 0, so name_2 is element 1. colour_2 and key_3
  // count from 0 like their arrays.
  EXPECT_EQ(s().defaultPlayerNames[1], Utf8ToSjis("花子"));
  EXPECT_EQ(s().messageFontSize, 18);
  EXPECT_EQ(s().textColours[2], 0xFF102030u);
  // 50 percent of 1600 is 800, and the third value, 75 percent, is 1200.
  EXPECT_EQ(s().SpriteLayoutX[0], 800);  // percent of the screen width
  EXPECT_EQ(s().SpriteLayoutX[2], 1200);

  struct Rect {
    int control, left, top, right, bottom;
    bool valid;
  };
  // Controls 120 and 152 are computed from key 20 of the large table. Its position 100, 200 and
  // the common size 50 by 20 give 100, 200, 150, 220. The second rectangle is moved by 60, 2 from
  // that position, to 160, 202, and is 16 by 16, which gives 176, 218. Control 82 keeps its four
  // edges although it is not valid.
  const Rect rects[] = {
      {72, 100, 110, 200, 210, true},
      {81, 300, 310, 400, 320, true},
      {82, 0, 10, 20, 30, false},  // a zero edge: the control does not exist
      {35, 10, 20, 30, 40, true},  // speaker 3's switch
      {54, 5, 6, 7, 8, true},      // option group 1, choice 2
      {120, 100, 200, 150, 220, true},
      {152, 160, 202, 176, 218, true},  // the large table's second rectangle
  };
  for (const Rect &r : rects) {
    const ConfigRect &got = s().configRects[static_cast<size_t>(r.control)];
    EXPECT_EQ(got.left, r.left) << r.control;
    EXPECT_EQ(got.top, r.top) << r.control;
    EXPECT_EQ(got.right, r.right) << r.control;
    EXPECT_EQ(got.bottom, r.bottom) << r.control;
    EXPECT_EQ(got.valid, r.valid) << r.control;
  }
  // The file says "yu"; the loader turns the key to upper case.
  EXPECT_EQ(s().VoiceCharacterKey[20], "YU");
  EXPECT_EQ(s().VoiceCharacterVolume[3], 128);
  // volume_4 is not given and is 0 in the file, which loads as 256.
  EXPECT_EQ(s().VoiceCharacterVolume[4], 256);
  EXPECT_EQ(s().saveColumns, 3);
  // variable_0 lies at 1216 and each group takes 34 bytes, so variable_1 is at 1250.
  EXPECT_EQ(s().Wu(1216 + 34), 1000);  // the option group's variable, as new games read it
  EXPECT_EQ(s().B(1858), 1);           // the A key's switch, as the input dispatch reads it
  EXPECT_EQ(s().W(1816), 24);          // the backlog's line pitch

  const auto &ps = game.e().vars.G;
  EXPECT_EQ(ps[PS_RIGHT_CLICK], 3);
  // The loader converts this one: 0 in the file becomes 100. The right click and window opacity
  // values beside it are taken over as they are.
  EXPECT_EQ(ps[PS_TEXT_SPEED], 100);
  EXPECT_EQ(ps[PS_WINDOW_OPACITY], 200);
}

// Everything LoadSettings derives from the file, in one comparable text.
std::string Loaded(const Engine &e) {
  // The separators keep neighbours apart, so that 1 and 23 do not read the same as 12 and 3. A
  // setting that is not written here is not compared, so a new one that LoadSettings fills has to
  // be added.
  const EngineSettings &s = e.settings;
  std::ostringstream out;
  out << s.productKeyName << '|' << s.windowTitle << '|' << s.registryKeyName << '|'
      << s.registrySectionName << '|' << s.fontName << '|' << s.CDDir << '|';
  for (const std::string &n : s.playerNames) out << n << ',';
  for (const std::string &n : s.defaultPlayerNames) out << n << ',';
  for (const std::string &k : s.VoiceCharacterKey) out << k << ',';
  out << '|' << s.GameWidth << ',' << s.GameHeight << ',' << s.screenPreset << ',' << s.ScreenMode
      << ',' << s.ResizePolicy << ',' << s.fullScreenWidth << ',' << s.fullScreenHeight << ','
      << s.fontPrimitive << ',' << s.fontAdjust << ',' << s.namesChanged << ',' << s.messageFontSize
      << ',' << s.verticalBaseLine << ',' << s.saveColumns << ',' << s.saveRows << '|';
  for (int v : s.BgmLoopStartMs) out << v << ',';
  for (int v : s.VoiceCharacterVolume) out << v << ',';
  for (uint32_t v : s.textColours) out << v << ',';
  for (int v : s.SpriteLayoutX) out << v << ',';
  for (const ConfigRect &r : s.configRects)
    out << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom << ' ' << r.valid << ',';
  for (int v : e.vars.G) out << v << ',';
  out << e.vars.S[S_NAMES_CHANGED];
  return out.str();
}

TEST_F(ConfigLoaderTest, BytesNoKeyCoversChangeNothingTheEngineLoads) {
  std::mt19937 rng(1792);
  std::uniform_int_distribution<int> byte(0, 255);
  // Both files get the same random byte wherever a key covers it. They differ only in the other
  // bytes, which are zero in the first file and random in the second, so any difference in the
  // loaded text comes from a byte the INI table does not know. The keyed bytes are random too, so
  // out-of-range values are loaded as well.
  for (int round = 0; round < 4; ++round) {
    ConfigBytes covered{}, everything{};
    for (int b = 0; b < kConfigFileSize; ++b) {
      auto v = static_cast<uint8_t>(byte(rng));
      everything[static_cast<size_t>(b)] = v;
      if (ConfigFieldAt(b)) covered[static_cast<size_t>(b)] = v;
    }
    ASSERT_TRUE(Load(covered));
    // Kept as text before the second Load, which overwrites the settings of the same engine.
    std::string withoutRaw = Loaded(game.e());
    ASSERT_TRUE(Load(everything));
    EXPECT_EQ(Loaded(game.e()), withoutRaw) << "round " << round;
  }
}

}  // namespace
}  // namespace hotaru
