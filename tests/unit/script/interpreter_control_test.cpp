// Control flow through ScriptStep: blocks with IF, ELSE and LOOP, jumps to labels, calls
// and returns across scripts, the end of a script, and what ends a frame's script work.

#include "core/frame_loop.h"
#include "core/state_dump.h"
#include "interpreter/interpreter.h"
#include "platform/encoding.h"
#include "script/opcodes.h"
#include "script/script_messages.h"
#include "unit/script/script_fixture.h"

namespace hotaru::test {
namespace {

using ControlTest = ScriptTest;

TEST_F(ControlTest, IfAndElseBlocksRunOneBranch) {
  for (int v1 : {0, 1}) {
    e().vars.V.fill(0);
    e().vars.V[1] = static_cast<int16_t>(v1);
    e().core.GameMode = GM_SCRIPT;
    LoadSource(
        "@IF V1=1\n"
        "{\n"
        "!V2=1\n"
        "}\n"
        "@ELSE\n"
        "{\n"
        "!V3=1\n"
        "}\n"
        "!V4=1\n");
    RunToStop();
    EXPECT_EQ(V(2), v1) << "IF branch with V1 = " << v1;
    EXPECT_EQ(V(3), 1 - v1) << "ELSE branch with V1 = " << v1;
    EXPECT_EQ(V(4), 1);
    EXPECT_EQ(script().BlockDepth, 0);
  }
}

// IF governs the one record after it; an ELSE after a single record skips its block.
TEST_F(ControlTest, IfGovernsASingleRecordAndElseThenSkipsItsBlock) {
  for (int v1 : {0, 1}) {
    e().vars.V.fill(0);
    e().vars.V[1] = static_cast<int16_t>(v1);
    e().core.GameMode = GM_SCRIPT;
    LoadSource(
        "@IF V1=1 !V2=1\n"
        "!V5=1\n"
        "@ELSE\n"
        "{\n"
        "!V3=1\n"
        "}\n");
    RunToStop();
    EXPECT_EQ(V(2), v1);
    EXPECT_EQ(V(5), 1) << "only the one record is governed";
    EXPECT_EQ(V(3), 0) << "V1 = " << v1;
  }
}

TEST_F(ControlTest, LoopsRepeatWhileTheirConditionHolds) {
  LoadSource(
      "@LOOP V1<3\n"
      "{\n"
      "!V1=V1+1\n"
      "!V2=0\n"
      "@LOOP V2<4\n"
      "{\n"
      "!V2=V2+1\n"
      "!V3=V3+1\n"
      "}\n"
      "}\n");
  RunToStop();
  EXPECT_EQ(V(1), 3);
  EXPECT_EQ(V(3), 12);
  EXPECT_EQ(script().BlockDepth, 0);
  EXPECT_EQ(script().SkipNext, 2) << "the loop ended by skipping its block";
}

TEST_F(ControlTest, BreakLeavesTheChoiceBlockNotTheLoop) {
  LoadSource(
      "@LOOP\n"
      "{\n"
      "!V1=V1+1\n"
      "@SWITCH\n"
      "{\n"
      "<A\n"
      "@BREAK\n"
      "!V9=1\n"
      "<B\n"
      "!V8=1\n"
      "}\n"
      "!V2=V2+1\n"
      "@IF V1>=3 @GO done\n"
      "}\n"
      ":done\n"
      "!V3=1\n");
  RunToStop();
  EXPECT_EQ(V(1), 3);
  EXPECT_EQ(V(2), 3) << "after each BREAK the loop went on";
  EXPECT_EQ(V(9), 0);
  EXPECT_EQ(V(8), 0);
  EXPECT_EQ(V(3), 1);
  EXPECT_EQ(script().BlockDepth, 0) << "GO forgets the loop's block";
}

TEST_F(ControlTest, GoJumpsToALabelInAnyLetterCase) {
  LoadSource(
      "@GO later\n"
      "!V1=1\n"
      ":Later\n"
      "@GO nowhere\n"  // not a label: the next record runs
      "!V2=1\n");
  RunToStop();
  EXPECT_EQ(V(1), 0);
  EXPECT_EQ(V(2), 1);
}

TEST_F(ControlTest, RunningOffTheEndStopsTheGame) {
  const CompiledScript withEnd = LoadSource("!V1=1\n");
  RunToStop();
  EXPECT_EQ(e().core.GameMode, GM_STOPPED) << "END with no call to return from";
  EXPECT_EQ(running().offset, RecordOfLine(withEnd.code, 1)) << "the END the compiler added";

  // Every compiled script ends with an END; one without is assembled.
  ScriptAssembler withoutEnd;
  withoutEnd.Record(Params({{OP_CALC}, ExpressionTokens("V2=1")}));
  e().core.GameMode = GM_SCRIPT;
  Load(withoutEnd);
  RunToStop();
  EXPECT_EQ(V(2), 1);
  EXPECT_EQ(e().core.GameMode, GM_STOPPED) << "the byte that ends the code is no record";
  EXPECT_EQ(running().offset, withoutEnd.Here());
}

TEST_F(ControlTest, CallAndEndAcrossScriptsKeepTheBlockDepth) {
  const std::string main =
      "!V1=1\n"
      "@IF V1=1\n"
      "{\n"
      "@CALL sub:entry\n"
      "!V4=V3+1\n"
      "}\n";
  const CompiledScript sub = CompiledSource(
      "!V9=1\n"
      ":Entry\n"
      "!V3=V1+1\n"
      "@IF 1=1\n"
      "{\n"
      "@GO back\n"
      "}\n"
      ":back\n");
  const uint32_t back = sub.labelOffsets[1];
  InstallScripts({{"main", CompiledFile(main), 0, 100}, {"sub", WriteCompiledFile(sub), 0, 200}});
  ASSERT_TRUE(LoadScript(e(), "main", 0));

  while (running().name != "SUB" && e().core.GameMode == GM_SCRIPT) ScriptStep(e(), 0);
  EXPECT_EQ(script().callDepth, 1);
  EXPECT_EQ(script().BlockDepth, 1) << "a call keeps the caller's blocks";
  EXPECT_EQ(script().ReadMarkBase, 200);
  EXPECT_EQ(script().CallStack[0].script, "MAIN");

  while (running().offset != back && e().core.GameMode == GM_SCRIPT) ScriptStep(e(), 0);
  EXPECT_EQ(script().BlockDepth, 1) << "GO goes back to the depth the call began at";
  while (running().name == "SUB" && e().core.GameMode == GM_SCRIPT) ScriptStep(e(), 0);
  EXPECT_EQ(script().callDepth, 0);
  EXPECT_EQ(script().BlockDepth, 1);
  EXPECT_EQ(script().ReadMarkBase, 100);
  RunToStop();
  EXPECT_EQ(V(9), 0) << "the call began at its label";
  EXPECT_EQ(V(3), 2);
  EXPECT_EQ(V(4), 3);
  EXPECT_EQ(script().BlockDepth, 0);
  EXPECT_EQ(e().core.GameMode, GM_STOPPED);
}

// A call keeps the caller's blocks open: ten blocks and a choice block deeper still run as
// in one script. The bound lies past what compiled scripts reach and names the line.
TEST_F(ControlTest, BlocksAddUpAlongACallChain) {
  const char *outer = "{\n{\n{\n{\n{\n@CALL inner\n!V2=V1+1\n}\n}\n}\n}\n}\n";
  const char *inner = "{\n{\n{\n{\n{\n@SWITCH\n{\n<A\n!V1=1\n@BREAK\n}\n}\n}\n}\n}\n}\n@RETURN\n";
  InstallScripts({{"outer", CompiledFile(outer), 0, 0}, {"inner", CompiledFile(inner), 0, 0}});
  ASSERT_TRUE(LoadScript(e(), "outer", 0));
  const std::string trace = Traced([&] { RunToStop(); });
  EXPECT_EQ(V(1), 1) << trace;
  EXPECT_EQ(V(2), 2) << "the caller goes on after the call";
  EXPECT_EQ(script().BlockDepth, 0);

  ScriptAssembler deepest;
  for (int i = 0; i <= kMaxBlockDepth; ++i) deepest.Open();
  e().core.GameMode = GM_SCRIPT;
  Load(deepest, "DEEP");
  const std::string refused = Traced([&] { RunToStop(); });
  EXPECT_EQ(script().BlockDepth, kMaxBlockDepth);
  EXPECT_NE(refused.find("DEEP:" + std::to_string(kMaxBlockDepth + 1) + ": " +
                         SjisToUtf8(script_message::kBlocksTooDeep)),
            std::string::npos)
      << refused;
}

TEST_F(ControlTest, JumpsBetweenScripts) {
  const char *target =
      "!V7=1\n"
      ":half\n"
      "!V8=1\n";
  // JMP resets the scene and forgets calls and blocks; a missing script goes on after it.
  const char *start =
      "@JMP missing\n"
      "!V1=1\n"
      "@CHAIN target:HALF\n"
      "!V2=1\n";
  InstallScripts({{"start", CompiledFile(start), 0, 0}, {"target", CompiledFile(target), 0, 0}});
  ASSERT_TRUE(LoadScript(e(), "start", 0));
  script().callDepth = 2;
  script().BlockDepth = 3;
  const int dropped = e().platform.graphs.MakeEmpty(1, 1);
  ScriptStep(e(), 0);
  EXPECT_EQ(e().platform.graphs.Get(dropped), nullptr) << "JMP resets the scene's graphs";
  const int kept = e().platform.graphs.MakeEmpty(1, 1);
  RunToStop();
  EXPECT_EQ(V(1), 1);
  EXPECT_EQ(V(2), 0);
  EXPECT_EQ(V(7), 0) << "CHAIN began at the label";
  EXPECT_EQ(V(8), 1);
  EXPECT_NE(e().platform.graphs.Get(kept), nullptr) << "CHAIN does not";
  EXPECT_EQ(running().name, "TARGET");
}

TEST_F(ControlTest, AReplayedSceneReturnsToTheViewer) {
  LoadSource("@CHAIN elsewhere\n");
  e().vars.S[S_GAME_RUNNING] = 2;
  EXPECT_EQ(ScriptStep(e(), 0), 1);
  EXPECT_EQ(e().vars.S[S_GAME_RUNNING], 0) << "CHAIN ended the replay instead of leaving";
  EXPECT_NE(running().name, "ELSEWHERE");
}

TEST_F(ControlTest, ACallBeyondTenLevelsIsRefused) {
  InstallScripts(
      {{"main", CompiledFile("@CALL sub\n!V1=1\n"), 0, 0}, {"sub", CompiledFile(""), 0, 0}});
  ASSERT_TRUE(LoadScript(e(), "main", 0));
  script().callDepth = kCallStackDepth;
  script().CallStack[9].script = "OUTER";
  EXPECT_EQ(ScriptStep(e(), 0), 0);
  EXPECT_EQ(running().name, "MAIN");
  EXPECT_EQ(script().callDepth, kCallStackDepth);
  EXPECT_EQ(script().CallStack[9].script, "OUTER");
  ScriptStep(e(), 0);
  EXPECT_EQ(V(1), 1) << "the command after the CALL runs";
}

TEST_F(ControlTest, SingleSteppingEndsTheFrameAfterEveryCommand) {
  LoadSource(
      "!V1=1\n"
      "!V2=1\n"
      ":x\n");
  EXPECT_EQ(ScriptStep(e(), 0), 0);
  e().vars.S[S_SINGLE_STEP] = 1;
  EXPECT_EQ(ScriptStep(e(), 0), 1) << "even an assignment";
  EXPECT_EQ(ScriptStep(e(), 0), 1) << "even a label";
  EXPECT_EQ(V(2), 1);
}

TEST_F(ControlTest, RemarksRunInTheFrameOfTheCommandAfterThem) {
  std::string source;
  for (int i = 0; i < 5; ++i) source += "; a remark\n";
  LoadSource(source + "!V1=1\n@GAME\n!V2=1\n");
  game.StartLibrary();
  game.Frame();
  EXPECT_EQ(V(1), 1);
  EXPECT_EQ(V(2), 0);
  game.Frame();
  game.Frame();
  EXPECT_EQ(V(2), 1);
}

// The records that wait or hand the frame to something else end the frame's script work.
TEST_F(ControlTest, WhatEndsTheFramesScriptWork) {
  struct Case {
    const char *what;
    const char *source;
    std::function<void(Engine &)> before;
    int answer;
    std::function<bool(Engine &)> after;
  };
  auto nothing = [](Engine &) {};
  const Case cases[] = {
      {"an assignment", "!V1=5", nothing, 0, [](Engine &x) { return x.vars.V[1] == 5; }},
      {"a page wait", "\\", nothing, 1,
       [](Engine &x) { return x.core.WaitState == WS_CLICK_TEXT; }},
      {"a click wait", "=", nothing, 1, [](Engine &x) { return x.core.WaitState == WS_CLICK; }},
      {"CLICK", "@CLICK", nothing, 1, [](Engine &x) { return x.core.WaitState == WS_CLICK; }},
      {"SLEEP", "@SLEEP 500", nothing, 1, [](Engine &x) { return x.core.WaitTimerMs == 500; }},
      {"SLEEP while skipping", "@SLEEP 500", [](Engine &x) { x.core.SkipMode = true; }, 1,
       [](Engine &x) { return x.core.WaitTimerMs == 0; }},
      {"SLEEP with quick effects", "@SLEEP 500", [](Engine &x) { x.vars.G[PS_QUICK_EFFECTS] = 1; },
       1, [](Engine &x) { return x.core.WaitTimerMs == 0; }},
      {"UNTIL with nothing playing", "@UNTIL", nothing, 1,
       [](Engine &x) { return x.core.WaitState == WS_RUN; }},
      {"UNTIL while skipping", "@UNTIL CV", [](Engine &x) { x.core.SkipMode = true; }, 0,
       [](Engine &) { return true; }},
      {"STOP", "@STOP", [](Engine &x) { x.core.SkipMode = true; }, 1,
       [](Engine &x) { return !x.core.SkipMode; }},
      {"VSYNC", "@VSYNC", [](Engine &x) { x.core.RepeatStep = 1; }, 1,
       [](Engine &x) { return x.core.RepeatStep == 0; }},
      {"GAME", "@GAME", nothing, 1, [](Engine &) { return true; }},
      {"MAINTENANCE", "@MAINTENANCE 3", nothing, 1, [](Engine &) { return true; }},
      {"a remark", "; x", nothing, 1, [](Engine &x) { return x.core.RepeatStep == 1; }},
      {"a label", ":L", nothing, 0, [](Engine &) { return true; }},
      {"a blank line", "\n", nothing, 0, [](Engine &) { return true; }},
      {"a line that did not compile", "@XYZ", nothing, 0, [](Engine &) { return true; }},
      {"WATCH", "@WATCH ON,V7", nothing, 0, [](Engine &) { return true; }},
      {"TW_SET", "@TW_SET 1", nothing, 0,
       [](Engine &x) { return x.vars.S[S_WINDOW_SETTING] == 1; }},
      {"SAVECTRL", "@SAVECTRL 2", nothing, 0,
       [](Engine &x) { return x.vars.S[S_SAVE_CONTROL] == 2; }},
      {"TITLE", "@TITLE Chapter 1", nothing, 0,
       [](Engine &x) { return x.script.message.sceneTitle == "CHAPTER1"; }},
      {"SAVE_THMB", "@SAVE_THMB THM", nothing, 0,
       [](Engine &x) { return x.script.message.thumbnail == "THM"; }},
      {"SAVE_THMB without a name", "@SAVE_THMB",
       [](Engine &x) { x.script.message.thumbnail = "OLD"; }, 0,
       [](Engine &x) { return x.script.message.thumbnail.empty(); }},
      {"GAMEINIT", "@GAMEINIT", [](Engine &x) { x.vars.V[3] = 9; }, 0,
       [](Engine &x) { return x.vars.V[3] == 0; }},
      {"GAMECLR", "@GAMECLR", nothing, 1, [](Engine &x) { return x.vars.E.test(999); }},
      {"MEMCLR", "@MEMCLR", nothing, 0, [](Engine &) { return true; }},
      {"OBJ", "@OBJ V1,120,D5,255",
       [](Engine &x) {
         x.vars.V[1] = 3;
         x.vars.D[5] = -40;
       },
       0,
       [](Engine &x) {
         return x.vars.S[200 + 8 * 3 + 1] == 120 && x.vars.S[200 + 8 * 3 + 2] == -40 &&
                x.vars.S[200 + 8 * 3 + 3] == 255;
       }},
      {"OBJ of an object that does not exist", "@OBJ 32,7", nothing, 0,
       [](Engine &x) { return x.vars.S[200 + 8 * 32 + 1] == 0; }},
  };
  for (const Case &c : cases) {
    HeadlessEngine fresh;
    Engine &x = fresh.e();
    x.core.GameMode = GM_SCRIPT;
    // Compiled as it is: the line that does not compile has its report.
    CompiledScript script = CompileSource(c.source, {}, CompileModes{}).script;
    ASSERT_TRUE(LoadCompiledScript(x, WriteCompiledFile(script), 0, 0, "CASE")) << c.what;
    c.before(x);
    EXPECT_EQ(ScriptStep(x, 0), c.answer) << c.what;
    EXPECT_TRUE(c.after(x)) << c.what;
    EXPECT_EQ(x.core.GameMode, GM_SCRIPT) << c.what;
    EXPECT_GT(x.script.contexts[0].offset, 0u) << c.what;
  }
}

// No command has opcode 200; its record, which the compiler never writes, is stepped over.
TEST_F(ControlTest, ARecordOfAnOpcodeNoCommandHasIsSteppedOver) {
  ScriptAssembler a;
  a.Command(200, {1, 2, 3});
  a.Record(Params({{OP_CALC}, ExpressionTokens("V1=1")}));
  Load(a);
  EXPECT_EQ(ScriptStep(e(), 0), 0);
  EXPECT_EQ(running().offset, 7u);
  ScriptStep(e(), 0);
  EXPECT_EQ(V(1), 1);
}

// S12 says which screen effects hold the script back; text still appearing always does.
TEST_F(ControlTest, ScreenEffectsHoldTheScriptBackAsS12Says) {
  struct Case {
    int s12, effect;
    bool held;
  };
  const Case cases[] = {{0, 0, false}, {0, 1, true},  {0, 3, true},  {1, 0, true},
                        {1, 2, true},  {1, 3, false}, {2, 0, false}, {2, 2, false}};
  for (const Case &c : cases) {
    LoadSource("!V1=V1+1\n");
    e().vars.V[1] = 0;
    e().vars.S[S_EFFECT_HOLD] = c.s12;
    e().core.EffectState = c.effect;
    EXPECT_EQ(ScriptStep(e(), 0), c.held ? 1 : 0) << "S12 " << c.s12 << ", effect " << c.effect;
    EXPECT_EQ(V(1), c.held ? 0 : 1) << "S12 " << c.s12 << ", effect " << c.effect;
  }
}

TEST_F(ControlTest, JumpToLabelAndSeekLine) {
  const CompiledScript script = LoadSource(
      "!V1=1\n"
      ":Middle\n"
      "text\n"  // its page wait goes before line 3's record, with line 3's index
      "!V2=1\n");
  const uint32_t afterLabel = RecordOfLine(script.code, 2);
  const uint32_t fourth = RecordOfLine(script.code, 3);
  ASSERT_EQ(script.code[fourth + 3], OP_PAGE_WAIT);
  EXPECT_EQ(JumpToLabel(e(), "MIDDLE"), 0);
  EXPECT_EQ(running().offset, afterLabel) << "the record after the label";
  running().offset = 0;
  EXPECT_EQ(JumpToLabel(e(), "nowhere"), 1);
  EXPECT_EQ(running().offset, 0u);

  ASSERT_TRUE(SeekLine(e(), 3));
  EXPECT_EQ(running().offset, fourth);
  ASSERT_TRUE(SeekLine(e(), 0));
  EXPECT_EQ(running().offset, 0u);
  EXPECT_FALSE(SeekLine(e(), 50));
  EXPECT_EQ(running().offset, 0u);
}

TEST_F(ControlTest, TheStateDumpShowsWhereTheScriptIs) {
  LoadSource("hello\n", "SCENE");
  ScriptStep(e(), 0);
  std::string dump = DumpState(e());
  EXPECT_NE(dump.find("\"script\": {\"name\": \"SCENE\", \"offset\": 6, \"line\": 0, "
                      "\"callDepth\": 0, \"blockDepth\": 0}"),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find("\"message\": {\"lines\": [\"hello\"]"), std::string::npos) << dump;
}

}  // namespace
}  // namespace hotaru::test
