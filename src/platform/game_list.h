#pragma once
// The games a player has played, remembered for the game library: "games.ini" in the
// configuration folder, newest first. UTF-8 text a player may edit:
//
//   [game]
//   folder = /usr/share/hotaru/demo
//   name = 蛍の夜
//   played = 1798970400
//
// A block without an absolute folder is skipped, as are other sections and lines the
// reader does not know.

#include <cstdint>
#include <string>
#include <vector>

namespace hotaru {

struct RememberedGame {
  std::string folder;     // native, absolute
  std::string name;       // UTF-8: the game's window title
  int64_t playedSeconds;  // the last start, in seconds since 1970 (UTC)
  bool operator==(const RememberedGame &) const = default;
};

inline constexpr const char *kGameListFileName = "games.ini";
inline constexpr size_t kMaxRememberedGames = 100;

// The list in the file (empty when there is none; at most kMaxRememberedGames).
std::vector<RememberedGame> ReadGameList(const std::string &path);
// The text of a list, as ReadGameList reads it back.
std::string GameListText(const std::vector<RememberedGame> &games);
// The real clock's seconds since 1970, for when a game was played (also in headless runs,
// whose frames do not depend on it).
int64_t SecondsSince1970();
// Puts the game first (the entry of the same folder moves there) and writes the file
// atomically; false when it could not be written.
bool RememberGame(const std::string &path, const RememberedGame &game);

}  // namespace hotaru
