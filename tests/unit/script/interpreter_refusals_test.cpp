// Scripts that ask for what cannot be done, and records that are damaged: the step is
// refused, the game mode stops on the record at fault and the interpreter's state stays as
// it was; a body its row does not describe is reported and stepped over.

#include "interpreter/interpreter.h"
#include "platform/encoding.h"
#include "script/opcodes.h"
#include "script/script_messages.h"
#include "unit/script/script_fixture.h"

namespace hotaru::test {
namespace {

class RefusalTest : public ScriptTest {
 protected:
  // Runs the compiled file up to the record at `fault`, then steps it: the step is refused,
  // the game mode stops on the record, and the interpreter's state stays as it was.
  static void ExpectRefused(const char *what, const std::vector<uint8_t> &file, uint32_t fault,
                            int blockDepth) {
    SCOPED_TRACE(what);
    HeadlessEngine fresh;
    Engine &x = fresh.e();
    x.core.GameMode = GM_SCRIPT;
    ASSERT_TRUE(LoadCompiledScript(x, file, 0, 0, "BAD"));
    int steps = 0;
    while (x.script.contexts[0].offset != fault && steps++ < 100) {
      x.core.WaitState = WS_RUN;
      ScriptStep(x, 0);
      ASSERT_EQ(x.core.GameMode, GM_SCRIPT) << "stopped before the fault";
    }
    ASSERT_EQ(x.script.BlockDepth, blockDepth);
    const int v1Before = x.vars.V[1];
    EXPECT_EQ(ScriptStep(x, 0), 1);
    EXPECT_EQ(x.core.GameMode, GM_STOPPED);
    EXPECT_EQ(x.script.contexts[0].offset, fault);
    EXPECT_EQ(x.script.BlockDepth, blockDepth);
    EXPECT_EQ(x.script.callDepth, 0);
    EXPECT_EQ(x.vars.V[1], v1Before);
  }
};

TEST_F(RefusalTest, ScriptsThatAskTheImpossibleStopTheGameWhereTheyStand) {
  struct Case {
    const char *what;
    const char *source;
    int faultLine;   // the record at fault is the first of this line
    int blockDepth;  // before the record at fault
  };
  const Case cases[] = {
      {"BREAK outside a choice block", "@BREAK\n", 0, 0},
      {"BREAK in a plain block inside an option", "@SWITCH\n{\n<A\n@IF 1=1\n{\n@BREAK\n}\n}\n", 5,
       2},
      {"an option outside a choice block", "<stray\n", 0, 0},
      {"END with no call to return from", "", 0, 0},
  };
  for (const Case &c : cases) {
    const CompiledScript script = CompiledSource(c.source);
    ExpectRefused(c.what, WriteCompiledFile(script), RecordOfLine(script.code, c.faultLine),
                  c.blockDepth);
  }
}

// Records the compiler never writes.
TEST_F(RefusalTest, DamagedRecordsThatCannotBeFollowedStopTheGameWhereTheyStand) {
  struct Case {
    const char *what;
    // Writes the records; answers the offset of the one at fault.
    std::function<uint32_t(ScriptAssembler &)> script;
    int blockDepth;  // before the record at fault
  };
  const Case cases[] = {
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
      {"blocks nested deeper than any call chain of compiled scripts can",
       [](ScriptAssembler &a) {
         for (int i = 0; i < kMaxBlockDepth; ++i) a.Open();
         return a.Open();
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
      {"an option record whose condition runs into the next record",
       [](ScriptAssembler &a) {
         uint32_t at = a.Command(OP_SWITCH, Params({U8(1), U16(a.Here() + 9), U16(0)}));
         a.Raw({0, 0, 4, OP_OPTION, 0xFF, 0xFF, 0x00});
         a.Record(Params({{OP_CALC}, ExpressionTokens("V1=1")}));
         return at;
       },
       0},
      {"a SWITCH whose block ends past the code",
       [](ScriptAssembler &a) {
         return a.Command(OP_SWITCH, Params({U8(0), U16(0xFFF0)}));
       },
       0},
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
    ScriptAssembler a;
    const uint32_t fault = c.script(a);
    ExpectRefused(c.what, a.Build(), fault, c.blockDepth);
  }
}

// A record whose body is longer or shorter than its row describes is not acted on; the
// script goes on at the record after it, where the record's length byte says.
TEST_F(RefusalTest, ABodyItsRowDoesNotDescribeIsReportedAndSteppedOver) {
  struct Case {
    const char *what;
    std::vector<uint8_t> body;
  };
  std::vector<uint8_t> assignment = Params({{OP_CALC}, ExpressionTokens("V1=7")});
  std::vector<uint8_t> longer = assignment;
  longer.push_back(0x00);
  std::vector<uint8_t> unended = assignment;
  unended.pop_back();
  const Case cases[] = {
      {"an assignment with a byte after its expression", longer},
      // the expression runs on into the next record, where an end byte follows
      {"an assignment without its end byte", unended},
      {"a sleep one byte short", {OP_SLEEP, 0x10}},
      {"a background one byte long", {OP_BG, 1, 0, 0, 0}},
      {"a menu whose option table is longer than its count",
       {OP_SELECT, 0xFF, 0xFF, 0, 0, 0, 0, 0}},
  };
  for (const Case &c : cases) {
    ScriptAssembler a;
    a.Record(c.body);
    const uint32_t next = a.Record(Params({{OP_CALC}, ExpressionTokens("V2=V2+1")}));
    a.Record({OP_END});
    e().vars.V.fill(0);
    e().core.GameMode = GM_SCRIPT;
    e().core.WaitTimerMs = 0;
    Load(a);
    const std::string trace = Traced([&] { EXPECT_EQ(ScriptStep(e(), 0), 0) << c.what; });
    EXPECT_NE(trace.find(SjisToUtf8(script_message::kRecordMismatch)), std::string::npos)
        << c.what << ": " << trace;
    EXPECT_EQ(running().offset, next) << c.what;
    EXPECT_EQ(V(1), 0) << c.what;
    EXPECT_EQ(e().core.WaitTimerMs, 0) << c.what;
    EXPECT_EQ(e().graphics.background.name, "") << c.what;
    EXPECT_EQ(script().BlockDepth, 0) << c.what;
    ScriptStep(e(), 0);
    EXPECT_EQ(V(2), 1) << c.what << ": the record after it runs";
  }
}

TEST_F(RefusalTest, AStoppedGameCanBeStartedAgain) {
  InstallScripts({{"main", CompiledFile("@BREAK\n:restart\n!V1=1\n"), 0, 0}});
  ASSERT_TRUE(LoadScript(e(), "main", 0));
  ScriptStep(e(), 0);
  ASSERT_EQ(e().core.GameMode, GM_STOPPED);
  e().core.GameMode = GM_SCRIPT;
  EXPECT_EQ(GotoScript(e(), "main:restart", false), 0);
  RunToStop();
  EXPECT_EQ(V(1), 1);
}

TEST_F(RefusalTest, AJumpToAMissingLabelStartsTheScriptAtItsBeginning) {
  InstallScripts({{"target", CompiledFile("!V1=V1+1\n"), 0, 0}});
  EXPECT_EQ(GotoScript(e(), "target:nowhere", false), 0);
  EXPECT_EQ(running().name, "TARGET");
  EXPECT_EQ(running().offset, 0u);
  EXPECT_EQ(GotoScript(e(), "missing", true), 1);
  EXPECT_EQ(script().callDepth, 0) << "a failed call is not left on the stack";
  EXPECT_EQ(running().name, "TARGET");
}

TEST_F(RefusalTest, LabelsOfADamagedScriptThatPointPastTheCodeAreNotFound) {
  LoadSource(":fine\n");
  running().labelOffsets[0] = 60000;
  EXPECT_EQ(JumpToLabel(e(), "fine"), 1);
  EXPECT_EQ(running().offset, 0u);
}

}  // namespace
}  // namespace hotaru::test
