// hotaru-tool new, and the guide docs/making-a-game.md run as a new user would run it: the
// new game builds, lints clean and plays its first page.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// The share of pixels of a screenshot that are not black, in percent.
int LitPercent(const std::string &png) {
  std::optional<Image> image = ReadPng(png);
  if (!image || image->Empty()) return 0;
  long lit = 0;
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x)
      if ((image->Pixel(x, y) & 0xFFFFFF) != 0) ++lit;
  return static_cast<int>(lit * 100 / (static_cast<long>(image->width) * image->height));
}

// White pixels inside the message window of the new game (1200 x 200 at 40, 500): its text.
int TextPixels(const std::string &png) {
  std::optional<Image> image = ReadPng(png);
  if (!image || image->width < 1280 || image->height < 720) return 0;
  int white = 0;
  for (int y = 510; y < 690; ++y)
    for (int x = 50; x < 1230; ++x) {
      const uint32_t p = image->Pixel(x, y);
      if ((p >> 16 & 255) > 200 && (p >> 8 & 255) > 200 && (p & 255) > 200) ++white;
    }
  return white;
}

TEST(NewGame, BuildsLintsCleanAndShowsItsFirstPage) {
  TempDir dir;
  const std::string src = (dir / "mygame").string(), game = (dir / "built").string();
  ProcessResult made = Tool({"new", src});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  for (const char *file : {"config.ini", "scripts/_DEF.S", "scripts/_start.S", "pictures/BG01.png",
                           "pictures/sys_tw.png"})
    EXPECT_TRUE(fs::is_regular_file(dir / "mygame" / file)) << file;
  ProcessResult built = Tool({"build", src, game});
  ASSERT_EQ(built.exitCode, 0) << built.err;
  ProcessResult lint = Tool({"lint", src});
  EXPECT_EQ(lint.exitCode, 0) << lint.err;
  EXPECT_EQ(lint.err, "");

  const std::string shot = (dir / "first.png").string();
  ProcessResult run = RunProcess({EngineBin(), "--headless", "--frames", "120", "--config-dir",
                                  (dir / "config").string(), "--screenshot", "120:" + shot, game},
                                 ProgramEnv());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_GT(LitPercent(shot), 90);
  EXPECT_GT(TextPixels(shot), 500) << "the first page's text is not on the screen";
}

// The game is named after its folder: names Shift-JIS cannot hold, or too long for the
// title, still give a configuration that builds.
TEST(NewGame, AnyFolderNameGivesAGameThatBuilds) {
  const std::vector<std::string> names = {"蛍の庭", "game \xF0\x9F\x98\x80", std::string(80, 'a')};
  for (const std::string &name : names) {
    TempDir dir;
    ProcessResult made = Tool({"new", (dir / name).string()});
    ASSERT_EQ(made.exitCode, 0) << name << made.err;
    ProcessResult config = Tool(
        {"config", "build", (dir / name / "config.ini").string(), (dir / "_CONFIG.KTD").string()});
    EXPECT_EQ(config.exitCode, 0) << name << config.err;
  }
}

TEST(NewGame, RefusesAFolderThatIsNotEmpty) {
  TempDir dir;
  dir.Write("notes.txt", "mine");
  ProcessResult r = Tool({"new", dir.str()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("not empty"), std::string::npos) << r.err;
  EXPECT_EQ(dir.Read("notes.txt"), "mine");
  EXPECT_FALSE(fs::exists(dir / "config.ini"));
}

// The fenced "sh" blocks of the guide that follow a line "<!-- walkthrough -->", in order.
std::string WalkthroughCommands(const std::string &guide) {
  std::istringstream lines(guide);
  std::string script, line;
  bool marked = false, inBlock = false;
  while (std::getline(lines, line)) {
    if (inBlock) {
      if (line == "```") {
        inBlock = false;
      } else {
        script += line + "\n";
      }
    } else if (marked && line == "```sh") {
      inBlock = true;
    }
    marked = line == "<!-- walkthrough -->";
  }
  return script;
}

TEST(MakingAGameGuide, TheWalkthroughWorksAsWritten) {
  std::ifstream in(SourceDir() + "/docs/making-a-game.md");
  std::stringstream guide;
  guide << in.rdbuf();
  const std::string commands = WalkthroughCommands(guide.str());
  ASSERT_NE(commands.find("hotaru-tool new"), std::string::npos) << "no walkthrough blocks";

  TempDir dir;
  dir.Write("walkthrough.sh", "set -eu\n" + commands);
  const std::string bin = fs::path(ToolBin()).parent_path().string() + ":" +
                          fs::path(EngineBin()).parent_path().string();
  const std::string home = (dir / "home").string();
  std::vector<std::string> env = ProgramEnv();
  env.insert(env.end(),
             {"PATH=" + bin + ":/usr/bin:/bin", "HOME=" + home,
              "XDG_CONFIG_HOME=" + home + "/.config", "XDG_DATA_HOME=" + home + "/.local/share"});
  ProcessResult r =
      RunProcess({"/bin/bash", "-c", "cd \"$0\" && bash walkthrough.sh", dir.str()}, env);
  EXPECT_EQ(r.exitCode, 0) << commands << "\n" << r.out << "\n" << r.err;
  // The guide's headless run saves the first page and the choice after it.
  for (const char *shot : {"first-page.png", "choice.png"})
    EXPECT_GT(LitPercent((dir / shot).string()), 90) << shot;
}

}  // namespace
}  // namespace hotaru
