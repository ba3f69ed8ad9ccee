// What the game library shows of the games played: each game's name, when it was played,
// the thumbnail of its newest save, and which folders no longer hold a game.

#include "core/library_entries.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/game_list.h"
#include "support/demo_game.h"
#include "support/process.h"
#include "support/programs.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

using namespace test;

TEST(LibraryEntries, NamesTimesThumbnailsAndGamesThatAreGone) {
  TempDir saved, unsaved, config, work;
  CopyDemoGame(saved.path());
  CopyDemoGame(unsaved.path());
  work.Write("save.txt", "2 click 640 300\n31 drop TOWN.S\n81 click 640 260\n121 key S\n");
  ProcessResult r =
      RunProcess({EngineBin(), "--headless", "--frames", "122", "--input",
                  (work / "save.txt").string(), "--config-dir", config.str(), saved.str()},
                 ProgramEnv());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string list = (config / kGameListFileName).string();
  ASSERT_TRUE(RememberGame(list, {"/no/such/game", "消えたゲーム", 100}));
  ASSERT_TRUE(RememberGame(list, {unsaved.str(), "", 200}));
  ASSERT_TRUE(RememberGame(list, {saved.str(), "蛍", 300}));

  const std::vector<LibraryEntry> entries = LoadLibraryEntries(config.str());
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "蛍");
  EXPECT_EQ(entries[0].playedSeconds, 300);
  EXPECT_TRUE(entries[0].playable);
  ASSERT_FALSE(entries[0].thumbnail.Empty()) << "the quick save's thumbnail";
  bool drawn = false;
  for (int x = 0; x < entries[0].thumbnail.width; ++x)
    drawn |= entries[0].thumbnail.Pixel(x, entries[0].thumbnail.height / 2) != 0xFF000000u;
  EXPECT_TRUE(drawn) << "the town, not a black picture";

  EXPECT_TRUE(entries[1].playable);
  EXPECT_FALSE(entries[1].name.empty()) << "the game's own title when games.ini has no name";
  EXPECT_TRUE(entries[1].thumbnail.Empty()) << "never saved";
  EXPECT_FALSE(entries[2].playable);
  EXPECT_EQ(entries[2].name, "消えたゲーム");
}

TEST(LibraryEntries, AFolderThatIsNoGameSaysSo) {
  TempDir game, empty;
  CopyDemoGame(game.path());
  EXPECT_EQ(WhyNotAGame(game.str()), "");
  EXPECT_EQ(WhyNotAGame(empty.str()),
            empty.str() + " is not a game: it has no _CONFIG.KTD beside its archives.");
  EXPECT_EQ(WhyNotAGame("/no/such/folder"), "/no/such/folder is not a folder.");
}

}  // namespace
}  // namespace hotaru
