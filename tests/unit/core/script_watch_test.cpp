// Live reload: a changed source is compiled and the game goes on in it from the line it had
// reached, keeping its variables; a source that does not compile changes nothing until it
// compiles again.

#include <gtest/gtest.h>

#include <string>

#include "core/player_overlay.h"
#include "core/script_watch.h"
#include "interpreter/interpreter.h"
#include "script/compiler/compiled_file.h"
#include "script/compiler/script_compiler.h"
#include "script/contexts.h"
#include "support/headless_engine.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

using test::HeadlessEngine;
using test::TempDir;

TEST(MapChangedLine, FollowsTheLinesBothVersionsKeep) {
  struct Case {
    const char *what, *before, *after;
    int line, expected;
  };
  const Case cases[] = {
      {"unchanged", "a\nb\nc\n", "a\nb\nc\n", 2, 2},
      {"a line changed: the lines around it stay", "a\nb\nc\n", "a\nB\nc\n", 2, 2},
      {"the changed line goes to its replacement", "a\nb\nc\n", "a\nB\nc\n", 1, 1},
      {"lines added above move it down", "a\nb\nc\n", "x\ny\na\nb\nc\n", 1, 3},
      {"lines taken away above move it up", "x\ny\na\nb\n", "a\nb\n", 3, 1},
      {"a removed line goes to where the text goes on", "a\nb\nc\nd\n", "a\nd\n", 2, 1},
      {"two edits apart: the line between keeps its match", "a\nb\nc\nd\ne\n", "A\nb\nc\nX\nY\ne\n",
       2, 2},
      {"after both edits", "a\nb\nc\nd\ne\n", "A\nb\nc\nX\nY\ne\n", 4, 5},
  };
  for (const Case &c : cases)
    EXPECT_EQ(MapChangedLine(c.before, c.after, c.line), c.expected) << c.what;
}

class ScriptWatchTest : public ::testing::Test {
 protected:
  static constexpr const char *kFirst = "!V1=1\n!V2=2\n!V3=3\n!V4=4\n";

  void SetUp() override {
    sources.Write("_DEF.S", "// definitions\n");
    sources.Write("STORY.S", kFirst);
    CompileOutput out = CompileSource(kFirst, {}, CompileModes{});
    ASSERT_TRUE(out.diagnostics.empty());
    ASSERT_TRUE(LoadCompiledScript(e(), WriteCompiledFile(out.script), 0, -1, "STORY"));
    game.StartLibrary();
    e().core.GameMode = GM_SCRIPT;
    std::string error;
    ASSERT_TRUE(StartScriptWatch(e(), sources.str(), &error)) << error;
  }

  void Steps(int n) {
    for (int i = 0; i < n && e().core.GameMode == GM_SCRIPT; ++i) ScriptStep(e(), 0);
  }
  // The source changes on disk and the headless run asks the watch to look.
  void Edit(const std::string &text) {
    sources.Write("STORY.S", text);
    game.input().watchRequest = kWatchLookNow;
    LookAtWatchedSources(e());
  }
  int V(int i) { return e().vars.V[static_cast<size_t>(i)]; }
  Engine &e() { return game.e(); }

  TempDir sources;
  HeadlessEngine game;
};

TEST_F(ScriptWatchTest, AChangedScriptGoesOnFromWhereItWasWithItsVariables) {
  Steps(2);
  ASSERT_EQ(V(2), 2);
  // A line added above what ran and the next line changed: the added line does not run,
  // the changed one does, in its new form.
  Edit("!V9=9\n!V1=1\n!V2=2\n!V3=30\n!V4=4\n");
  EXPECT_TRUE(WatchErrorLines(e()).empty());
  Steps(10);
  EXPECT_EQ(V(1), 1);
  EXPECT_EQ(V(9), 0);
  EXPECT_EQ(V(3), 30);
  EXPECT_EQ(V(4), 4);
}

TEST_F(ScriptWatchTest, ALineAddedJustAfterTheLineThatRanRunsNext) {
  Steps(2);
  Edit("!V1=1\n!V2=2\n!V8=8\n!V3=3\n!V4=4\n");
  Steps(10);
  EXPECT_EQ(V(8), 8);
  EXPECT_EQ(V(3), 3);
}

TEST_F(ScriptWatchTest, ASourceThatDoesNotCompileLeavesTheOldScriptUntilItCompiles) {
  Steps(1);
  Edit("!V1=1\n@NO_SUCH_COMMAND 5\n!V3=30\n!V4=4\n");
  ASSERT_EQ(WatchErrorLines(e()).size(), 1u);
  const std::string error = WatchErrorLines(e())[0];
  EXPECT_NE(error.find("STORY.S:2: "), std::string::npos) << error;
  EXPECT_TRUE(e().script.replacedScripts.empty());
  // The errors stay on the screen, over the frame, while the source does not compile.
  EXPECT_TRUE(PlayerToolsShown(e()));
  PresentFrame(e(), false);

  Edit("!V1=1\n!V2=20\n!V3=30\n!V4=4\n");
  EXPECT_TRUE(WatchErrorLines(e()).empty());
  EXPECT_FALSE(PlayerToolsShown(e()));
  Steps(10);
  EXPECT_EQ(V(2), 20);
  EXPECT_EQ(V(3), 30);
}

TEST_F(ScriptWatchTest, AHeadlessRunLooksOnlyWhenItsInputAsks) {
  Steps(1);
  sources.Write("STORY.S", "!V1=1\n!V2=20\n!V3=3\n!V4=4\n");
  LookAtWatchedSources(e());
  Steps(10);
  EXPECT_EQ(V(2), 2);
}

TEST_F(ScriptWatchTest, AScriptLoadedLaterIsTheReloadedOne) {
  Edit("!V5=5\n");
  ASSERT_TRUE(e().script.replacedScripts.contains("STORY"));
  ASSERT_TRUE(ReadCompiledScript(e(), "STORY", 0));
  Steps(10);
  EXPECT_EQ(V(5), 5);
}

TEST(ScriptWatchStart, AFolderWithoutSourcesIsRefusedWithTheReason) {
  HeadlessEngine game;
  TempDir empty;
  std::string error;
  EXPECT_FALSE(StartScriptWatch(game.e(), empty.str(), &error));
  EXPECT_NE(error.find("no script sources"), std::string::npos) << error;
}

}  // namespace
}  // namespace hotaru
