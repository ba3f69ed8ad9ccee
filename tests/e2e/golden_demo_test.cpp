// The demo game played headless with recorded input, its frames compared pixel for pixel
// with the golden pictures of tests/golden/ (rewritten only by tests/update-golden).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/demo_game.h"
#include "support/golden.h"
#include "support/process.h"
#include "support/programs.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

using namespace test;

struct Shot {
  int frame;
  const char *golden;
};

// A fresh copy of the demo game, without the glyph cache of earlier runs, so every run
// starts the same way.
class GoldenDemo : public ::testing::Test {
 protected:
  void SetUp() override { CopyDemoGame(game.path()); }

  // Plays `frames` frames with the input and checks each shot; answers the last state dump.
  std::string Play(const std::string &input, int frames, const std::vector<Shot> &shots) {
    work.Write("input.txt", input);
    std::vector<std::string> args = {EngineBin(),    "--headless",
                                     "--frames",     std::to_string(frames),
                                     "--input",      (work / "input.txt").string(),
                                     "--config-dir", work.str(),
                                     "--dump-state", "last:" + (work / "state.json").string()};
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

// A click while the opening movie plays skips it; the title menu follows, and its first
// button starts the story 48 frames after the click, in frame 108.
constexpr const char *kSkipOpeningMovie = "42 click 640 300\n60 click 300 200\n";
// The story first asks for the player's name, in frame 129; OK on the empty field keeps the
// default name in the next frame, and the story goes on one frame later than it did before
// it asked.
const std::string kKeepDefaultName = "130 click 760 405\n";
// The frame of the story that was frame n when the story began right after the movie.
constexpr int AfterTitle(int n) {
  return n + 66;
}

// Clicks every 40 frames walk through the story: its scenes, the window with names, ruby,
// colours and the click-wait mark, fireflies, the zoom, the room with its characters; then
// the transition tour plays on by itself.
TEST_F(GoldenDemo, GoldenScenesOfTheStory) {
  std::string input = kSkipOpeningMovie + kKeepDefaultName;
  for (int frame = 123; frame <= 863; frame += 40)
    input += std::to_string(AfterTitle(frame)) + " click 640 300\n";
  Play(input, AfterTitle(1393),
       {{AfterTitle(162), "demo_name_box_and_click_mark"},
        {AfterTitle(242), "demo_ruby_colour_and_face"},
        {AfterTitle(392), "demo_fireflies"},
        {AfterTitle(512), "demo_moon_zoom"},
        {AfterTitle(672), "demo_room_characters"},
        {AfterTitle(812), "demo_layout_sprites"},
        {AfterTitle(912), "demo_column_wipe"},
        {AfterTitle(981), "demo_row_wipe"},
        {AfterTitle(1125), "demo_soft_rule_pattern"},
        {AfterTitle(1205), "demo_shrinking_circle"},
        {AfterTitle(1269), "demo_block_dissolve"},
        {AfterTitle(1299), "demo_diagonal_blocks"},
        {AfterTitle(1379), "demo_rule_picture_fade"}});
}

// The backlog on its own screen and inside the window, skipping with Control (past a page
// that waits for a click) and auto mode turning pages by itself.
TEST_F(GoldenDemo, GoldenBacklogsSkippingAndAutoMode) {
  struct Event {
    int frame;
    const char *what;
  };
  const Event events[] = {
      {123, "click 640 300"},
      {163, "click 640 300"},
      {203, "click 640 300"},
      {238, "key Backspace"},        // the full backlog
      {253, "click 640 300 right"},  // closes it
      {263, "wheel 1"},              // the backlog inside the window
      {273, "wheel -1"},             // and out
      {293, "keydown Ctrl"},
      {301, "keyup Ctrl"},
      {313, "key A"},
  };
  std::string input = kSkipOpeningMovie + kKeepDefaultName;
  for (const Event &event : events)
    input += std::to_string(AfterTitle(event.frame)) + " " + event.what + "\n";
  std::string state = Play(input, AfterTitle(573),
                           {{AfterTitle(243), "demo_full_backlog"},
                            {AfterTitle(268), "demo_window_backlog"},
                            {AfterTitle(323), "demo_skipped_to_auto_mode"},
                            {AfterTitle(563), "demo_auto_mode_next_page"}});
  EXPECT_NE(state.find("\"AutoMode\": 1"), std::string::npos) << state;
  EXPECT_NE(state.find("\"SkipMode\": 0"), std::string::npos) << state;
}

// The town: a choice menu (its hidden option left out), the click map with the house lit
// under the pointer, a quick save on the map, then the save screen: a save into the first
// card with its thumbnail, and the automatic saves taken as the menu and the map opened.
TEST_F(GoldenDemo, GoldenChoicesClickMapAndSaveScreen) {
  // A click in the second frame skips the opening movie: the game goes on one frame later.
  const std::string input =
      "2 click 640 300\n"
      "31 drop TOWN.S\n"
      "81 click 640 260\n"   // the second item
      "141 click 640 300\n"  // the map opens
      "171 move 250 300\n"   // over the house
      "201 key S\n"          // quick save
      "241 click 250 300\n"  // into the house
      "281 click 920 693\n"  // the window's SAVE button
      "301 move 350 200\n"
      "311 click 350 200\n"  // a save into the first card
      "341 click 390 62\n"   // the page of automatic saves
      "361 move 700 400\n";
  std::string state = Play(input, 381,
                           {{71, "demo_choice_menu"},
                            {176, "demo_click_map_lit"},
                            {331, "demo_save_screen"},
                            {376, "demo_auto_save_page"}});
  EXPECT_NE(state.find("\"SystemScreen\": 5"), std::string::npos) << state;
  for (const char *slot : {"save01.sav", "save33.sav", "save34.sav", "save41.sav"})
    EXPECT_TRUE(std::filesystem::exists(game / "save" / slot)) << slot;
}

}  // namespace
}  // namespace hotaru
