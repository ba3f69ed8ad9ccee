// Control flow through ScriptStep: blocks with IF, ELSE and LOOP, jumps to labels, calls
// and returns across scripts, the end of a script, and what ends a frame's script work.

#include "core/frame_loop.h"
#include "core/state_dump.h"
#include "interpreter/interpreter.h"
#include "script/expression_tokens.h"
#include "script/opcodes.h"
#include "unit/script/script_fixture.h"

namespace hotaru::test {
namespace {

std::vector<uint8_t> CalcBody(std::string_view assignment) {
  std::vector<uint8_t> body{OP_CALC};
  std::vector<uint8_t> e = Expr(assignment);
  body.insert(body.end(), e.begin(), e.end());
  return body;
}

using ControlTest = ScriptTest;

TEST_F(ControlTest, IfAndElseBlocksRunOneBranch) {
  for (int v1 : {0, 1}) {
    ScriptAssembler a;
    a.If("V1=1");
    a.Open();
    a.Calc("V2=1");
    a.Close();
    a.Else();
    a.Open();
    a.Calc("V3=1");
    a.Close();
    a.Calc("V4=1");
    a.End();
    e().vars.V.fill(0);
    e().vars.V[1] = static_cast<int16_t>(v1);
    e().core.GameMode = GM_SCRIPT;
    Load(a);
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
    ScriptAssembler a;
    a.If("V1=1");
    a.SameLine(CalcBody("V2=1"));
    a.Calc("V5=1");
    a.Else();
    a.Open();
    a.Calc("V3=1");
    a.Close();
    a.End();
    e().vars.V.fill(0);
    e().vars.V[1] = static_cast<int16_t>(v1);
    e().core.GameMode = GM_SCRIPT;
    Load(a);
    RunToStop();
    EXPECT_EQ(V(2), v1);
    EXPECT_EQ(V(5), 1) << "only the one record is governed";
    EXPECT_EQ(V(3), 0) << "V1 = " << v1;
  }
}

TEST_F(ControlTest, LoopsRepeatWhileTheirConditionHolds) {
  ScriptAssembler a;
  a.Loop("V1<3");
  a.Open();
  a.Calc("V1=V1+1");
  a.Calc("V2=0");
  a.Loop("V2<4");
  a.Open();
  a.Calc("V2=V2+1");
  a.Calc("V3=V3+1");
  a.Close();
  a.Close();
  a.End();
  Load(a);
  RunToStop();
  EXPECT_EQ(V(1), 3);
  EXPECT_EQ(V(3), 12);
  EXPECT_EQ(script().BlockDepth, 0);
  EXPECT_EQ(script().SkipNext, 2) << "the loop ended by skipping its block";
}

TEST_F(ControlTest, BreakLeavesTheChoiceBlockNotTheLoop) {
  ScriptAssembler a;
  a.Loop();
  a.Open();
  a.Calc("V1=V1+1");
  a.Choice(OP_SWITCH, 2);
  a.Open();
  a.Option("A");
  a.Command(OP_BREAK);
  a.Calc("V9=1");
  a.Option("B");
  a.Calc("V8=1");
  a.Close();
  a.Calc("V2=V2+1");
  a.If("V1>=3");
  a.SameLine(Params({{OP_GO}, U16(a.Text("done"))}));
  a.Close();
  a.Label("done");
  a.Calc("V3=1");
  a.End();
  Load(a);
  RunToStop();
  EXPECT_EQ(V(1), 3);
  EXPECT_EQ(V(2), 3) << "after each BREAK the loop went on";
  EXPECT_EQ(V(9), 0);
  EXPECT_EQ(V(8), 0);
  EXPECT_EQ(V(3), 1);
  EXPECT_EQ(script().BlockDepth, 0) << "GO forgets the loop's block";
}

TEST_F(ControlTest, GoJumpsToALabelInAnyLetterCase) {
  ScriptAssembler a;
  a.Goto(OP_GO, "later");
  a.Calc("V1=1");
  a.Label("LATER");
  a.Goto(OP_GO, "nowhere");  // not a label: the next record runs
  a.Calc("V2=1");
  a.End();
  Load(a);
  RunToStop();
  EXPECT_EQ(V(1), 0);
  EXPECT_EQ(V(2), 1);
}

TEST_F(ControlTest, RunningOffTheEndStopsTheGame) {
  ScriptAssembler withEnd;
  withEnd.Calc("V1=1");
  uint32_t end = withEnd.End();
  Load(withEnd);
  RunToStop();
  EXPECT_EQ(e().core.GameMode, GM_STOPPED) << "END with no call to return from";
  EXPECT_EQ(running().offset, end);

  ScriptAssembler withoutEnd;
  withoutEnd.Calc("V2=1");
  e().core.GameMode = GM_SCRIPT;
  Load(withoutEnd);
  RunToStop();
  EXPECT_EQ(V(2), 1);
  EXPECT_EQ(e().core.GameMode, GM_STOPPED) << "the byte that ends the code is no record";
  EXPECT_EQ(running().offset, withoutEnd.Here());
}

TEST_F(ControlTest, CallAndEndAcrossScriptsKeepTheBlockDepth) {
  ScriptAssembler main;
  main.Calc("V1=1");
  main.If("V1=1");
  main.Open();
  main.Goto(OP_CALL, "sub:entry");
  main.Calc("V4=V3+1");
  main.Close();
  main.End();
  ScriptAssembler sub;
  sub.Calc("V9=1");
  sub.Label("Entry");
  sub.Calc("V3=V1+1");
  sub.If("1=1");
  sub.Open();
  sub.Goto(OP_GO, "back");
  sub.Close();
  const uint32_t back = sub.Label("back") + 5;
  sub.End();
  InstallScripts({{"main", main.Build(), 0, 100}, {"sub", sub.Build(), 0, 200}});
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

TEST_F(ControlTest, JumpsBetweenScripts) {
  ScriptAssembler target;
  target.Calc("V7=1");
  target.Label("half");
  target.Calc("V8=1");
  target.End();

  // JMP resets the scene and forgets calls and blocks; a missing script goes on after it.
  ScriptAssembler a;
  a.Command(OP_JMP, Params({U8(0), U16(a.Text("missing"))}));
  a.Calc("V1=1");
  a.Command(OP_JMP, Params({U8(1), U16(a.Text("target:HALF"))}));
  a.Calc("V2=1");
  InstallScripts({{"start", a.Build(), 0, 0}, {"target", target.Build(), 0, 0}});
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
  ScriptAssembler a;
  a.Command(OP_JMP, Params({U8(1), U16(a.Text("elsewhere"))}));
  a.End();
  Load(a);
  e().vars.S[S_GAME_RUNNING] = 2;
  EXPECT_EQ(ScriptStep(e(), 0), 1);
  EXPECT_EQ(Pending("EndRecollection"), 1);
  script().callDepth = 1;
  EXPECT_EQ(ScriptStep(e(), 0), 1);
  EXPECT_EQ(Pending("EndRecollection"), 2) << "the END of the called scene";
  EXPECT_EQ(script().callDepth, 1);
}

TEST_F(ControlTest, ACallBeyondTenLevelsIsRefused) {
  ScriptAssembler sub;
  sub.End();
  ScriptAssembler a;
  a.Goto(OP_CALL, "sub");
  a.Calc("V1=1");
  a.End();
  InstallScripts({{"main", a.Build(), 0, 0}, {"sub", sub.Build(), 0, 0}});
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
  ScriptAssembler a;
  a.Calc("V1=1");
  a.Calc("V2=1");
  a.Label("x");
  a.End();
  Load(a);
  EXPECT_EQ(ScriptStep(e(), 0), 0);
  e().vars.S[S_SINGLE_STEP] = 1;
  EXPECT_EQ(ScriptStep(e(), 0), 1) << "even an assignment";
  EXPECT_EQ(ScriptStep(e(), 0), 1) << "even a label";
  EXPECT_EQ(V(2), 1);
}

TEST_F(ControlTest, RemarksRunInTheFrameOfTheCommandAfterThem) {
  ScriptAssembler a;
  for (int i = 0; i < 5; ++i) a.Remark("; a remark");
  a.Calc("V1=1");
  a.Command(OP_GAME);
  a.Calc("V2=1");
  a.End();
  Load(a);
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
    std::function<void(ScriptAssembler &)> record;
    std::function<void(Engine &)> before;
    int answer;
    std::function<bool(Engine &)> after;
  };
  auto nothing = [](Engine &) {};
  const Case cases[] = {
      {"an assignment", [](ScriptAssembler &a) { a.Calc("V1=5"); }, nothing, 0,
       [](Engine &x) { return x.vars.V[1] == 5; }},
      {"a page wait", [](ScriptAssembler &a) { a.Record({OP_PAGE_WAIT}); }, nothing, 1,
       [](Engine &x) { return x.core.WaitState == WS_CLICK_TEXT; }},
      {"a click wait", [](ScriptAssembler &a) { a.Record({OP_CLICK_WAIT}); }, nothing, 1,
       [](Engine &x) { return x.core.WaitState == WS_CLICK; }},
      {"CLICK", [](ScriptAssembler &a) { a.Command(OP_CLICK); }, nothing, 1,
       [](Engine &x) { return x.core.WaitState == WS_CLICK; }},
      {"SLEEP", [](ScriptAssembler &a) { a.Command(OP_SLEEP, S16(500)); }, nothing, 1,
       [](Engine &x) { return x.core.WaitTimerMs == 500; }},
      {"SLEEP while skipping", [](ScriptAssembler &a) { a.Command(OP_SLEEP, S16(500)); },
       [](Engine &x) { x.core.SkipMode = true; }, 1,
       [](Engine &x) { return x.core.WaitTimerMs == 0; }},
      {"SLEEP with quick effects", [](ScriptAssembler &a) { a.Command(OP_SLEEP, S16(500)); },
       [](Engine &x) { x.vars.G[PS_QUICK_EFFECTS] = 1; }, 1,
       [](Engine &x) { return x.core.WaitTimerMs == 0; }},
      {"UNTIL with nothing playing", [](ScriptAssembler &a) { a.Command(OP_UNTIL, U8(0)); },
       nothing, 1, [](Engine &x) { return x.core.WaitState == WS_RUN; }},
      {"UNTIL while skipping", [](ScriptAssembler &a) { a.Command(OP_UNTIL, U8(1)); },
       [](Engine &x) { x.core.SkipMode = true; }, 0, [](Engine &) { return true; }},
      {"STOP", [](ScriptAssembler &a) { a.Command(OP_STOP); },
       [](Engine &x) { x.core.SkipMode = true; }, 1, [](Engine &x) { return !x.core.SkipMode; }},
      {"VSYNC", [](ScriptAssembler &a) { a.Command(OP_VSYNC); },
       [](Engine &x) { x.core.RepeatStep = 1; }, 1,
       [](Engine &x) { return x.core.RepeatStep == 0; }},
      {"GAME", [](ScriptAssembler &a) { a.Command(OP_GAME); }, nothing, 1,
       [](Engine &) { return true; }},
      {"MAINTENANCE", [](ScriptAssembler &a) { a.Command(OP_MAINTENANCE, U8(3)); }, nothing, 1,
       [](Engine &) { return true; }},
      {"a remark", [](ScriptAssembler &a) { a.Remark("; x"); }, nothing, 1,
       [](Engine &x) { return x.core.RepeatStep == 1; }},
      {"a label", [](ScriptAssembler &a) { a.Label("L"); }, nothing, 0,
       [](Engine &) { return true; }},
      {"a blank line", [](ScriptAssembler &a) { a.Record({OP_BLANK}); }, nothing, 0,
       [](Engine &) { return true; }},
      {"a line that did not compile",
       [](ScriptAssembler &a) { a.Command(OP_BAD_COMMAND, U16(a.Text("@XYZ"))); }, nothing, 0,
       [](Engine &) { return true; }},
      {"WATCH",
       [](ScriptAssembler &a) {
         a.Command(OP_WATCH, Params({U8(255), U16(7)}));
       },
       nothing, 0, [](Engine &) { return true; }},
      {"an opcode no command has",
       [](ScriptAssembler &a) {
         a.Command(200, {1, 2, 3});
       },
       nothing, 0, [](Engine &) { return true; }},
      {"TW_SET", [](ScriptAssembler &a) { a.Command(OP_TW_SET, U8(1)); }, nothing, 0,
       [](Engine &x) { return x.vars.S[S_WINDOW_SETTING] == 1; }},
      {"SAVECTRL", [](ScriptAssembler &a) { a.Command(OP_SAVECTRL, U8(2)); }, nothing, 0,
       [](Engine &x) { return x.vars.S[S_SAVE_CONTROL] == 2; }},
      {"TITLE", [](ScriptAssembler &a) { a.Command(OP_TITLE, U16(a.Text("Chapter 1"))); }, nothing,
       0, [](Engine &x) { return x.script.message.sceneTitle == "Chapter 1"; }},
      {"SAVE_THMB", [](ScriptAssembler &a) { a.Command(OP_SAVE_THMB, U16(a.Text("THM"))); },
       nothing, 0, [](Engine &x) { return x.script.message.thumbnail == "THM"; }},
      {"SAVE_THMB without a name", [](ScriptAssembler &a) { a.Command(OP_SAVE_THMB, U16(0xFFFF)); },
       [](Engine &x) { x.script.message.thumbnail = "OLD"; }, 0,
       [](Engine &x) { return x.script.message.thumbnail.empty(); }},
      {"GAMEINIT", [](ScriptAssembler &a) { a.Command(OP_GAMEINIT); },
       [](Engine &x) { x.vars.V[3] = 9; }, 0, [](Engine &x) { return x.vars.V[3] == 0; }},
      {"GAMECLR", [](ScriptAssembler &a) { a.Command(OP_GAMECLR); }, nothing, 1,
       [](Engine &x) { return x.vars.E.test(999); }},
      {"MEMCLR", [](ScriptAssembler &a) { a.Command(OP_MEMCLR); }, nothing, 0,
       [](Engine &) { return true; }},
      {"OBJ",
       [](ScriptAssembler &a) {
         a.Command(OP_OBJ, Params({U8(4), U16(VarCode("V1")), U16(VarCode("120")),
                                   U16(VarCode("D5")), U16(VarCode("255"))}));
       },
       [](Engine &x) {
         x.vars.V[1] = 3;
         x.vars.D[5] = -40;
       },
       0,
       [](Engine &x) {
         return x.vars.S[200 + 8 * 3 + 1] == 120 && x.vars.S[200 + 8 * 3 + 2] == -40 &&
                x.vars.S[200 + 8 * 3 + 3] == 255;
       }},
      {"OBJ of an object that does not exist",
       [](ScriptAssembler &a) {
         a.Command(OP_OBJ, Params({U8(2), U16(VarCode("32")), U16(VarCode("7"))}));
       },
       nothing, 0, [](Engine &x) { return x.vars.S[200 + 8 * 32 + 1] == 0; }},
  };
  for (const Case &c : cases) {
    HeadlessEngine fresh;
    Engine &x = fresh.e();
    x.core.GameMode = GM_SCRIPT;
    ScriptAssembler a;
    c.record(a);
    a.End();
    std::vector<uint8_t> bytes = a.Build();
    ASSERT_TRUE(LoadCompiledScript(x, bytes, 0, 0, "CASE")) << c.what;
    c.before(x);
    EXPECT_EQ(ScriptStep(x, 0), c.answer) << c.what;
    EXPECT_TRUE(c.after(x)) << c.what;
    EXPECT_EQ(x.core.GameMode, GM_SCRIPT) << c.what;
    EXPECT_GT(x.script.contexts[0].offset, 0u) << c.what;
  }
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
    ScriptAssembler a;
    a.Calc("V1=V1+1");
    a.End();
    Load(a);
    e().vars.V[1] = 0;
    e().vars.S[S_EFFECT_HOLD] = c.s12;
    e().core.EffectState = c.effect;
    EXPECT_EQ(ScriptStep(e(), 0), c.held ? 1 : 0) << "S12 " << c.s12 << ", effect " << c.effect;
    EXPECT_EQ(V(1), c.held ? 0 : 1) << "S12 " << c.s12 << ", effect " << c.effect;
  }
}

TEST_F(ControlTest, JumpToLabelAndSeekLine) {
  ScriptAssembler a;
  a.Calc("V1=1");                            // line 0
  const uint32_t label = a.Label("Middle");  // line 1
  a.Message("text");                         // line 2 (and its page wait)
  uint32_t fourth = a.Calc("V2=1");          // line 3
  a.End();
  Load(a);
  EXPECT_EQ(JumpToLabel(e(), "MIDDLE"), 0);
  EXPECT_EQ(running().offset, label + 5) << "the record after the label";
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
  ScriptAssembler a;
  a.Message("hello");
  a.End();
  Load(a, "SCENE");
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
