// Choice headers: the options prepared for the choice menus, "CANCEL", presets, CJMP,
// SWITCH and click maps, and what happens when a block runs on or is left.

#include "choices/choices.h"
#include "graphics/scene.h"
#include "interpreter/interpreter.h"
#include "script/opcodes.h"
#include "unit/script/script_fixture.h"

namespace hotaru::test {
namespace {

class ChoiceTest : public ScriptTest {
 protected:
  // header { <A  !V1=1   <CANCEL-like  !V2=1   <B (V9=1)  !V3=1   <C ()  !V4=1 }  !V5=1
  // Each option's body records that it ran in V1-V4; V5 that the block was left.
  static std::string Block(std::string_view header, std::string_view cancel = "CANCEL") {
    return std::string(header) + "\n{\n<A\n!V1=1\n<" + std::string(cancel) +
           "\n!V2=1\n<(V9=1)B\n!V3=1\n<()C\n!V4=1\n}\n!V5=1\n";
  }
  // The menu closes without deciding, its fade-in ended: the test takes the script on.
  void LeaveMenu() {
    CloseChoice(e());
    e().core.GameMode = GM_SCRIPT;
    EndTransitionNow(e());
  }
  // Runs the script until the game stops; answers which option bodies ran, as "1234".
  std::string Bodies() {
    RunToStop();
    std::string ran;
    for (int i = 1; i <= 5; ++i)
      if (V(i)) ran += static_cast<char>('0' + i);
    return ran;
  }
};

TEST_F(ChoiceTest, SelectPreparesTheMenuWithoutCancel) {
  for (const char *cancel : {"CANCEL", "cancel", "Cancel"}) {
    HeadlessEngine fresh;
    Engine &x = fresh.e();
    x.core.GameMode = GM_SCRIPT;
    ASSERT_TRUE(LoadCompiledScript(x, CompiledFile(Block("@SELECT", cancel)), 0, 0, "CHOICE"));
    EXPECT_EQ(ScriptStep(x, 0), 1) << "the menu takes the frame";
    const ScriptState &st = x.script;
    EXPECT_EQ(st.BlockDepth, 1);
    const ChoiceTable &t = st.choices[1];
    ASSERT_EQ(t.count, 2) << cancel;
    EXPECT_EQ(t.texts[0], "A");
    EXPECT_EQ(t.texts[1], "C");
    EXPECT_EQ(st.optionVisible[0], 1);
    EXPECT_EQ(st.optionVisible[1], 0) << cancel << " is never shown";
    EXPECT_EQ(st.optionVisible[2], 0) << "its condition does not hold";
    EXPECT_EQ(st.optionVisible[3], 1) << "an empty condition always holds";
    EXPECT_NE(st.CancelTarget, 0u) << cancel;
    EXPECT_EQ(x.core.GameMode, GM_CHOICE) << "the menu opened";
  }
}

// The choice menus resume the script at the chosen option, or at CANCEL on a right click.
TEST_F(ChoiceTest, ResumingAtAnOptionRunsItsBodyAndLeavesTheBlock) {
  LoadSource(Block("@SELECT"));
  RunToYield();
  const uint32_t option = script().choices[1].resumeOffsets[1];
  LeaveMenu();
  running().offset = option;
  EXPECT_EQ(Bodies(), "45") << "option C ran into the end of the block";
  EXPECT_EQ(script().BlockDepth, 0);

  e().vars.V.fill(0);
  LoadSource(Block("@SELECT"));
  RunToYield();
  const uint32_t cancel = CancelTarget(e());
  LeaveMenu();
  running().offset = cancel;
  EXPECT_EQ(Bodies(), "25");
}

TEST_F(ChoiceTest, APresetTakesItsOptionWithoutTheMenu) {
  struct Case {
    const char *header;
    int value;  // of the selecting variable V20
    const char *ran;
  };
  const Case cases[] = {
      {"@SELECT V20", 1, "15"}, {"@SELECT V20", 2, "45"},  // the second available option
      {"@CJMP V20", 0, "15"},   {"@CJMP V20", 1, "45"},
      {"@CJMP V20", 5, "5"},    {"@CJMP V20", -1, "5"},  // no such option: the block is left
  };
  for (const Case &c : cases) {
    e().vars.V.fill(0);
    e().vars.V[20] = static_cast<int16_t>(c.value);
    e().core.GameMode = GM_SCRIPT;
    e().diagnostics.pendingCalls.clear();
    LoadSource(Block(c.header));
    EXPECT_EQ(Bodies(), c.ran) << c.header << " with " << c.value;
    EXPECT_NE(e().core.GameMode, GM_CHOICE) << "no menu";
  }
}

TEST_F(ChoiceTest, CjmpSelectsByS6UnlessToldOtherwise) {
  for (int s6 : {0, 1}) {
    e().vars.V.fill(0);
    e().vars.S[S_NAMES_CHANGED] = s6;
    e().core.GameMode = GM_SCRIPT;
    LoadSource(Block("@CJMP"));
    EXPECT_EQ(Bodies(), s6 == 0 ? "15" : "45") << "S6 = " << s6;
  }
}

TEST_F(ChoiceTest, APresetBeyondTheOptionsStillShowsTheMenu) {
  e().vars.V[20] = 3;
  LoadSource(Block("@SELECT V20"));
  EXPECT_EQ(RunToYield(), 1);
  EXPECT_EQ(e().core.GameMode, GM_CHOICE);
}

TEST_F(ChoiceTest, SwitchTakesTheFirstOptionWhoseConditionHolds) {
  struct Case {
    int v9;
    const char *ran;
  };
  for (const Case &c : {Case{0, "15"}, Case{1, "15"}}) {
    e().vars.V.fill(0);
    e().vars.V[9] = static_cast<int16_t>(c.v9);
    e().core.GameMode = GM_SCRIPT;
    LoadSource(Block("@SWITCH"));
    EXPECT_EQ(Bodies(), c.ran);
  }
  e().vars.V.fill(0);
  e().core.GameMode = GM_SCRIPT;
  LoadSource(
      "@SWITCH\n"
      "{\n"
      "<(V9=5)X\n"
      "!V1=1\n"
      "<(V9=6)Y\n"
      "!V2=1\n"
      "}\n"
      "!V5=1\n");
  EXPECT_EQ(Bodies(), "5") << "nothing available: the block is left";
  EXPECT_EQ(script().BlockDepth, 0);
}

TEST_F(ChoiceTest, AClickMapOpensByItsName) {
  LoadSource(Block("@CLICKMAP MAP01"));
  InstallScripts({{"_MAP", CompiledFile("#RULE_MAP_OLD\n:MAP01\n*,0,0,10,10\n"), 0, 0}});
  EXPECT_EQ(ScriptStep(e(), 0), 1);
  EXPECT_EQ(e().core.GameMode, GM_CLICKMAP);
  EXPECT_EQ(e().choices.count, 1) << "the map's one area";
  EXPECT_EQ(script().choices[1].count, 2);
}

// The compiler writes at most twenty options to a block; a script that holds more is
// assembled.
TEST_F(ChoiceTest, OptionsPastTheTwentiethAreLeftOut) {
  ScriptAssembler a;
  a.Choice(OP_SELECT, 22);
  a.Open();
  for (int i = 0; i < 22; ++i) a.Option("option " + std::to_string(i));
  a.Close();
  a.End();
  Load(a);
  EXPECT_EQ(ScriptStep(e(), 0), 1);
  EXPECT_EQ(script().choices[1].count, kMaxOptions);
  EXPECT_EQ(script().choices[1].texts[19], "option 19");
}

TEST_F(ChoiceTest, ChoiceBlocksNestInsideOtherBlocks) {
  LoadSource(
      "@IF 1=1\n"
      "{\n"
      "@SWITCH\n"
      "{\n"
      "<only\n"
      "!V1=1\n"
      "}\n"
      "!V2=1\n"
      "}\n");
  int depthAtOption = -1;
  for (int i = 0; i < 20 && e().core.GameMode == GM_SCRIPT; ++i) {
    ScriptStep(e(), 0);
    if (V(1) == 1 && depthAtOption < 0) depthAtOption = script().BlockDepth;
  }
  EXPECT_EQ(depthAtOption, 2);
  EXPECT_EQ(V(2), 1);
  EXPECT_EQ(script().BlockDepth, 0);
}

}  // namespace
}  // namespace hotaru::test
