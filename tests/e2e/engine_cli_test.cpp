// The engine's command line and headless contracts, run as a player or a test would.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/png_file.h"
#include "support/config_file.h"
#include "support/demo_game.h"
#include "support/process.h"
#include "support/programs.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

using namespace test;

ProcessResult Engine(const std::vector<std::string> &args) {
  std::vector<std::string> argv = {EngineBin()};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProcess(argv, ProgramEnv());
}

// A game folder whose configuration file exists but whose archives do not: start-up
// shows its notice.
struct NoticeGame {
  NoticeGame() {
    game.Write("_CONFIG.KTD", ConfigFile().Text(0, "HOTARUTEST").Byte(520, 0).bytes());
  }
  TempDir game, config;
};

TEST(EngineCommandLine, HelpVersionAndUnusableOptions) {
  ProcessResult help = Engine({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  for (const char *option : {"--headless", "--frames", "--input", "--screenshot", "--dump-state",
                             "--audio-out", "--config-dir", "--trace", "--present", "--text-out"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  ProcessResult version = Engine({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("hotaru ", 0), 0u);

  const std::vector<std::string> unusable[] = {
      {"--frames", "0"}, {"--frames"}, {"--screenshot", "x.png"}, {"--dump-state", "0:x.json"},
      {"--bogus"},       {"a", "b"},   {"--present", "gpu"},      {"--present"}};
  for (const auto &args : unusable) {
    ProcessResult r = Engine(args);
    EXPECT_EQ(r.exitCode, 2) << args[0];
    EXPECT_NE(r.err.find("usage:"), std::string::npos) << args[0];
  }
}

TEST(EngineCommandLine, BadInputFileNamesItsLine) {
  TempDir dir;
  dir.Write("input.txt", "1 move 1 1\n2 fly\n");
  ProcessResult r = Engine({"--headless", "--input", (dir / "input.txt").string(), dir.str()});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("input.txt:2: unknown event \"fly\""), std::string::npos) << r.err;
}

TEST(EngineCommandLine, FolderWithoutAGameSaysWhereItLooked) {
  TempDir empty, config;
  ProcessResult r = Engine({"--headless", "--config-dir", config.str(), empty.str()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("no game in " + empty.str()), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;

  ProcessResult traced =
      Engine({"--headless", "--trace", "--config-dir", config.str(), empty.str()});
  EXPECT_NE(traced.err.find("_CONFIG.KTD not found in " + empty.str()), std::string::npos)
      << traced.err;
}

// A file manager hands over the game's configuration file (in any letter case); any other
// file is no game folder.
TEST(EngineCommandLine, ConfigurationFileOpensTheGameInItsFolder) {
  NoticeGame g;
  std::filesystem::rename(g.game / "_CONFIG.KTD", g.game / "_config.ktd");
  ProcessResult r = Engine(
      {"--headless", "--trace", "--config-dir", g.config.str(), (g.game / "_config.ktd").string()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("saves are kept in " + g.game.str() + "/save"), std::string::npos) << r.err;

  g.game.Write("notes.txt", "");
  ProcessResult other =
      Engine({"--headless", "--config-dir", g.config.str(), (g.game / "notes.txt").string()});
  EXPECT_EQ(other.exitCode, 2) << other.err;
}

// Start-up's frames do not move replayed input on, so input meant for a later frame cannot
// answer the notice: it ends the run at once instead of waiting for ever.
TEST(EngineCommandLine, StartUpFailureShowsTheNoticeAndEndsInOrder) {
  NoticeGame g;
  g.config.Write("input.txt", "100000 quit\n");
  std::string shot = (g.config / "shot.png").string();
  std::string first = (g.config / "first.png").string();
  std::string dump = (g.config / "state.json").string();
  ProcessResult r =
      Engine({"--headless", "--input", (g.config / "input.txt").string(), "--config-dir",
              g.config.str(), "--screenshot", "last:" + shot, "--screenshot", "1:" + first,
              "--dump-state", "last:" + dump, g.game.str()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_FALSE(std::filesystem::exists(first)) << "the notice is shown, but not as game frame 1";
  EXPECT_FALSE(std::filesystem::exists(g.config / "games.ini")) << "no game to remember";
  std::optional<Image> image = ReadPng(shot);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 640);
  EXPECT_EQ(image->height, 480);
  EXPECT_EQ(image->Pixel(0, 0), 0xFF000000u);
  // The grey box around the message: n = 1 line, from y = 240 - 15 - 30 to 240 + 15 + 50.
  EXPECT_EQ(image->Pixel(320, 200), 0xFF808080u);
  EXPECT_EQ(image->Pixel(320, 300), 0xFF808080u);
  EXPECT_EQ(image->Pixel(320, 310), 0xFF000000u);
  // Line 0 of 1 has its top at y = 240 - 15 and is 24 pixels high.
  bool textDrawn = false;
  for (int y = 225; y < 249; ++y)
    for (int x = 0; x < 640; ++x) textDrawn |= image->Pixel(x, y) == 0xFFFFFFFFu;
  EXPECT_TRUE(textDrawn) << "the message is written in white";
  std::ifstream in(dump);
  std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(json.find("\"QuitRequested\": 1"), std::string::npos) << json;
  EXPECT_NE(json.find("\"frame\": 0,"), std::string::npos) << json;
}

TEST(EngineCommandLine, HeadlessRunsAreDeterministic) {
  NoticeGame g;
  g.config.Write("input.txt", "3 move 100 100\n5 click 320 240\n8 key Enter\n");
  auto run = [&](const std::string &name) {
    std::string shot = (g.config / name).string();
    ProcessResult r =
        Engine({"--headless", "--frames", "12", "--input", (g.config / "input.txt").string(),
                "--config-dir", g.config.str(), "--screenshot", "last:" + shot, g.game.str()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return g.config.Read(name);
  };
  std::string first = run("a.png"), second = run("b.png");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
}

TEST(EngineCommandLine, LeftShiftAtStartLeavesFullScreenMode) {
  NoticeGame g;
  g.config.Write("input.txt", "1 keydown Shift\n");
  ProcessResult r =
      Engine({"--headless", "--frames", "30", "--input", (g.config / "input.txt").string(),
              "--config-dir", g.config.str(), g.game.str()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::string registry = g.config.Read("registry.ini");
  EXPECT_NE(registry.find("[Software\\HOTARUTEST\\]"), std::string::npos) << registry;
  EXPECT_NE(registry.find("CFG_SCR=0"), std::string::npos) << "written even when it was 0";
}

TEST(EngineCommandLine, GameAsLargeAsTheDesktopStartsMaximised) {
  TempDir game, config;
  // The headless desktop is 1920 x 1080; a game 1080 high would not fit in a framed window.
  game.Write(
      "_CONFIG.KTD",
      ConfigFile().Text(0, "HOTARUTEST").Byte(520, 4).Word(512, 1440).Word(514, 1080).bytes());
  std::string dump = (config / "state.json").string();
  ProcessResult r = Engine(
      {"--headless", "--config-dir", config.str(), "--dump-state", "last:" + dump, game.str()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(config.Read("state.json").find("\"ScreenMode\": 2"), std::string::npos);
}

bool LockHeld(const std::string &path) {
  int fd = open(path.c_str(), O_RDWR);
  if (fd < 0) return false;
  bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
  if (!held) flock(fd, LOCK_UN);
  close(fd);
  return held;
}

// The first instance plays a game (a start-up notice would end its headless run at once).
TEST(EngineCommandLine, SecondInstanceEndsWithoutDisturbingTheFirst) {
  TempDir game, config;
  CopyDemoGame(game.path());
  config.Write("input.txt", "1000000 quit\n");
  BackgroundProcess first({EngineBin(), "--headless", "--input", (config / "input.txt").string(),
                           "--config-dir", config.str(), game.str()},
                          ProgramEnv());
  std::string lock = (config / "KOTO_EXEC.lock").string();
  for (int i = 0; i < 600 && !LockHeld(lock); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(LockHeld(lock)) << "the first instance never started";

  std::string shot = (config / "second.png").string();
  ProcessResult second = Engine(
      {"--headless", "--config-dir", config.str(), "--screenshot", "last:" + shot, game.str()});
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_TRUE(second.err.empty()) << second.err;
  EXPECT_TRUE(config.Read("second.png").empty()) << "the second instance showed nothing";
  EXPECT_TRUE(first.Running()) << "the first instance goes on";
  first.Kill();
}

}  // namespace
}  // namespace hotaru
