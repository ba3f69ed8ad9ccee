// A game installed where the player cannot write (as a package installs its games): it
// plays, saves and keeps its glyph caches in the player's own folders, and its folder
// stays as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/game_list.h"
#include "support/demo_game.h"
#include "support/process.h"
#include "support/programs.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

using namespace test;
namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;  // Debian's "nobody" and "nogroup"

// What a folder holds: each file's size and change time.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> Listing(const fs::path &folder) {
  std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> files;
  for (const auto &entry : fs::recursive_directory_iterator(folder))
    files[entry.path().lexically_relative(folder).string()] = {
        entry.is_regular_file() ? entry.file_size() : 0, entry.last_write_time()};
  return files;
}

// A file of the build in a folder that "nobody" can reach (the build's own may be in a home
// folder closed to others): a hard link, or a copy across file systems.
fs::path ReachableCopy(const fs::path &file, const fs::path &folder) {
  const fs::path to = folder / file.filename();
  std::error_code ec;
  fs::create_hard_link(file, to, ec);
  if (ec) fs::copy_file(file, to);
  return to;
}

// The player, with a home folder of its own. Root can write anywhere, so under root the
// player is "nobody", and runs the engine from the test's folder.
struct Player {
  explicit Player(const TempDir &top) : home(top / "home"), engine(EngineBin()) {
    fs::create_directories(home);
    if (geteuid() == 0) {
      chmod(top.str().c_str(), 0755);
      EXPECT_EQ(chown(home.c_str(), kNobody, kNobody), 0);
      const fs::path bin = top / "bin";
      fs::create_directory(bin);
      engine = ReachableCopy(EngineBin(), bin);
      ReachableCopy(fs::path(EngineBin()).parent_path() / "hotaru-movies.so", bin);
      suppressions = ReachableCopy(SourceDir() + "/tests/lsan.supp", bin);
    }
  }
  ProcessResult Run(std::vector<std::string> args) const {
    std::vector<std::string> argv;
    if (geteuid() == 0)
      argv = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    argv.push_back(engine.string());
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = ProgramEnv();
    if (!suppressions.empty()) env.push_back("LSAN_OPTIONS=suppressions=" + suppressions.string());
    for (std::string kv :
         {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / "config").string(),
          "XDG_DATA_HOME=" + (home / "data").string(),
          "XDG_CACHE_HOME=" + (home / "cache").string(), std::string("HOTARU_CONFIG_DIR=")})
      env.push_back(kv);
    return RunProcess(argv, env);
  }
  fs::path home;
  fs::path engine;
  fs::path suppressions;  // empty: the build's own
};

// The "what  where" line of `hotaru --paths` for one thing.
std::string PathOf(const std::string &paths, const std::string &what) {
  for (size_t start = 0; start < paths.size();) {
    size_t end = paths.find('\n', start);
    if (end == std::string::npos) end = paths.size();
    const std::string line = paths.substr(start, end - start);
    if (line.rfind(what + "  ", 0) == 0) return line.substr(line.find('/'));
    start = end + 1;
  }
  return {};
}

TEST(ReadOnlyGame, PlaysSavesAndKeepsItsCachesInThePlayersFolders) {
  TempDir top;
  const fs::path game = top / "game";
  fs::create_directory(game);
  CopyDemoGame(game);
  const Player player(top);
  const TempDir work;  // input and dumps, written by the test itself
  chmod(work.str().c_str(), 0777);
  for (const auto &entry : fs::directory_iterator(game)) chmod(entry.path().c_str(), 0444);
  chmod(game.c_str(), 0555);
  const auto before = Listing(game);

  ProcessResult paths = player.Run({"--paths", game.string()});
  ASSERT_EQ(paths.exitCode, 0) << paths.err;
  const fs::path saves = PathOf(paths.out, "saves");
  const fs::path caches = PathOf(paths.out, "glyph caches");
  EXPECT_EQ(saves.string().rfind((player.home / "data/hotaru/").string(), 0), 0u) << paths.out;
  EXPECT_EQ(caches.string().rfind((player.home / "cache/hotaru/").string(), 0), 0u) << paths.out;
  EXPECT_EQ(PathOf(paths.out, "settings"), (player.home / "config/hotaru/registry.ini").string());

  // The first click skips the opening movie; a quick save in the town, then a quick load
  // in a second run.
  work.Write("save.txt", "2 click 640 300\n31 drop TOWN.S\n81 click 640 260\n121 key S\n");
  work.Write("load.txt", "2 click 640 300\n21 key L\n");
  ProcessResult first = player.Run(
      {"--headless", "--frames", "122", "--input", (work / "save.txt").string(), game.string()});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_TRUE(fs::exists(saves / "save00.sav"));
  EXPECT_GE(std::distance(fs::directory_iterator(saves), fs::directory_iterator()), 2)
      << "the system file and the quick save";
  ASSERT_TRUE(fs::exists(caches / "_FONTSET.KTD"));
  ASSERT_TRUE(fs::exists(caches / "_SMALLFONT.KTD"));
  const auto cachesBuilt = Listing(caches);
  const std::vector<RememberedGame> remembered =
      ReadGameList((player.home / "config/hotaru/games.ini").string());
  ASSERT_EQ(remembered.size(), 1u) << "the game library remembers the game";
  EXPECT_EQ(remembered[0].folder, game.string());
  EXPECT_FALSE(remembered[0].name.empty());

  const std::string dump = (work / "loaded.json").string();
  ProcessResult second =
      player.Run({"--headless", "--frames", "41", "--input", (work / "load.txt").string(),
                  "--dump-state", "41:" + dump, game.string()});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_NE(work.Read("loaded.json").find("\"name\": \"TOWN\""), std::string::npos)
      << "the quick save was loaded";
  EXPECT_EQ(Listing(caches), cachesBuilt) << "the second start read the caches the first made";
  EXPECT_EQ(Listing(game), before) << "nothing was written into the game folder";

  chmod(game.c_str(), 0755);  // so that the test's folder can be removed
}

}  // namespace
}  // namespace hotaru
