// The demo played with a gamepad's buttons (the input file's "pad" events), headless: the
// d-pad hops between the town's choices in order, A takes the one the pointer is on, B does
// what the right button does there (the block's way out) and Start opens the system's menu.

#include <gtest/gtest.h>

#include <string>

#include "support/demo_game.h"
#include "support/process.h"
#include "support/programs.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

using namespace test;

int Field(const std::string &json, const std::string &key) {
  size_t at = json.find("\"" + key + "\": ");
  return at == std::string::npos ? -1 : std::stoi(json.substr(at + key.size() + 4));
}

// V30 in a state dump: the town's choice (1 the river, 2 the shrine, 9 the way out).
int Choice(const std::string &json) {
  size_t at = json.find("\"V\": {");
  if (at == std::string::npos) return 0;
  size_t found = json.find("\"30\": ", at);
  return found < json.find('}', at) ? std::stoi(json.substr(found + 6)) : 0;
}

class PadPlay : public ::testing::Test {
 protected:
  void SetUp() override { CopyDemoGame(game.path()); }
  // The movie skipped with A, the town's script dropped in, then `padEvents`; the state
  // after `frames`.
  std::string Run(const std::string &padEvents, int frames = 200) {
    work.Write("pad.txt", "2 pad a\n31 drop TOWN.S\n" + padEvents);
    const std::string dump = (work / "state.json").string();
    ProcessResult r =
        RunProcess({EngineBin(), "--headless", "--frames", std::to_string(frames), "--input",
                    (work / "pad.txt").string(), "--config-dir", work.str(), "--dump-state",
                    std::to_string(frames) + ":" + dump, game.str()},
                   ProgramEnv());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return work.Read("state.json");
  }
  TempDir game, work;
};

TEST_F(PadPlay, TheDpadHopsBetweenTheChoicesInOrderAndATakesOne) {
  struct Case {
    const char *events;
    int choice;
  };
  const Case cases[] = {
      {"121 pad down\n141 pad a\n", 1},
      {"121 pad down\n131 pad down\n141 pad a\n", 2},
      // Down at the last item stays there; up goes back one.
      {"121 pad down\n126 pad down\n131 pad down\n136 pad up\n141 pad a\n", 1},
      // A hold repeats the hop: held from 121, the second hop comes 24 frames later.
      {"121 pad down down\n150 pad up down\n155 pad a\n", 2},
  };
  for (const Case &c : cases) {
    // The first page is clicked on with A at frame 81; from 121 the choice waits.
    const std::string state = Run(std::string("81 pad a\n") + c.events);
    EXPECT_EQ(Choice(state), c.choice) << c.events << state;
  }
}

TEST_F(PadPlay, BIsTheRightButtonAndStartTheSystemMenu) {
  EXPECT_EQ(Choice(Run("81 pad a\n121 pad b\n")), 9) << "the right button takes the way out";
  // On the first page Start opens the pop-up menu at the pointer (the top-left corner); A
  // there takes its first item, which hides the message window.
  const std::string menu = Run("81 pad start\n91 pad a\n", 100);
  EXPECT_EQ(Field(menu, "GameMode"), 1) << menu;
  EXPECT_EQ(Field(menu, "SystemScreen"), 1) << "the window is hidden: " << menu;
}

}  // namespace
}  // namespace hotaru
