// The demo from its title through the credits into the extras, played headless with
// recorded input: the title menu, a dictionary entry, the staff roll, the gallery, a picture
// fitted to the screen, a scene replayed and back on its page, the character viewer. Frames
// are compared pixel for pixel with the golden pictures of tests/golden/.

#include <gtest/gtest.h>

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

// The opening movie skipped, the story started from the title and left for the credits;
// the dictionary they open scrolled and closed; then, the roll over and the game cleared,
// the extras: a picture item, the scene page and its scene, the character viewer.
constexpr const char *kInput =
    "2 click 640 300\n"
    "55 move 300 200\n"     // the first title button lit
    "62 click 300 200\n"    // the story
    "120 drop CREDITS.S\n"  // on to its end
    "170 click 640 300\n"   // the dictionary opens on the entry met last
    "200 wheel -1\n"
    "230 click 640 300 right\n"  // closed: the staff roll
    "880 click 700 200\n"        // the extras
    "960 click 600 320\n"        // the room, grown out of its thumbnail
    "1000 click 600 320\n"       // the lantern, fitted to the width
    "1040 click 600 320 right\n"
    "1060 click 280 40\n"   // the scene page
    "1100 click 250 320\n"  // the promise, replayed
    "1160 click 640 300\n"
    "1200 click 640 300\n"
    "1240 click 640 300\n"
    "1300 click 620 40\n"    // the characters
    "1340 click 350 530\n";  // the next body

struct Shot {
  int frame;
  const char *golden;
};

TEST(GoldenExtras, FromTheTitleThroughTheCreditsIntoTheGallery) {
  TempDir game, work;
  CopyDemoGame(game.path());
  work.Write("input.txt", kInput);
  const std::vector<Shot> shots = {
      {60, "demo_title"},    {199, "demo_dictionary_entry"}, {500, "demo_staff_roll"},
      {950, "demo_gallery"}, {1030, "demo_gallery_picture"}, {1370, "demo_character_viewer"}};
  const std::vector<int> dumps = {300, 880, 1110, 1280, 1380};
  std::vector<std::string> args = {EngineBin(),    "--headless", "--frames",
                                   "1380",         "--input",    (work / "input.txt").string(),
                                   "--config-dir", work.str()};
  for (const Shot &s : shots) {
    args.push_back("--screenshot");
    args.push_back(std::to_string(s.frame) + ":" + (work / s.golden).string() + ".png");
  }
  for (int frame : dumps) {
    args.push_back("--dump-state");
    args.push_back(std::to_string(frame) + ":" + (work / std::to_string(frame)).string() + ".json");
  }
  args.push_back(game.str());
  ProcessResult r = RunProcess(args, ProgramEnv());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const Shot &s : shots)
    EXPECT_EQ(CompareWithGolden(s.golden, (work / s.golden).string() + ".png"), "") << s.golden;

  auto dump = [&](int frame) { return work.Read(std::to_string(frame) + ".json"); };
  const std::string roll = dump(300);
  EXPECT_NE(roll.find("\"GameMode\": 7"), std::string::npos) << roll;
  const std::string cleared = dump(880);
  EXPECT_NE(cleared.find("\"GameMode\": 4"), std::string::npos) << "back at the title";
  EXPECT_NE(cleared.find("\"999\": 1"), std::string::npos) << "the game was cleared";
  const std::string replay = dump(1110);
  EXPECT_NE(replay.find("\"name\": \"RECALL\""), std::string::npos) << replay;
  const std::string back = dump(1280);
  EXPECT_NE(back.find("\"GameMode\": 5"), std::string::npos) << "the viewer again";
  EXPECT_NE(back.find("\"name\": \"EXTRAS\""), std::string::npos) << back;
  for (const std::string &state : {roll, cleared, replay, back, dump(1380)})
    for (const char *operation : {"Title", "Dict", "Viewer", "Recollection", "Roll", "Picture"})
      EXPECT_EQ(state.find(operation, state.find("\"pending\"")), std::string::npos)
          << operation << " is not built: " << state;
}

}  // namespace
}  // namespace hotaru
