// hotaru-tool build on small games made here: a mistake fails the build and leaves the
// last good game as it was, pictures are encoded again only when they change, and the
// scripts' encoding is config.ini's or told from each file.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "authoring/sample_pictures.h"
#include "platform/png_file.h"
#include "support/process.h"
#include "support/programs.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

using namespace test;
namespace fs = std::filesystem;

ProcessResult Tool(const std::vector<std::string> &args) {
  std::vector<std::string> argv = {ToolBin()};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProcess(argv, ProgramEnv());
}

// Every file of a folder but the build's work files, by name, with its bytes.
std::map<std::string, std::string> GameFiles(const TempDir &dir, const std::string &game) {
  std::map<std::string, std::string> files;
  for (const auto &entry : fs::directory_iterator(dir / game))
    if (entry.is_regular_file())
      files[entry.path().filename().string()] =
          dir.Read(game + "/" + entry.path().filename().string());
  return files;
}

class BuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("src/config.ini", "[screen]\npreset = 3\n");
    dir_.Write("src/scripts/_DEF.S", "// definitions\n");
    dir_.Write("src/scripts/_start.S", "@BG BG01,4\n@SLEEP 100\n@JMP night\n");
    dir_.Write("src/scripts/night.S", "!V1=7\n@STOP\n");
    fs::create_directories(dir_ / "src" / "pictures");
    WritePicture("BG01", 0xFF336699);
    WritePicture("BG02", 0xFF996633);
  }

  void WritePicture(const std::string &name, uint32_t colour) {
    ASSERT_TRUE(WritePng((dir_ / "src" / "pictures" / (name + ".png")).string(),
                         MakeFlatPicture(64, 32, colour)));
  }

  ProcessResult Build(std::vector<std::string> options = {}) {
    options.insert(options.begin(), "build");
    options.push_back(src());
    options.push_back(game());
    return Tool(options);
  }

  // Where the built game's script is after a few frames headless, from its state dump.
  std::string PlayedTo() {
    const std::string dump = (dir_ / "state.json").string();
    ProcessResult run =
        RunProcess({EngineBin(), "--headless", "--frames", "30", "--config-dir",
                    (dir_ / "config").string(), "--dump-state", "last:" + dump, game()},
                   ProgramEnv());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return dir_.Read("state.json");
  }

  std::string src() const { return (dir_ / "src").string(); }
  std::string game() const { return (dir_ / "game").string(); }

  TempDir dir_;
};

// A build with a mistake changes nothing a player would run; the next good build replaces
// everything.
TEST_F(BuildTest, AFailedBuildLeavesTheLastGoodGameAsItWas) {
  ProcessResult good = Build();
  ASSERT_EQ(good.exitCode, 0) << good.err;
  EXPECT_NE(good.out.find("game: built from"), std::string::npos) << good.out;
  const std::map<std::string, std::string> before = GameFiles(dir_, "game");
  ASSERT_TRUE(before.contains("kd_scr.ktd"));

  dir_.Write("src/scripts/night.S", "!V1=8\n@BGG RIVER,5\n@STOP\n");
  WritePicture("BG02", 0xFF000000);
  ProcessResult broken = Build();
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_NE(broken.err.find(src() + "/scripts/night.S:2: no command \"BGG\"; did you mean BG?"),
            std::string::npos)
      << broken.err;
  EXPECT_NE(broken.err.find(game() + ": not built: 1 error; the game there is as it was"),
            std::string::npos)
      << broken.err;
  EXPECT_EQ(GameFiles(dir_, "game"), before);
  EXPECT_NE(PlayedTo().find("\"V\": {\"1\": 7}"), std::string::npos);

  dir_.Write("src/scripts/night.S", "!V1=8\n@STOP\n");
  ProcessResult fixed = Build();
  ASSERT_EQ(fixed.exitCode, 0) << fixed.err;
  EXPECT_NE(GameFiles(dir_, "game").at("kd_scr.ktd"), before.at("kd_scr.ktd"));
  EXPECT_NE(GameFiles(dir_, "game").at("kd_gra.ktd"), before.at("kd_gra.ktd"));
  EXPECT_NE(PlayedTo().find("\"V\": {\"1\": 8}"), std::string::npos);
}

TEST_F(BuildTest, WhatTheSourcesLackFailsTheBuild) {
  struct Case {
    const char *remove;  // a file of the sources taken away
    const char *write;   // or a file written, "NAME=TEXT"
    std::string message;
  };
  const Case cases[] = {
      {"scripts/_start.S", nullptr,
       "/scripts/_start.S: missing: the engine starts every game with the script _start"},
      {"scripts/_DEF.S", nullptr, "/scripts/_DEF.S: missing: the definitions every script shares"},
      {nullptr, "config.ini=[screen]\npresett = 3\n",
       "/config.ini:2: unknown key \"presett\" in [screen]; did you mean \"preset\"?"},
      {nullptr, "pictures/BG03.png=not a picture", "/pictures/BG03.png: not a readable PNG file"},
      {nullptr, "scripts/_start.S={\n@BG BG01,4\n",
       "/scripts/_start.S:1: this \"{\" is never closed"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.message);
    TempDir dir;
    fs::copy(dir_ / "src", dir / "src", fs::copy_options::recursive);
    if (c.remove) fs::remove(dir / "src" / c.remove);
    if (c.write) {
      const std::string w = c.write;
      dir.Write("src/" + w.substr(0, w.find('=')), w.substr(w.find('=') + 1));
    }
    ProcessResult r = Tool({"build", (dir / "src").string(), (dir / "game").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find((dir / "src").string() + c.message), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "game" / "kd_scr.ktd"));
  }
}

// A picture is encoded once; touched or copied again it is reused, changed it is encoded.
TEST_F(BuildTest, PicturesAreEncodedAgainOnlyWhenTheyChange) {
  ProcessResult first = Build({"--jobs", "2"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_NE(first.out.find("pictures: 2 (2 encoded on 2 threads"), std::string::npos) << first.out;

  const fs::path bg01 = dir_ / "src" / "pictures" / "BG01.png";
  fs::last_write_time(bg01, fs::last_write_time(bg01) + std::chrono::hours(1));
  ProcessResult touched = Build();
  ASSERT_EQ(touched.exitCode, 0) << touched.err;
  EXPECT_NE(touched.out.find("pictures: 2, none changed"), std::string::npos) << touched.out;

  WritePicture("BG01", 0xFFFFFFFF);
  fs::remove(dir_ / "src" / "pictures" / "BG02.png");
  ProcessResult changed = Build();
  ASSERT_EQ(changed.exitCode, 0) << changed.err;
  EXPECT_NE(changed.out.find("pictures: 1 (1 encoded on 1 thread "), std::string::npos)
      << changed.out;
  EXPECT_FALSE(fs::exists(dir_ / "game" / ".build" / "pictures" / "BG02.pic"));
}

// UTF-8 scripts build without being told, or as config.ini says; bytes that do not fit
// the encoding config.ini names are refused, naming the encoding they look like.
TEST_F(BuildTest, TheScriptsEncodingIsToldOrConfigured) {
  const std::string utf8Text = "@BG BG01,4\n蛍、こんばんは。\n@STOP\n";
  const std::string sjisText =
      "@BG BG01,4\n\x82\xB1\x82\xF1\x82\xCE\x82\xF1\x82\xCD\x81\x42\n@STOP\n";  // こんばんは。
  struct Case {
    const char *config;
    std::string start;
    int exitCode;
    const char *message;
  };
  const Case cases[] = {
      {"", utf8Text, 0, nullptr},
      {"", sjisText, 0, nullptr},
      {"[sources]\nencoding = utf-8\n", utf8Text, 0, nullptr},
      {"[sources]\nencoding = shift-jis\n", sjisText, 0, nullptr},
      {"[sources]\nencoding = shift-jis\n", utf8Text, 1,
       "/scripts/_start.S:2: the file is read as Shift-JIS, but its bytes are UTF-8 (say so in "
       "config.ini: [sources] encoding = utf-8; or save the file as Shift-JIS)"},
      {"[sources]\nencoding = utf-8\n", sjisText, 1,
       "/scripts/_start.S:2: byte 0x82 is not UTF-8: the file is read as UTF-8, but its bytes "
       "are Shift-JIS"},
      {"[sources]\nencoding = latin-1\n", utf8Text, 1,
       "/config.ini:4: \"encoding\": utf-8 or shift-jis, not \"latin-1\""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.config + c.start);
    dir_.Write("src/config.ini", std::string("[screen]\npreset = 3\n") + c.config);
    dir_.Write("src/scripts/_start.S", c.start);
    ProcessResult r = Build();
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    if (c.message) {
      EXPECT_NE(r.err.find(src() + c.message), std::string::npos) << r.err;
    } else {
      EXPECT_NE(PlayedTo().find("こんばんは"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace hotaru
