// Platform services: input replay, the registry file, files matched without letter case,
// and the window menu model.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/files.h"
#include "platform/input_replay.h"
#include "platform/registry.h"
#include "platform/window_menu.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

using test::TempDir;

TEST(InputReplay, EventsApplyOnTheirFramesAndCompoundEventsSplit) {
  std::string error;
  auto replay = InputReplay::Parse(
      "# a comment line\n"
      "12 move 640 360\n"
      "20 click 10 20\n"
      "21 click 30 40 right  # trailing comment\n"
      "30 wheel -1\n"
      "30 wheel -2\n"
      "40 key Enter\n"
      "45 keydown 29\n"
      "46 keyup Ctrl\n"
      "60 text 太郎 様\n"
      "70 drop path/to/SCRIPT.S\n"
      "80 focus out\n"
      "85 focus in\n"
      "90 quit\n",
      "input.txt", &error);
  ASSERT_TRUE(replay) << error;
  InputState in;
  WindowMenu menu;
  replay->Apply(12, in, menu);
  EXPECT_EQ(in.pointerX, 640);
  EXPECT_EQ(in.pointerY, 360);
  replay->Apply(20, in, menu);
  EXPECT_EQ(in.buttons, kMouseLeft);
  EXPECT_EQ(in.pointerX, 10);
  replay->Apply(21, in, menu);
  EXPECT_EQ(in.buttons, kMouseRight) << "the left button went up, the right one down";
  replay->Apply(22, in, menu);
  EXPECT_EQ(in.buttons, 0);
  replay->Apply(30, in, menu);
  EXPECT_EQ(in.wheel, -3);
  replay->Apply(40, in, menu);
  EXPECT_EQ(in.keys[kKeyEnter], 1);
  replay->Apply(41, in, menu);
  EXPECT_EQ(in.keys[kKeyEnter], 0);
  replay->Apply(45, in, menu);
  EXPECT_EQ(in.keys[29], 1);
  replay->Apply(46, in, menu);
  EXPECT_EQ(in.keys[29], 0);
  replay->Apply(60, in, menu);
  EXPECT_EQ(in.committedText, "太郎 様");
  replay->Apply(70, in, menu);
  ASSERT_EQ(in.droppedFiles.size(), 1u);
  EXPECT_EQ(in.droppedFiles[0], "path/to/SCRIPT.S");
  replay->Apply(80, in, menu);
  EXPECT_FALSE(in.active);
  replay->Apply(85, in, menu);
  EXPECT_TRUE(in.active);
  EXPECT_FALSE(in.closeRequested);
  replay->Apply(90, in, menu);
  EXPECT_TRUE(in.closeRequested);
  EXPECT_EQ(replay->LastFrame(), 90);
}

// A press replayed while a blocking loop runs its own frames (a scroll, a motion) is held
// until the engine reads its input, as the window backends hold real presses.
TEST(InputReplay, PressesLatchUntilTheEngineReadsThem) {
  std::string error;
  auto replay = InputReplay::Parse("10 click 5 5\n10 key A\n", "input.txt", &error);
  ASSERT_TRUE(replay) << error;
  InputState in;
  WindowMenu menu;
  replay->Apply(10, in, menu);
  replay->Apply(11, in, menu);  // both went up again before anybody looked
  EXPECT_EQ(in.buttons, 0);
  EXPECT_EQ(in.keys[kKeyA], 0);
  EXPECT_EQ(in.ReadButtons(), kMouseLeft);
  EXPECT_EQ(in.ReadKeys()[kKeyA], 1);
  EXPECT_EQ(in.ReadButtons(), 0) << "a latched press is read once";
  EXPECT_EQ(in.ReadKeys()[kKeyA], 0);
}

TEST(InputReplay, MenuChoicesNameItemsInJapanese) {
  std::string error;
  auto replay = InputReplay::Parse("5 menu セーブ\n", "in", &error);
  ASSERT_TRUE(replay) << error;
  WindowMenu menu;
  menu.Add("", "\x83\x5A\x81\x5B\x83\x75");  // "セーブ" in the engine's encoding
  InputState in;
  replay->Apply(5, in, menu);
  EXPECT_TRUE(menu.TakeChosen("\x83\x5A\x81\x5B\x83\x75"));
}

TEST(InputReplay, ErrorsNameTheFileAndLine) {
  const char *bad[][2] = {
      {"1 jump", "in:1: unknown event \"jump\""},
      {"\n0 quit", "in:2: the frame number must be a whole number from 1"},
      {"x quit", "in:1: the frame number must be a whole number from 1"},
      {"3 move 1", "in:1: move needs the pointer position: move X Y"},
      {"3 down sideways", "in:1: down needs a button: left, right or middle"},
      {"3 key Hyper", "in:1: key needs a scan code 0-255 or a key name"},
      {"3 keydown 256", "in:1: keydown needs a scan code 0-255 or a key name"},
      {"3 wheel up", "in:1: wheel needs a number of steps (positive = forward)"},
      {"3", "in:1: an event is missing after the frame number"},
      {"3 focus", "in:1: focus needs in or out: the window gained or lost the focus"},
  };
  for (auto [text, message] : bad) {
    std::string error;
    EXPECT_FALSE(InputReplay::Parse(text, "in", &error)) << text;
    EXPECT_EQ(error, message);
  }
}

TEST(Registry, ValuesSurviveAReloadAndNumbersFallBack) {
  TempDir dir;
  std::string path = (dir / "registry.ini").string();
  {
    Registry reg(path);
    EXPECT_TRUE(reg.WriteInt("Software\\Game", "Title", "CFG_SCR", 2));
    EXPECT_TRUE(reg.WriteText("Software\\Game", "Title", "NAME1", "\x91\xBE\x98\x59"));  // 太郎
  }
  Registry reg(path);
  EXPECT_EQ(reg.ReadInt("Software\\Game", "Title", "CFG_SCR", 0), 2);
  EXPECT_EQ(reg.ReadText("Software\\Game", "Title", "NAME1").value_or(""), "\x91\xBE\x98\x59");
  EXPECT_EQ(reg.ReadInt("Software\\Game", "Title", "MISSING", 7), 7);
  EXPECT_EQ(reg.ReadInt("Software\\Game", "Other", "CFG_SCR", 5), 5);
  EXPECT_TRUE(reg.WriteText("Software\\Game", "Title", "FS_X", "wide"));
  EXPECT_EQ(reg.ReadInt("Software\\Game", "Title", "FS_X", 3), 3);
  EXPECT_TRUE(reg.WriteText("Software\\Game", "Title", "FS_X", "-12"));
  EXPECT_EQ(reg.ReadInt("Software\\Game", "Title", "FS_X", 3), -12);

  std::ifstream file(path);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("[Software\\Game\\Title]"), std::string::npos);
  EXPECT_NE(text.find("NAME1=太郎"), std::string::npos) << "the file is readable UTF-8";
}

TEST(FileSystem, PathsMatchWithoutLetterCase) {
  TempDir dir;
  dir.Write("Data/Kd_Gra.KTD", "x");
  FileSystem files;
  files.SetCurrentDir(dir.str());
  EXPECT_FALSE(files.Exists("kd_gra.ktd")) << "a folder name is part of the path";
  EXPECT_TRUE(files.Exists("data\\KD_GRA.ktd"));
  EXPECT_EQ(files.Resolve("DATA/kd_gra.ktd"), dir.str() + "/Data/Kd_Gra.KTD");
  EXPECT_EQ(files.Resolve("data/new.txt"), dir.str() + "/Data/new.txt");
  EXPECT_TRUE(files.IsFolder("DATA"));
  EXPECT_TRUE(files.ChangeDir("data"));
  EXPECT_TRUE(files.Exists("KD_GRA.KTD"));
  EXPECT_FALSE(files.ChangeDir("missing"));
}

TEST(FileSystem, AListingNamesTheFilesAsSpelledOnDisk) {
  TempDir dir;
  dir.Write("Data/Kd_Gra.KTD", "x");
  dir.Write("Data/Sub/inner.txt", "x");
  FileSystem files;
  files.SetCurrentDir(dir.str());
  std::vector<std::string> names = files.ListFolder("DATA");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Kd_Gra.KTD", "Sub"}));
  EXPECT_TRUE(files.ListFolder("missing").empty());
}

TEST(FileSystem, AtomicWriteReplacesTheWholeFile) {
  TempDir dir;
  FileSystem files;
  files.SetCurrentDir(dir.str());
  ASSERT_TRUE(files.WriteAtomically("save.dat", {1, 2, 3}));
  ASSERT_TRUE(files.WriteAtomically("SAVE.DAT", {4}));
  auto bytes = files.ReadAll("save.dat");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, std::vector<uint8_t>{4});
  EXPECT_FALSE(files.Exists("save.dat.tmp"));
}

// A game's name becomes folders under the player's own; no name reaches outside them.
TEST(FileSystem, GameNamesStayInsideThePlayersFolder) {
  const struct {
    const char *name, *folder;
  } cases[] = {
      {"Lumenbrook\\KOTO", "Lumenbrook/KOTO"},
      {"..\\..\\.ssh", ".ssh"},
      {"/etc/./x//", "etc/x"},
      {"..", "game"},
      {"", "game"},
      {"\x8C\x75", "\xE8\x9B\x8D"},  // 蛍, Shift-JIS in the configuration file
  };
  for (const auto &c : cases) EXPECT_EQ(GameFolderName(c.name), c.folder) << c.name;
}

TEST(WindowMenu, ChoicesOfGreyedOrRemovedItemsAreIgnored) {
  WindowMenu menu;
  EXPECT_TRUE(menu.Add("", "Exit"));
  EXPECT_TRUE(menu.Add("Exit", "Quit game"));
  EXPECT_FALSE(menu.Add("Missing", "Orphan"));
  EXPECT_FALSE(menu.Add("", "Exit")) << "names are unique";
  menu.SetEnabled("Quit game", false);
  menu.Choose("Quit game");
  EXPECT_FALSE(menu.TakeChosen("Quit game"));
  menu.SetEnabled("Quit game", true);
  menu.Choose("Quit game");
  EXPECT_TRUE(menu.TakeChosen("Quit game"));
  EXPECT_FALSE(menu.TakeChosen("Quit game")) << "a choice is taken once";
  menu.Remove("Exit");
  EXPECT_FALSE(menu.Has("Quit game")) << "children go with their parent";
}

}  // namespace
}  // namespace hotaru
