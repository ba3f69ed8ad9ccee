// The remembered games of the game library: written, read back, reordered by playing, and
// a file edited by hand or damaged read as far as it makes sense.

#include "platform/game_list.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace hotaru {
namespace {

using test::TempDir;

TEST(GameList, PlayingAGameMovesItFirstAndTheListReadsBack) {
  TempDir dir;
  const std::string path = (dir / "games.ini").string();
  EXPECT_TRUE(ReadGameList(path).empty()) << "no file yet";
  const RememberedGame demo{"/usr/share/hotaru/demo", "蛍の夜", 1798970400};
  const RememberedGame other{"/home/kei/ゲーム/river", "川", 1798970500};
  ASSERT_TRUE(RememberGame(path, demo));
  ASSERT_TRUE(RememberGame(path, other));
  EXPECT_EQ(ReadGameList(path), (std::vector<RememberedGame>{other, demo}));

  RememberedGame again = demo;
  again.playedSeconds = 1798970600;
  ASSERT_TRUE(RememberGame(path, again));
  EXPECT_EQ(ReadGameList(path), (std::vector<RememberedGame>{again, other}));

  for (int i = 0; i < static_cast<int>(kMaxRememberedGames) + 5; ++i)
    ASSERT_TRUE(RememberGame(path, {"/games/" + std::to_string(i), "g", i}));
  const std::vector<RememberedGame> full = ReadGameList(path);
  ASSERT_EQ(full.size(), kMaxRememberedGames);
  EXPECT_EQ(full.front().folder, "/games/104");
}

TEST(GameList, AHandEditedOrDamagedFileKeepsWhatMakesSense) {
  TempDir dir;
  dir.Write("games.ini",
            "folder = /before/any/block\n"
            "[game]\r\nfolder = /a\r\nname =  A game \r\nplayed = 12\r\ncolour = red\r\n"
            "[game]\nname = no folder\n"
            "[game]\nfolder = relative/path\n"
            "[game]\nfolder = /b\nplayed = soon\n"
            "[other]\nfolder = /c\n");
  const std::vector<RememberedGame> games = ReadGameList((dir / "games.ini").string());
  EXPECT_EQ(games, (std::vector<RememberedGame>{{"/a", "A game", 12}, {"/b", "", 0}}));
}

TEST(GameList, ANameCannotStartALineOfItsOwn) {
  TempDir dir;
  const std::string path = (dir / "games.ini").string();
  ASSERT_TRUE(RememberGame(path, {"/a", "x\n[game]\nfolder = /evil", 1}));
  const std::vector<RememberedGame> games = ReadGameList(path);
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0].folder, "/a");
}

}  // namespace
}  // namespace hotaru
