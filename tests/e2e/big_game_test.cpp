// A game at the limits of the formats (tools/big_game), smaller where size costs only time:
// a script of 60000 bytes of code and one of 256 labels run to their ends, a story of 301
// pages (the backlog holds 300, then evicts 50), a save into every one of the 200 slots
// through the save screen, and the last slot loaded from the load screen's last page.
// scripts/big-game.sh plays the full-size game and reports its time and memory.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "big_game/big_game.h"
#include "save/slot_format.h"
#include "script/compiler/script_compiler.h"
#include "script/script_limits.h"
#include "support/process.h"
#include "support/programs.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

using namespace test;
namespace fs = std::filesystem;

constexpr BigGameSizes kSizes = {.pictures = 400, .storyPages = 301, .pauseAtPage = 300};
constexpr int kThumbnailWidth = 128;  // as big_game.cpp configures the save screen
constexpr int kThumbnailHeight = 72;

std::string ReadText(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The number after "key": in a state dump, from `from` on; -1 when it is not there.
int Field(const std::string &json, const std::string &key, size_t from = 0) {
  const size_t at = json.find("\"" + key + "\": ", from);
  return at == std::string::npos ? -1 : std::stoi(json.substr(at + key.size() + 4));
}

int VarV(const std::string &json, int index) {
  const size_t bank = json.find("\"V\": {");
  if (bank == std::string::npos) return 0;
  const size_t end = json.find('}', bank);
  const size_t at = json.find("\"" + std::to_string(index) + "\": ", bank);
  return at < end ? Field(json, std::to_string(index), bank) : 0;
}

// A slot file as the engine reads it, with the save screen's thumbnail size.
std::unique_ptr<SlotRecord> ReadSlot(const fs::path &path, std::string *why) {
  const std::string bytes = ReadText(path);
  return DecodeSlotFile(std::span(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size()),
                        kThumbnailWidth, kThumbnailHeight, why);
}

int BacklogCount(const std::string &json) {
  return Field(json, "count", json.find("\"backlog\""));
}

// The game made, built and played once for every test of the suite.
class BigGame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    work_ = std::make_unique<TempDir>();
    std::string error;
    ASSERT_TRUE(WriteBigGameSources(Src(), kSizes, &error)) << error;
    const ProcessResult built =
        RunProcess({ToolBin(), "build", "--utf8", Src().string(), Game().string()}, ProgramEnv());
    ASSERT_EQ(built.exitCode, 0) << built.err;
    walk_ = MakeWalkthrough(kSizes, false);
    work_->Write("walk.input", walk_.input);
    std::vector<std::string> args = {EngineBin(),    "--headless",
                                     "--config-dir", (*work_ / "settings").string(),
                                     "--input",      (*work_ / "walk.input").string(),
                                     "--frames",     std::to_string(walk_.lastFrame)};
    for (const auto &[frame, name] : {std::pair{walk_.choiceFrame, "choice"},
                                      {walk_.storyEndFrame, "end"},
                                      {walk_.savedFrame, "saved"},
                                      {walk_.loadedFrame, "loaded"}}) {
      args.push_back("--dump-state");
      args.push_back(std::to_string(frame) + ":" +
                     (*work_ / (std::string(name) + ".json")).string());
    }
    args.push_back(Game().string());
    const ProcessResult played = RunProcess(args, ProgramEnv());
    ASSERT_EQ(played.exitCode, 0) << played.err;
  }
  static void TearDownTestSuite() { work_.reset(); }

  static fs::path Src() { return *work_ / "src"; }
  static fs::path Game() { return *work_ / "game"; }
  static std::string Dump(const char *name) {
    return ReadText(*work_ / (std::string(name) + ".json"));
  }
  static fs::path Slot(int slot) {
    char name[32];
    std::snprintf(name, sizeof name, "save%02d.sav", slot);
    return Game() / "save" / name;
  }

  static std::unique_ptr<TempDir> work_;
  static Walkthrough walk_;
};

std::unique_ptr<TempDir> BigGame::work_;
Walkthrough BigGame::walk_;

// One test, not four: each test of the suite would make, build and play the game again in a
// process of its own under ctest.
TEST_F(BigGame, PlaysFromTheLimitsToTheLoadOfTheLastSlot) {
  {
    SCOPED_TRACE("TheScriptsAtTheLimitsCompileAndRunToTheirEnds");
    EXPECT_EQ(BigCodeScriptBytes(Src()), kCodeBufferBytes);
    const CompileOutput labels = CompileSource(ReadText(Src() / "scripts/BIGLBL.S"), {}, {});
    EXPECT_TRUE(labels.diagnostics.empty());
    EXPECT_EQ(labels.script.labelNames.size(), kMaxLabels);

    const std::string choice = Dump("choice");
    EXPECT_EQ(VarV(choice, kCodeScriptDoneVar), 1) << "the code-size script reached its end";
    EXPECT_EQ(VarV(choice, kLabelsVisitedVar), static_cast<int>(kMaxLabels))
        << "every label was jumped to";
    EXPECT_EQ(VarV(choice, kStoryPagesVar), kSizes.pauseAtPage);
    EXPECT_EQ(Field(choice, "GameMode"), 2) << "the choice of twenty options is open";
  }
  {
    SCOPED_TRACE("TheBacklogKeepsThreeHundredPagesAndEvictsFiftyAtTheNext");
    EXPECT_EQ(BacklogCount(Dump("choice")), 300);
    const std::string end = Dump("end");
    EXPECT_EQ(VarV(end, kStoryPagesVar), 301);
    EXPECT_EQ(BacklogCount(end), 251);
  }
  {
    SCOPED_TRACE("EverySlotIsSavedWithTheBacklogThatFitsItsBlock");
    for (int slot = 1; slot <= 200; ++slot) EXPECT_TRUE(fs::exists(Slot(slot))) << slot;
    std::string why;
    const std::unique_ptr<SlotRecord> record = ReadSlot(Slot(200), &why);
    ASSERT_TRUE(record) << why;
    const std::vector<BacklogEntry> &kept = record->header.backlog;
    // The pages are long enough that the newest of the 251 fill the block before the oldest.
    ASSERT_FALSE(kept.empty());
    EXPECT_LT(kept.size(), 251u);
    EXPECT_NE(kept.front().text.find("\x82\x52\x82\x4F\x82\x50"), std::string::npos)
        << "the newest page, 301, first";
  }
  {
    SCOPED_TRACE("TheLastSlotLoadsFromTheLoadScreensLastPage");
    const std::string saved = Dump("saved");
    const std::string loaded = Dump("loaded");
    EXPECT_EQ(VarV(saved, kChosenOptionVar), kFirstChosenOption);
    EXPECT_EQ(VarV(loaded, kChosenOptionVar), kFirstChosenOption)
        << "the end's choice, answered after the saves, is undone";
    EXPECT_EQ(Field(loaded, "GameMode"), 2) << "back at the end's choice";
    std::string why;
    const std::unique_ptr<SlotRecord> record = ReadSlot(Slot(200), &why);
    ASSERT_TRUE(record) << why;
    EXPECT_EQ(BacklogCount(loaded), static_cast<int>(record->header.backlog.size()));
  }
}

}  // namespace
}  // namespace hotaru
