// Scripts that ask for what cannot be done: the step is refused, the game mode stops on
// the record at fault, and the interpreter's state stays as it was.

#include "interpreter/interpreter.h"
#include "script/opcodes.h"
#include "unit/script/script_fixture.h"

namespace hotaru::test {
namespace {

using RefusalTest = ScriptTest;

TEST_F(RefusalTest, RecordsThatCannotBeFollowedStopTheGameWhereTheyStand) {
  struct Case {
    const char *what;
    // Writes the records; answers the offset of the one at fault.
    std::function<uint32_t(ScriptAssembler &)> script;
    int blockDepth;  // before the record at fault
  };
  const Case cases[] = {
      {"BREAK outside a choice block", [](ScriptAssembler &a) { return a.Command(OP_BREAK); }, 0},
      {"BREAK in a plain block inside an option",
       [](ScriptAssembler &a) {
         a.Choice(OP_SWITCH, 1);
         a.Open();
         a.Option("A");
         a.If("1=1");
         a.Open();
         return a.Command(OP_BREAK);
       },
       2},
      {"an option outside a choice block", [](ScriptAssembler &a) { return a.Option("stray"); }, 0},
      {"a closing brace at depth 0",
       [](ScriptAssembler &a) {
         return a.Record({OP_BLOCK_CLOSE, 0, 0, 0});
       },
       0},
      {"a loop whose start lies past the code",
       [](ScriptAssembler &a) {
         a.Open();
         return a.Record({OP_BLOCK_CLOSE, 2, 0xF0, 0xFF});
       },
       1},
      {"a skipped block whose end lies past the code",
       [](ScriptAssembler &a) {
         a.If("1=0");
         return a.Record({OP_BLOCK_OPEN, 1, 0xF0, 0xFF});
       },
       0},
      {"blocks nested deeper than any script can",
       [](ScriptAssembler &a) {
         for (int i = 0; i < kMaxBlockDepth; ++i) a.Open();
         return a.Open();
       },
       kMaxBlockDepth},
      {"a choice block nested deeper than any script can",
       [](ScriptAssembler &a) {
         for (int i = 0; i < kMaxBlockDepth; ++i) a.Open();
         return a.Choice(OP_SELECT, 0);
       },
       kMaxBlockDepth},
      {"an option record past the code",
       [](ScriptAssembler &a) {
         return a.Command(OP_SWITCH, Params({U8(1), U16(0xFFF0), U16(0)}));
       },
       0},
      {"an option record that is cut short",
       [](ScriptAssembler &a) {
         uint32_t at = a.Command(OP_SWITCH, Params({U8(1), U16(a.Here() + 9), U16(0)}));
         a.Raw({0, 0, 200, OP_OPTION});
         return at;
       },
       0},
      {"a SWITCH whose block ends past the code",
       [](ScriptAssembler &a) {
         return a.Command(OP_SWITCH, Params({U8(0), U16(0xFFF0)}));
       },
       0},
      {"END with no call to return from", [](ScriptAssembler &a) { return a.End(); }, 0},
      {"a record longer than the code",
       [](ScriptAssembler &a) {
         uint32_t at = a.Here();
         a.Raw({0, 0, 50, OP_CALC});
         return at;
       },
       0},
      {"a record without a body",
       [](ScriptAssembler &a) {
         uint32_t at = a.Here();
         a.Raw({0, 0, 0, OP_CALC});
         return at;
       },
       0},
      {"a command whose parameters run past the code",
       [](ScriptAssembler &a) {
         uint32_t at = a.Here();
         a.Raw({0, 0, 1, OP_CHG_TW, 1});
         return at;
       },
       0},
      {"a condition that runs past the code",
       [](ScriptAssembler &a) {
         uint32_t at = a.Here();
         a.Raw({0, 0, 1, OP_IF, 0x00, 0x01, 0xF5});
         return at;
       },
       0},
  };
  for (const Case &c : cases) {
    HeadlessEngine fresh;
    Engine &x = fresh.e();
    x.core.GameMode = GM_SCRIPT;
    ScriptAssembler a;
    uint32_t fault = c.script(a);
    ASSERT_TRUE(LoadCompiledScript(x, a.Build(), 0, 0, "BAD")) << c.what;
    int steps = 0;
    while (x.script.contexts[0].offset != fault && steps++ < 100) {
      x.core.WaitState = WS_RUN;
      ScriptStep(x, 0);
      ASSERT_EQ(x.core.GameMode, GM_SCRIPT) << c.what << ": stopped before the fault";
    }
    ASSERT_EQ(x.script.BlockDepth, c.blockDepth) << c.what;
    const int v1Before = x.vars.V[1];
    EXPECT_EQ(ScriptStep(x, 0), 1) << c.what;
    EXPECT_EQ(x.core.GameMode, GM_STOPPED) << c.what;
    EXPECT_EQ(x.script.contexts[0].offset, fault) << c.what;
    EXPECT_EQ(x.script.BlockDepth, c.blockDepth) << c.what;
    EXPECT_EQ(x.script.callDepth, 0) << c.what;
    EXPECT_EQ(x.vars.V[1], v1Before) << c.what;
  }
}

TEST_F(RefusalTest, AStoppedGameCanBeStartedAgain) {
  ScriptAssembler a;
  a.Command(OP_BREAK);
  a.Label("restart");
  a.Calc("V1=1");
  a.End();
  InstallScripts({{"main", a.Build(), 0, 0}});
  ASSERT_TRUE(LoadScript(e(), "main", 0));
  ScriptStep(e(), 0);
  ASSERT_EQ(e().core.GameMode, GM_STOPPED);
  e().core.GameMode = GM_SCRIPT;
  EXPECT_EQ(GotoScript(e(), "main:restart", false), 0);
  RunToStop();
  EXPECT_EQ(V(1), 1);
}

TEST_F(RefusalTest, AJumpToAMissingLabelStartsTheScriptAtItsBeginning) {
  ScriptAssembler target;
  target.Calc("V1=V1+1");
  target.End();
  InstallScripts({{"target", target.Build(), 0, 0}});
  EXPECT_EQ(GotoScript(e(), "target:nowhere", false), 0);
  EXPECT_EQ(running().name, "TARGET");
  EXPECT_EQ(running().offset, 0u);
  EXPECT_EQ(GotoScript(e(), "missing", true), 1);
  EXPECT_EQ(script().callDepth, 0) << "a failed call is not left on the stack";
  EXPECT_EQ(running().name, "TARGET");
}

TEST_F(RefusalTest, LabelsOfADamagedScriptThatPointPastTheCodeAreNotFound) {
  ScriptAssembler a;
  a.Label("fine");
  a.End();
  Load(a);
  running().labelOffsets[0] = 60000;
  EXPECT_EQ(JumpToLabel(e(), "fine"), 1);
  EXPECT_EQ(running().offset, 0u);
}

}  // namespace
}  // namespace hotaru::test
