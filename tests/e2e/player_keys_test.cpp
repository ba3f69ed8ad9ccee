// What the player's own keys and --text-out give, played through the demo headless: the
// pages' text as they are shown, the page copied with C, a screenshot saved with F12 and the
// development overlay of F3, none of which changes the game's own frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/png_file.h"
#include "support/demo_game.h"
#include "support/process.h"
#include "support/programs.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

using namespace test;

// The demo's first three pages, as a reader gets them: the third has a speaker, a ruby and
// a colour code.
const std::vector<std::string> kFirstPages = {
    "夏の夜。川べりに、提灯の灯りがゆれている。",
    "蛍: こんばんは、なつさん。来てくれたんですね。",
    "蛍: わたしの名前は蛍(ほたる)。この川には、毎年蛍が帰ってくるんです。",
};
// The third page waits for its click from about frame 280 to the click at 290.
constexpr int kThirdPageShown = 285;

// The walkthrough's events before `frame`, then `extra`.
std::string WalkthroughUntil(int frame, const std::string &extra) {
  // If the walkthrough cannot be opened, the loop reads nothing and only `extra` comes back.
  std::ifstream in(SourceDir() + "/demo/walkthrough.input");
  std::string kept;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    int at = 0;
    // A line that does not start with a number, such as a blank one, is kept: the failed read
    // settles the test before `at` is compared. The bound is exclusive, so with 285 an event at
    // 284 stays and the click at 290 goes.
    if (!(words >> at) || at < frame) kept += line + "\n";
  }
  return kept + extra;
}

// Splits at line feeds. A final line feed adds no empty entry, so "a\n" gives one line and an
// empty text none, while a blank line in the middle is kept and would show up in a comparison.
std::vector<std::string> Lines(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The options come before the game's folder, which is the last argument, so an option and its
// value must stand next to each other in `options`. `env` is added behind the entries every
// program here gets.
ProcessResult Play(const std::string &game, const std::vector<std::string> &options,
                   const std::vector<std::string> &env = {}) {
  std::vector<std::string> args = {EngineBin(), "--headless"};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back(game);
  std::vector<std::string> environment = ProgramEnv();
  environment.insert(environment.end(), env.begin(), env.end());
  return RunProcess(args, environment);
}

// A picture that cannot be read fails the test here, but the test goes on with a default Image.
// Two unreadable pictures may then compare equal, which is harmless because the failure is already
// recorded.
Image Picture(const std::filesystem::path &png) {
  std::optional<Image> image = ReadPng(png.string());
  EXPECT_TRUE(image) << png;
  return image.value_or(Image{});
}

TEST(TextOutStream, EveryPageOnceAsItIsShownToAFileOrStandardOutput) {
  TempDir dir;
  // Cut at 300, the input still has the click at 290 that ends the third page, but nothing from
  // the run's last frame on.
  dir.Write("input.txt", WalkthroughUntil(300, ""));
  const std::string input = (dir / "input.txt").string();
  const std::string file = (dir / "pages.txt").string();
  // The line already in the file tells appending from overwriting: it must still come first after
  // the run.
  dir.Write("pages.txt", "an earlier line\n");
  ProcessResult r = Play(DemoGameDir(), {"--frames", "300", "--input", input, "--config-dir",
                                         dir.str(), "--text-out", file});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> expected = {"an earlier line"};
  expected.insert(expected.end(), kFirstPages.begin(), kFirstPages.end());
  EXPECT_EQ(Lines(dir.Read("pages.txt")), expected) << "appended, one line a page";

  // With "-" the pages go to standard output, and the comparison takes in the whole output, so one
  // stray line printed there would fail it too.
  ProcessResult out = Play(DemoGameDir(), {"--frames", "300", "--input", input, "--config-dir",
                                           dir.str(), "--text-out", "-"});
  ASSERT_EQ(out.exitCode, 0) << out.err;
  EXPECT_EQ(Lines(out.out), kFirstPages);
}

TEST(TextOutStream, AFileThatCannotBeWrittenIsRefused) {
  TempDir dir;
  // The parent folders do not exist, so the file cannot be created. A single frame keeps the run
  // short should the option be accepted after all.
  ProcessResult r = Play(DemoGameDir(), {"--frames", "1", "--config-dir", dir.str(), "--text-out",
                                         (dir / "no/such/folder").string()});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("cannot write the text-out file"), std::string::npos) << r.err;
}

TEST(PlayerKeys, CCopiesThePageOnScreen) {
  TempDir dir;
  // The key comes at 285, the state is dumped at 286 and the run ends at 287. The walkthrough is
  // cut before 285, so no later click can turn the page in between.
  dir.Write("input.txt",
            WalkthroughUntil(kThirdPageShown, std::to_string(kThirdPageShown) + " key C\n"));
  const std::string dump = (dir / "state.json").string();
  ProcessResult r =
      Play(DemoGameDir(), {"--frames", std::to_string(kThirdPageShown + 2), "--input",
                           (dir / "input.txt").string(), "--config-dir", dir.str(), "--dump-state",
                           std::to_string(kThirdPageShown + 1) + ":" + dump});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string state = dir.Read("state.json");
  EXPECT_NE(state.find("\"clipboard\": \"" + kFirstPages[2] + "\""), std::string::npos) << state;
  EXPECT_NE(state.find("\"WaitState\": 1"), std::string::npos) << "the key left the wait alone";
}

// The same walkthrough with and without a key: the frames named are captured in both.
struct Compared {
  explicit Compared(std::vector<int> captured) : frames(std::move(captured)) {}

  // Plays the walkthrough to the last frame with the extra events; screenshots into `into`.
  void Run(const std::string &game, const std::filesystem::path &into, const std::string &extra,
           const std::vector<std::string> &env = {}) {
    // The folder must exist before the input file is written, as opening a stream does not create
    // one.
    std::filesystem::create_directories(into);
    const std::filesystem::path input = into / "input.txt";
    // The bound of 1 << 30 lies far beyond the frames played, so the walkthrough is kept whole.
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // engine reads it.
    std::ofstream(input) << WalkthroughUntil(1 << 30, extra);
    std::vector<std::string> options = {"--frames",     std::to_string(frames.back()),
                                        "--input",      input.string(),
                                        "--config-dir", config.str()};
    for (int f : frames) options.insert(options.end(), {"--screenshot", Shot(into, f)});
    ProcessResult r = Play(game, options, env);
    // A failed ASSERT leaves only this method, not the calling test, which then goes on to its own
    // checks.
    ASSERT_EQ(r.exitCode, 0) << r.err;
  }
  // The value of --screenshot, as in "228:<into>/228.png". At() must name the same file, since the
  // tests read back through it what was asked for here.
  static std::string Shot(const std::filesystem::path &into, int frame) {
    return std::to_string(frame) + ":" + (into / (std::to_string(frame) + ".png")).string();
  }
  static std::filesystem::path At(const std::filesystem::path &into, int frame) {
    return into / (std::to_string(frame) + ".png");
  }

  // Not empty and in rising order: Run takes the last one as the length of the play.
  std::vector<int> frames;
  // Both runs of a test share this folder, so whatever the first leaves in it is there for the
  // second.
  TempDir config;
};

TEST(PlayerKeys, F12SavesTheFrameAndSaysSoForAMoment) {
  // F12 at 228 and again at 230; the notice lasts two seconds (125 frames of 16 ms).
  Compared c({228, 229, 340, 360});
  TempDir dir;
  c.Run(DemoGameDir(), dir / "plain", "");
  // The space and the "!" each become "_" in the saved names, hence the "My_Game_" expected below.
  const std::filesystem::path game = dir / "My Game!";
  std::filesystem::create_directories(game);
  CopyDemoGame(game);
  const std::filesystem::path pictures = dir / "pictures";
  // The variable keeps the saved pictures inside the test's own folder, where they can be counted.
  c.Run(game.string(), dir / "keys", "228 key F12\n230 key F12\n",
        {"XDG_PICTURES_DIR=" + pictures.string()});

  std::vector<std::filesystem::path> saved;
  for (const auto &entry : std::filesystem::directory_iterator(pictures / "hotaru"))
    saved.push_back(entry.path());
  // A directory is listed in no fixed order. With equal stamps "-2.png" sorts ahead of ".png",
  // because "-" is less than ".", so the earlier picture is not simply saved[0]; the choice of
  // `first` allows for that.
  std::sort(saved.begin(), saved.end());
  ASSERT_EQ(saved.size(), 2u);
  // "My_Game_-YYYYMMDD-HHMMSS.png", the second with "-2" before ".png".
  auto named = [](const std::string &file) {
    const std::string head = "My_Game_-";
    // The min keeps substr from throwing on a name shorter than the head.
    std::string stamp = file.substr(std::min(file.size(), head.size()));
    if (!file.starts_with(head) || !stamp.ends_with(".png")) return false;
    // Safe to shorten by four only because the test above found ".png" at the end.
    stamp.resize(stamp.size() - 4);
    if (stamp.ends_with("-2")) stamp.resize(stamp.size() - 2);
    // Eight digits, a dash and six digits make 15 characters, with the dash at index 8.
    if (stamp.size() != 15 || stamp[8] != '-') return false;
    for (size_t i = 0; i < stamp.size(); ++i)
      if (i != 8 && !std::isdigit(static_cast<unsigned char>(stamp[i]))) return false;
    return true;
  };
  for (const auto &path : saved) EXPECT_TRUE(named(path.filename().string())) << path;

  // The first holds frame 228 as the game drew it, without the notice.
  const std::filesystem::path first =
      saved[0].filename().string().find("-2.png") == std::string::npos ? saved[0] : saved[1];
  const Image shot = Picture(first);
  const Image plain = Picture(Compared::At(dir / "plain", 228));
  EXPECT_EQ(shot.width, plain.width);
  EXPECT_EQ(shot.height, plain.height);
  // Compared inside EXPECT_TRUE, so a failure does not print the pixel arrays.
  EXPECT_TRUE(shot.pixels == plain.pixels) << "the screenshot is the game's frame";

  EXPECT_FALSE(Picture(Compared::At(dir / "keys", 229)).pixels ==
               Picture(Compared::At(dir / "plain", 229)).pixels)
      << "the notice shows";
  EXPECT_FALSE(Picture(Compared::At(dir / "keys", 340)).pixels ==
               Picture(Compared::At(dir / "plain", 340)).pixels)
      << "the second notice still shows";
  // The second notice starts at 230 and lasts 125 frames, to about 355: 340 falls inside it and
  // 360 after it.
  EXPECT_TRUE(Picture(Compared::At(dir / "keys", 360)).pixels ==
              Picture(Compared::At(dir / "plain", 360)).pixels)
      << "then it is gone and the game's frames are as they were";
}

TEST(PlayerKeys, F3ShowsTheOverlayUntilPressedAgain) {
  // The overlay is switched on at 226 and off at 232, so 224 lies before it, 228 within it, and
  // 240 and 300 after it.
  Compared c({224, 228, 240, 300});
  TempDir dir;
  c.Run(DemoGameDir(), dir / "plain", "");
  c.Run(DemoGameDir(), dir / "keys", "226 key F3\n232 key F3\n");
  EXPECT_TRUE(Picture(Compared::At(dir / "keys", 224)).pixels ==
              Picture(Compared::At(dir / "plain", 224)).pixels);
  const Image on = Picture(Compared::At(dir / "keys", 228));
  const Image off = Picture(Compared::At(dir / "plain", 228));
  // Equal sizes make the same points comparable in both pictures below.
  ASSERT_EQ(on.pixels.size(), off.pixels.size());
  EXPECT_NE(on.Pixel(20, 20), off.Pixel(20, 20)) << "the panel at the top left";
  EXPECT_EQ(on.Pixel(on.width - 20, on.height / 2), off.Pixel(off.width - 20, off.height / 2))
      << "and nothing else";
  for (int f : {240, 300})
    EXPECT_TRUE(Picture(Compared::At(dir / "keys", f)).pixels ==
                Picture(Compared::At(dir / "plain", f)).pixels)
        << "frame " << f << ": the game's frames are as they were";
}

}  // namespace
}  // namespace hotaru
