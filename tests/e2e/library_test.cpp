// The game library, as a player meets it: hotaru started without a game shows the games
// played (the golden picture: two games, one with a save's thumbnail), and a click, a
// dropped folder or a typed path starts a game in the same run; a folder that is no game
// leaves the library open.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/game_list.h"
#include "support/demo_game.h"
#include "support/golden.h"
#include "support/process.h"
#include "support/programs.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

using namespace test;

// Two copies of the demo remembered at fixed times, the first with a quick save.
class Library : public ::testing::Test {
 protected:
  void SetUp() override {
    CopyDemoGame(saved.path());
    CopyDemoGame(unsaved.path());
    work.Write("save.txt", "2 click 640 300\n31 drop TOWN.S\n81 click 640 260\n121 key S\n");
    ProcessResult r =
        RunProcess({EngineBin(), "--headless", "--frames", "122", "--input",
                    (work / "save.txt").string(), "--config-dir", config.str(), saved.str()},
                   ProgramEnv());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::filesystem::remove(config / kGameListFileName);
    const std::string list = (config / kGameListFileName).string();
    ASSERT_TRUE(RememberGame(list, {unsaved.str(), "川のほとり", 1798880000}));
    ASSERT_TRUE(RememberGame(list, {saved.str(), "蛍 hotaru demo", 1798970400}));
  }

  // hotaru started in a folder without a game, with this input.
  ProcessResult Start(const std::string &input, std::vector<std::string> args) {
    work.Write("input.txt", input);
    std::vector<std::string> argv = {
        "/usr/bin/env", "-C",        nowhere.str(), EngineBin(),
        "--headless",   "--trace",   "--input",     (work / "input.txt").string(),
        "--config-dir", config.str()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = ProgramEnv();
    env.push_back("TZ=UTC");
    // fontconfig's lifetime caches are suppressed by their frames, which the fast unwinder
    // loses on this path.
    env.push_back("ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0");
    return RunProcess(argv, env);
  }

  TempDir saved, unsaved, config, work, nowhere;
};

TEST_F(Library, GoldenTwoRememberedGames) {
  const std::string shot = (work / "library.png").string();
  ProcessResult r = Start("1 move 700 300\n6 move 700 300\n", {"--screenshot", "5:" + shot});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(CompareWithGolden("library_two_games", shot), "");
}

TEST_F(Library, AClickADropOrATypedPathStartsThatGame) {
  const struct {
    const char *what;
    std::string input;
    const TempDir &game;
  } cases[] = {
      {"a click on the first card", "3 click 640 190\n", saved},
      {"a dropped folder", "3 drop " + unsaved.str() + "\n", unsaved},
      {"a dropped _CONFIG.KTD", "3 drop " + (unsaved / "_CONFIG.KTD").string() + "\n", unsaved},
      {"a folder that is no game, then a game",
       "3 drop " + nowhere.str() + "\n5 drop " + saved.str() + "\n", saved},
      {"a typed path", "3 click 1088 666\n5 text " + unsaved.str() + "\n7 key Enter\n", unsaved},
  };
  for (const auto &c : cases) {
    const std::string dump = (work / "state.json").string();
    ProcessResult r = Start(c.input, {"--frames", "30", "--dump-state", "last:" + dump});
    ASSERT_EQ(r.exitCode, 0) << c.what << r.err;
    EXPECT_NE(r.err.find("saves are kept in " + c.game.str() + "/save"), std::string::npos)
        << c.what << r.err;
    const std::string state = work.Read("state.json");
    EXPECT_NE(state.find("\"EffectState\": 1"), std::string::npos)
        << c.what << ": the game's opening movie plays";
    EXPECT_EQ(ReadGameList((config / kGameListFileName).string()).front().folder, c.game.str())
        << c.what << ": the game started is first in the library";
  }
}

TEST_F(Library, AFolderThatIsNoGameKeepsTheLibraryOpen) {
  const std::string dump = (work / "state.json").string();
  ProcessResult r =
      Start("3 drop " + nowhere.str() + "\n8 move 10 10\n", {"--dump-state", "6:" + dump});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(work.Read("state.json").find("\"GameMode\": 16"), std::string::npos);
  EXPECT_EQ(r.err.find("saves are kept in"), std::string::npos) << "no game started";
}

}  // namespace
}  // namespace hotaru
