// A game maker edits the demo's story while it runs with --watch: an edit that does not
// compile is reported and the game goes on in the old script; the next edit, which compiles,
// is taken up from where the story is, and its added line runs.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/demo_game.h"
#include "support/process.h"
#include "support/programs.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Waits for a state dump the run writes when it has reached a frame; false after a minute.
bool WaitForFile(const fs::path &path) {
  for (int i = 0; i < 3000; ++i) {
    if (fs::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// The story's source with one line put before its first sprite (line 15).
std::string StoryWith(const std::string &story, const std::string &line) {
  const std::string before = "@SPR #HOTARU_ASMILEC,5";
  size_t at = story.find(before);
  return story.substr(0, at) + line + "\n" + story.substr(at);
}

TEST(LiveReload, AnEditThatDoesNotCompileIsReportedAndTheNextOneIsTakenUp) {
  TempDir game, work;
  CopyDemoGame(game.path());
  fs::create_directories(work / "src");
  fs::copy(fs::path(SourceDir()) / "demo" / "scripts", work / "src" / "scripts");
  const std::string story = work.Read("src/scripts/story.S");
  ASSERT_NE(story.find("@SPR #HOTARU_ASMILEC,5"), std::string::npos);

  // Into the story and its name; then the run waits for an edit twice (the state dumps just
  // before say how far it has come), and clicks through the first pages.
  std::string input = "60 click 640 300\n80 click 300 200\n164 text なつ\n166 key Enter\n";
  input += "200 wait-reload\n220 wait-reload\n";
  for (int frame = 250; frame <= 450; frame += 40)
    input += std::to_string(frame) + " click 640 258\n";
  work.Write("input.txt", input);
  const std::string command = "exec " + EngineBin() + " --headless --frames 500 --input " +
                              (work / "input.txt").string() + " --config-dir " + work.str() +
                              " --watch " + (work / "src").string() +
                              " --dump-state 190:" + (work / "ready.json").string() +
                              " --dump-state 210:" + (work / "broken.json").string() +
                              " --dump-state 500:" + (work / "end.json").string() + " " +
                              game.str() + " 2>" + (work / "err.txt").string();
  BackgroundProcess run({"/bin/sh", "-c", command}, ProgramEnv());

  ASSERT_TRUE(WaitForFile(work / "ready.json"));
  work.Write("src/scripts/story.S", StoryWith(story, "@NO_SUCH_COMMAND 1"));
  ASSERT_TRUE(WaitForFile(work / "broken.json"));
  work.Write("src/scripts/story.S", StoryWith(story, "!V90=7"));
  ASSERT_EQ(run.Wait(), 0) << work.Read("err.txt");

  const std::string err = work.Read("err.txt");
  EXPECT_NE(err.find("story.S:15: "), std::string::npos) << err;
  EXPECT_NE(work.Read("end.json").find("\"90\": 7"), std::string::npos) << work.Read("end.json");
}

}  // namespace
}  // namespace hotaru
