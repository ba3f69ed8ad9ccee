// The demo game, built from demo/ by hotaru-tool build, played headless into its story.

#include <gtest/gtest.h>

#include <fstream>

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

TEST(DemoGame, RunsItsFirstScriptsIntoTheStory) {
  TempDir config;
  std::string dump = (config / "state.json").string();
  ProcessResult r = RunProcess({EngineBin(), "--headless", "--frames", "60", "--config-dir",
                                config.str(), "--dump-state", "last:" + dump, DemoGameDir()},
                               ProgramEnv());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string state = config.Read("state.json");
  ASSERT_FALSE(state.empty());
  EXPECT_NE(state.find("\"GameMode\": 1"), std::string::npos) << state;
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
  EXPECT_NE(state.find("\"name\": \"STORY\""), std::string::npos) << "JMP reached the story";
}

}  // namespace
}  // namespace hotaru
