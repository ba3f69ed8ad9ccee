#include "platform/game_list.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <optional>

#include "platform/files.h"

namespace hotaru {

namespace {

constexpr size_t kMaxFileBytes = 1 << 20;

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Values are one line each: a line break in a name would start a key of its own.
std::string OneLine(std::string_view s) {
  std::string line(s);
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return line;
}

}  // namespace

std::vector<RememberedGame> ReadGameList(const std::string &path) {
  std::vector<RememberedGame> games;
  const std::optional<std::vector<uint8_t>> bytes =
      FileSystem().ReadAll(EnginePath(path), kMaxFileBytes);
  if (!bytes) return games;
  const std::string_view text(reinterpret_cast<const char *>(bytes->data()), bytes->size());
  std::optional<RememberedGame> current;
  auto keep = [&] {
    if (current && !current->folder.empty() && current->folder[0] == '/' &&
        games.size() < kMaxRememberedGames)
      games.push_back(*current);
  };
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trimmed(text.substr(start, end - start));
    start = end + 1;
    if (!line.empty() && line[0] == '[') {
      keep();
      current.reset();
      if (line == "[game]") current = RememberedGame{{}, {}, 0};
      continue;
    }
    const size_t equals = line.find('=');
    if (!current || line.empty() || line[0] == '#' || equals == std::string_view::npos) continue;
    const std::string_view key = Trimmed(line.substr(0, equals));
    const std::string_view value = Trimmed(line.substr(equals + 1));
    if (key == "folder") {
      current->folder = value;
    } else if (key == "name") {
      current->name = value;
    } else if (key == "played") {
      std::from_chars(value.data(), value.data() + value.size(), current->playedSeconds);
    }
  }
  keep();
  return games;
}

std::string GameListText(const std::vector<RememberedGame> &games) {
  std::string text = "# The games hotaru has played, newest first.\n";
  for (const RememberedGame &game : games)
    text += "\n[game]\nfolder = " + OneLine(game.folder) + "\nname = " + OneLine(game.name) +
            "\nplayed = " + std::to_string(game.playedSeconds) + "\n";
  return text;
}

int64_t SecondsSince1970() {
  return static_cast<int64_t>(std::time(nullptr));
}

bool RememberGame(const std::string &path, const RememberedGame &game) {
  std::vector<RememberedGame> games = ReadGameList(path);
  std::erase_if(games, [&](const RememberedGame &g) { return g.folder == game.folder; });
  games.insert(games.begin(), game);
  if (games.size() > kMaxRememberedGames) games.resize(kMaxRememberedGames);
  const std::string text = GameListText(games);
  return FileSystem().WriteAtomically(EnginePath(path),
                                      std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace hotaru
