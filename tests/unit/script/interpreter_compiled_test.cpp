// Scripts written as text, compiled by the engine's compiler and run by the interpreter:
// the two agree on every record they share.

#include "choices/choices.h"
#include "graphics/scene.h"
#include "unit/script/script_fixture.h"

namespace hotaru::test {
namespace {

using CompiledScriptTest = ScriptTest;

// V1 counts 1, 2, 3: the pass at 2 adds 10 to V2, and the one at 3 jumps out of the loop past V9,
// so V9 stays 0. With V1 at 3 the IF fails and its ELSE sets V4.
TEST_F(CompiledScriptTest, ControlFlowAsWritten) {
  LoadSource(
      "!V1=0\n"
      "@LOOP V1<5\n"
      "{\n"
      "!V1=V1+1\n"
      "@IF V1=2 !V2=V2+10\n"
      "@IF V1=3 @GO three\n"
      "}\n"
      "!V9=1\n"
      ":three\n"
      "@IF V1>100\n"
      "{\n"
      "!V3=1\n"
      "}\n"
      "@ELSE\n"
      "{\n"
      "!V4=1\n"
      "}\n"
      "!V100+V1=7\n");
  RunToStop();
  EXPECT_EQ(V(1), 3);
  EXPECT_EQ(V(2), 10);
  EXPECT_EQ(V(9), 0);
  EXPECT_EQ(V(3), 0);
  EXPECT_EQ(V(4), 1);
  // The index on the left is itself an expression, V100+V1 with V1 at 3, so the 7 lands in V103.
  EXPECT_EQ(V(103), 7);
  EXPECT_EQ(e().core.GameMode, GM_STOPPED) << "the added @end has nothing to return to";
}

TEST_F(CompiledScriptTest, ChoicesAsWritten) {
  LoadSource(
      "Which way?\n"
      "@SELECT\n"
      "{\n"
      "<left\n"
      "!V1=1\n"
      "<(V9=1)hidden\n"
      "!V2=1\n"
      "<cancel\n"
      "!V3=1\n"
      "<right\n"
      "!V4=1\n"
      "}\n"
      "!V5=1\n");
  EXPECT_EQ(RunToYield(), 1) << "the question's text";
  EXPECT_EQ(script().message.text, "Which way?");
  EXPECT_EQ(RunToYield(), 2) << "no page wait: the question stays with the menu";
  EXPECT_EQ(e().core.WaitState, WS_RUN);
  EXPECT_EQ(e().core.GameMode, GM_CHOICE) << "the menu opened";
  const ChoiceTable &t = script().choices[1];
  // hidden needs V9 to be 1 and cancel is kept out of the table, so left and right remain and
  // index 1 is right.
  ASSERT_EQ(t.count, 2);
  EXPECT_EQ(t.texts[1], "right");
  const uint32_t right = t.resumeOffsets[1];
  CloseChoice(e());  // left without deciding: the test takes the script on
  e().core.GameMode = GM_SCRIPT;
  EndTransitionNow(e());
  running().offset = right;
  RunToStop();
  EXPECT_EQ(V(4) * 10 + V(5), 11);
  EXPECT_EQ(V(1) + V(2) + V(3), 0);

  e().core.GameMode = GM_SCRIPT;
  e().vars.V.fill(0);
  // BREAK leaves the SWITCH alone, so the IF after it is reached on each pass, and GO ends the
  // endless loop when V1 is 4.
  LoadSource(
      "@LOOP\n"
      "{\n"
      "!V1=V1+1\n"
      "@SWITCH\n"
      "{\n"
      "<again\n"
      "@BREAK\n"
      "}\n"
      "@IF V1=4 @GO out\n"
      "}\n"
      ":out\n");
  RunToStop();
  EXPECT_EQ(V(1), 4);
}

}  // namespace
}  // namespace hotaru::test
