// The demo game, built from demo/ by hotaru-tool build, played headless into its story.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/png_file.h"
#include "platform/wav_file.h"
#include "support/demo_game.h"
#include "support/process.h"
#include "support/programs.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

using namespace test;

// The value of bank letter's entry index in a state dump, 0 when the dump leaves it out.
int Var(const std::string &json, char bank, int index) {
  size_t at = json.find(std::string("\"") + bank + "\": {");
  if (at == std::string::npos) return 0;
  size_t end = json.find('}', at);
  std::string key = "\"" + std::to_string(index) + "\": ";
  size_t found = json.find(key, at);
  return found < end ? std::stoi(json.substr(found + key.size())) : 0;
}

TEST(DemoGame, RunsItsFirstScriptsIntoTheTitle) {
  TempDir config;
  std::string dump = (config / "state.json").string();
  // The opening movie plays to its end first (two and a half seconds, some 160 frames).
  ProcessResult r = RunProcess({EngineBin(), "--headless", "--frames", "200", "--config-dir",
                                config.str(), "--dump-state", "last:" + dump, DemoGameDir()},
                               ProgramEnv());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string state = config.Read("state.json");
  ASSERT_FALSE(state.empty());
  EXPECT_NE(state.find("\"GameMode\": 4"), std::string::npos) << "the title menu: " << state;
  struct Expect {
    char bank;
    int index, value;
    const char *why;
  };
  const Expect expected[] = {
      {'V', 1, 10, "the loop ran ten times"},
      {'V', 2, 55, "and summed 1 to 10"},
      {'V', 3, 6, "arithmetic runs left to right"},
      {'V', 20, 12, "a call to a label of another script, through a definition"},
      {'F', 1, 1, "the condition held"},
      {'F', 2, 0, "so the ELSE block was skipped"},
      {'V', 99, 0, "GO jumped over a line"},
      {'V', 5, 20, "SWITCH took the option whose condition held"},
      {'V', 10, 75, "the results summed"},
  };
  for (const Expect &x : expected)
    EXPECT_EQ(Var(state, x.bank, x.index), x.value) << x.bank << x.index << ": " << x.why;
  EXPECT_NE(state.find("\"name\": \"TITLE\""), std::string::npos) << "JMP reached the title";
}

// What a save keeps: the dump without the frame number, the pointer, the panel and the
// operations asked of subsystems not built yet.
std::string SavedPart(const std::string &dump) {
  std::string kept;
  size_t start = 0;
  while (start < dump.size()) {
    size_t end = dump.find('\n', start);
    if (end == std::string::npos) end = dump.size();
    const std::string line = dump.substr(start, end - start);
    bool skip = false;
    for (const char *key : {"\"frame\"", "\"mouse\"", "\"confirmPanel\"", "\"pending\""})
      skip = skip || line.find(key) != std::string::npos;
    if (!skip) kept += line + "\n";
    start = end + 1;
  }
  return kept;
}

// A quick save in the town, the program ended; started again, a quick load puts back the
// game as it was saved: variables, script position, scene, message and backlog.
TEST(DemoGame, AGameSavedAndLoadedInANewRunIsTheSame) {
  TempDir game, work;
  CopyDemoGame(game.path());
  // The first click skips the opening movie.
  work.Write("save.txt", "2 click 640 300\n31 drop TOWN.S\n81 click 640 260\n121 key S\n");
  work.Write("load.txt", "2 click 640 300\n21 key L\n");
  auto run = [&](const char *input, int frames, const char *dump) {
    ProcessResult r =
        RunProcess({EngineBin(), "--headless", "--frames", std::to_string(frames), "--input",
                    (work / input).string(), "--config-dir", work.str(), "--dump-state",
                    std::to_string(frames) + ":" + (work / dump).string(), game.str()},
                   ProgramEnv());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return work.Read(dump);
  };
  const std::string saved = run("save.txt", 122, "saved.json");
  ASSERT_NE(saved.find("\"name\": \"TOWN\""), std::string::npos) << saved;
  const std::string loaded = run("load.txt", 41, "loaded.json");
  EXPECT_EQ(SavedPart(loaded), SavedPart(saved));
}

// The demo opens with its movie: its pictures fill the screen, its sound is in the mix, and a
// click skips it: the script goes on in the next frame.
TEST(DemoGame, OpensWithAMovieThatAClickSkips) {
  TempDir work;
  work.Write("input.txt", "42 click 640 300\n");
  const std::string wav = (work / "sound.wav").string();
  ProcessResult r = RunProcess(
      {EngineBin(), "--headless", "--frames", "45", "--input", (work / "input.txt").string(),
       "--config-dir", work.str(), "--audio-out", wav, "--screenshot",
       "30:" + (work / "movie.png").string(), "--dump-state", "30:" + (work / "30.json").string(),
       "--dump-state", "43:" + (work / "43.json").string(), DemoGameDir()},
      ProgramEnv());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string playing = work.Read("30.json");
  const std::string skipped = work.Read("43.json");
  EXPECT_NE(playing.find("\"EffectState\": 1"), std::string::npos) << playing;
  EXPECT_NE(skipped.find("\"EffectState\": 0"), std::string::npos) << skipped;
  const auto offset = [](const std::string &dump) {
    const size_t at = dump.find("\"offset\": ");
    return at == std::string::npos ? -1 : std::stoi(dump.substr(at + 11));
  };
  EXPECT_GT(offset(skipped), offset(playing)) << "the script went on after the click";

  // Dusk over the river, not the black of a screen without the movie.
  const std::optional<Image> shot = ReadPng((work / "movie.png").string());
  ASSERT_TRUE(shot);
  const uint32_t sky = shot->Pixel(shot->width / 2, shot->height / 8);
  EXPECT_GT(((sky >> 16) & 0xFF) + ((sky >> 8) & 0xFF) + (sky & 0xFF), 120u) << std::hex << sky;

  const WavRead sound = ReadWav(wav);
  ASSERT_TRUE(sound.sound) << sound.problem;
  int loudest = 0;
  const size_t movieEnd = 2 * 41 * 44100 * 16 / 1000;  // the frames before the click
  for (size_t i = 0; i < movieEnd && i < sound.sound->samples.size(); ++i)
    loudest = std::max(loudest, std::abs(int{sound.sound->samples[i]}));
  EXPECT_GT(loudest, 1000) << "the movie's chord is heard";
}

// A first start builds the glyph set and shows its progress; a later one reads the cache.
// Frames are numbered from the game's first either way, so the same input and frame numbers
// give the same pictures and the same state.
TEST(DemoGame, FirstAndLaterStartsShowTheSameFrames) {
  TempDir game, work;
  CopyDemoGame(game.path());
  std::string input;
  for (int frame = 42; frame <= 322; frame += 40)
    input += std::to_string(frame) + " click 640 300\n";
  work.Write("input.txt", input);
  const std::vector<int> frames = {1, 2, 30, 121, 201, 340, 351};
  auto play = [&](const std::string &run) {
    std::vector<std::string> args = {EngineBin(),    "--headless",
                                     "--frames",     "360",
                                     "--input",      (work / "input.txt").string(),
                                     "--config-dir", (work / run).string(),
                                     "--dump-state", "last:" + (work / (run + ".json")).string()};
    for (int frame : frames) {
      args.push_back("--screenshot");
      args.push_back(std::to_string(frame) + ":" +
                     (work / (run + std::to_string(frame) + ".png")).string());
    }
    args.push_back(game.str());
    ProcessResult r = RunProcess(args, ProgramEnv());
    EXPECT_EQ(r.exitCode, 0) << run << ": " << r.err;
  };
  ASSERT_FALSE(std::filesystem::exists(game / "_FONTSET.KTD"));
  play("first");
  ASSERT_TRUE(std::filesystem::exists(game / "_FONTSET.KTD")) << "the first start built the cache";
  std::filesystem::remove_all(game / "save");  // the later start differs by its cache alone
  play("later");
  for (int frame : frames) {
    const std::string first = work.Read("first" + std::to_string(frame) + ".png");
    ASSERT_FALSE(first.empty()) << "frame " << frame;
    EXPECT_TRUE(first == work.Read("later" + std::to_string(frame) + ".png")) << "frame " << frame;
  }
  const std::string state = work.Read("first.json");
  EXPECT_NE(state.find("\"frame\": 360,"), std::string::npos) << state;
  EXPECT_EQ(state, work.Read("later.json"));
}

}  // namespace
}  // namespace hotaru
