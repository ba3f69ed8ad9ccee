// The demo game played headless with recorded input, its frames compared pixel for pixel
// with the golden pictures of tests/golden/ (rewritten only by tests/update-golden).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/golden.h"
#include "support/process.h"
#include "support/programs.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

using namespace test;
namespace fs = std::filesystem;

struct Shot {
  int frame;
  const char *golden;
};

// A fresh copy of the demo game, without the glyph cache of earlier runs, so every run
// starts the same way (building the glyph set takes its own frames).
class GoldenDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto &entry : fs::directory_iterator(DemoGameDir())) {
      const std::string name = entry.path().filename().string();
      if (entry.is_regular_file() && (name.ends_with(".ktd") || name == "_CONFIG.KTD"))
        fs::copy_file(entry.path(), game / name);
    }
  }

  // Plays `frames` frames with the input and checks each shot; answers the last state dump.
  std::string Play(const std::string &input, int frames, const std::vector<Shot> &shots) {
    work.Write("input.txt", input);
    std::vector<std::string> args = {EngineBin(), "--headless", "--frames", std::to_string(frames),
                                     "--input", (work / "input.txt").string(), "--config-dir",
                                     work.str(), "--dump-state", "last:" + (work / "state.json").string()};
    for (const Shot &s : shots) {
      args.push_back("--screenshot");
      args.push_back(std::to_string(s.frame) + ":" + (work / s.golden).string() + ".png");
    }
    args.push_back(game.str());
    ProcessResult r = RunProcess(args, ProgramEnv());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const Shot &s : shots)
      EXPECT_EQ(CompareWithGolden(s.golden, (work / s.golden).string() + ".png"), "") << s.golden;
    return work.Read("state.json");
  }

  TempDir game, work;
};

// Clicks every 40 frames walk through the story: its scenes, the window with names, ruby,
// colours and the click-wait mark, fireflies, the zoom, the room with its characters; then
// the transition tour plays on by itself.
TEST_F(GoldenDemo, GoldenScenesOfTheStory) {
  std::string input;
  for (int frame = 60; frame <= 840; frame += 40) input += std::to_string(frame) + " click 640 300\n";
  Play(input, 1370,
       {{139, "demo_name_box_and_click_mark"},
        {219, "demo_ruby_colour_and_face"},
        {369, "demo_fireflies"},
        {489, "demo_moon_zoom"},
        {649, "demo_room_characters"},
        {789, "demo_layout_sprites"},
        {889, "demo_column_wipe"},
        {958, "demo_row_wipe"},
        {1102, "demo_soft_rule_pattern"},
        {1182, "demo_shrinking_circle"},
        {1246, "demo_block_dissolve"},
        {1276, "demo_diagonal_blocks"},
        {1356, "demo_rule_picture_fade"}});
}

// The backlog on its own screen and inside the window, skipping with Control (past a page
// that waits for a click) and auto mode turning pages by itself.
TEST_F(GoldenDemo, GoldenBacklogsSkippingAndAutoMode) {
  const std::string input =
      "60 click 640 300\n100 click 640 300\n140 click 640 300\n180 click 640 300\n"
      "215 key Backspace\n"         // the full backlog
      "230 click 640 300 right\n"  // closes it
      "240 wheel 1\n"               // the backlog inside the window
      "250 wheel -1\n"              // and out
      "270 keydown Ctrl\n"
      "278 keyup Ctrl\n"
      "290 key A\n";
  std::string state = Play(input, 550,
                           {{220, "demo_full_backlog"},
                            {245, "demo_window_backlog"},
                            {300, "demo_skipped_to_auto_mode"},
                            {540, "demo_auto_mode_next_page"}});
  EXPECT_NE(state.find("\"AutoMode\": 1"), std::string::npos) << state;
  EXPECT_NE(state.find("\"SkipMode\": 0"), std::string::npos) << state;
}

}  // namespace
}  // namespace hotaru
