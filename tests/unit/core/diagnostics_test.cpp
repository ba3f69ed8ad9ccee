// The diagnostics sink: script reports name the script and the source line, say what they
// mean, and are kept in the engine whether or not --trace prints them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "interpreter/interpreter.h"
#include "script/compiler/compiled_file.h"
#include "script/compiler/script_compiler.h"
#include "script/contexts.h"
#include "support/headless_engine.h"

namespace hotaru {
namespace {

using test::HeadlessEngine;

// Compiles a script, runs it in a headless engine under the name STORY, and looks at the lines the
// sink has kept.
class DiagnosticsTest : public ::testing::Test {
 protected:
  // Steps the script until its end record.
  void Run(std::string_view source) {
    CompileOutput out = CompileSource(source, {}, CompileModes{});
    // Source that compiles without complaint ensures that the reports checked later come from
    // running the script.
    ASSERT_TRUE(out.diagnostics.empty());
    ASSERT_TRUE(LoadCompiledScript(e(), WriteCompiledFile(out.script), 0, -1, "STORY"));
    game.StartLibrary();
    e().core.GameMode = GM_SCRIPT;
    // Ten steps are the limit, so a script that never leaves GM_SCRIPT cannot hang the test.
    for (int i = 0; i < 10 && e().core.GameMode == GM_SCRIPT; ++i) ScriptStep(e(), 0);
  }
  Engine &e() { return game.e(); }
  const std::deque<std::string> &lines() { return e().diagnostics.lines; }
  HeadlessEngine game;
};

TEST_F(DiagnosticsTest, AReportNamesTheScriptAndTheLineAndIsKeptWithoutTracing) {
  ASSERT_FALSE(e().diagnostics.trace);
  Run("// the river at dawn\n\n@BG BG_RIVR,0\n");
  EXPECT_NE(std::find(lines().begin(), lines().end(), "STORY:3: picture \"BG_RIVR\" not found"),
            lines().end())
      << testing::PrintToString(lines());
}

TEST_F(DiagnosticsTest, AJapaneseReportCarriesItsMeaning) {
  Run("@JMP NOWHERE\n");
  auto line = std::find_if(lines().begin(), lines().end(), [](const std::string &l) {
    return l.find("NOWHERE") != std::string::npos;
  });
  ASSERT_NE(line, lines().end()) << testing::PrintToString(lines());
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(line->rfind("STORY:1: ", 0), 0u) << *line;
  EXPECT_NE(line->find("\xE2\x80\x94 no script of that name"), std::string::npos) << *line;
}

TEST_F(DiagnosticsTest, TheSinkKeepsOnlyTheNewestLines) {
  // Five lines more than the sink keeps: "0" to "4" drop out and "5" becomes the oldest, while
  // lineCount goes on counting those dropped.
  for (size_t i = 0; i < Diagnostics::kKeptLines + 5; ++i) Trace(e(), std::to_string(i));
  EXPECT_EQ(lines().size(), Diagnostics::kKeptLines);
  EXPECT_EQ(lines().front(), "5");
  EXPECT_EQ(e().diagnostics.lineCount, Diagnostics::kKeptLines + 5);
}

}  // namespace
}  // namespace hotaru
