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
  // The movie skipped with A, the town's script dropped in (its choice waits from frame 60
  // on), then `padEvents`; the state after `frames`.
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
      // The first hop puts the pointer on the first item.
      {"121 pad down\n141 pad a\n", 1},
      {"121 pad down\n131 pad down\n141 pad a\n", 2},
      // Up at the first item stays there. Down from the last goes on to the quick buttons
      // under the message window, and up comes back through the items.
      {"121 pad down\n126 pad up\n141 pad a\n", 1},
      {"121 pad down\n124 pad down\n127 pad down\n130 pad up\n133 pad up\n141 pad a\n", 1},
      // A hold repeats the hop: held from 121, the second hop comes 24 frames later.
      {"121 pad down down\n150 pad up down\n155 pad a\n", 2},
  };
  for (const Case &c : cases) {
    const std::string state = Run(c.events);
    EXPECT_EQ(Choice(state), c.choice) << c.events << state;
  }
}

TEST_F(PadPlay, BIsTheRightButtonAndStartTheSystemMenu) {
  EXPECT_EQ(Choice(Run("121 pad b\n")), 9) << "the right button takes the way out";
  // Over the choice Start does nothing (a right click would leave it). On the page after it,
  // Start opens the pop-up menu at the pointer, still on the first item's place; A there
  // takes the menu's first item, which hides the message window.
  const std::string menu =
      Run("111 pad start\n121 pad down\n131 pad a\n181 pad start\n191 pad a\n", 200);
  EXPECT_EQ(Choice(menu), 1) << menu;
  EXPECT_EQ(Field(menu, "GameMode"), 1) << menu;
  EXPECT_EQ(Field(menu, "SystemScreen"), 1) << "the window is hidden: " << menu;
}

}  // namespace
}  // namespace hotaru
