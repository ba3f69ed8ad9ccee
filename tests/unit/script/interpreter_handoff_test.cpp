// Commands handed to the other subsystems: each is decoded from its record and passed on
// with its values (the trace shows what was asked), and ends the frame's script work or not.

#include "graphics/scene.h"
#include "interpreter/interpreter.h"
#include "platform/headless/headless_backend.h"
#include "script/opcodes.h"
#include "unit/script/script_fixture.h"

namespace hotaru::test {
namespace {

using HandOffTest = ScriptTest;

struct HandOff {
  const char *what;
  uint8_t opcode;
  std::function<std::vector<uint8_t>(ScriptAssembler &)> params;
  std::vector<std::string> asked;  // traced hand-offs, in order
  int answer;                      // of ScriptStep
};

std::vector<uint8_t> Text(ScriptAssembler &a, std::string_view text) {
  return U16(a.Text(text));
}

TEST_F(HandOffTest, EachCommandPassesItsDecodedValues) {
  using A = ScriptAssembler;
  const HandOff cases[] = {
      {"BG",
       OP_BG,
       [](A &a) {
         return Params({U8(1), Text(a, "BG01")});
       },
       {},
       1},
      {"SPR",
       OP_SPR,
       [](A &a) {
         return Params({U8(2), U8(1), Text(a, "CH_A")});
       },
       {},
       0},
      {"ANIM",
       OP_ANIM,
       [](A &a) { return Text(a, "#OPENING"); },
       {"StopVoice", "StopSe", "PlayMovie(\"OPENING\")"},
       1},
      {"WIN_OPEN", OP_WIN_OPEN, [](A &) { return S16(300); }, {}, 1},
      {"WIN_CLOSE", OP_WIN_CLOSE, [](A &) { return S16(0); }, {}, 1},
      {"CHG_TW",
       OP_CHG_TW,
       [](A &a) {
         std::vector<uint8_t> p = Text(a, "TW2");
         for (int i = 1; i <= 10; ++i) p = Params({p, S16(i * 10)});
         return p;
       },
       {},
       0},
      {"TW_MODE", OP_TW_MODE, [](A &) { return U8(1); }, {}, 0},
      {"CLS", OP_CLS, [](A &) { return std::vector<uint8_t>{}; }, {}, 1},
      {"CV", OP_CV, [](A &a) { return Text(a, "V0001"); }, {"PlayVoice(\"V0001\")"}, 0},
      {"SE", OP_SE, [](A &a) { return Text(a, "DOOR"); }, {"PlaySe(\"DOOR\")"}, 0},
      {"SELOOP",
       OP_SELOOP,
       [](A &a) {
         return Params({Text(a, "RAIN"), U8(2)});
       },
       {"StartLoopSe(\"RAIN\", 2)"},
       0},
      {"SELOOP 0",
       OP_SELOOP,
       [](A &a) {
         return Params({Text(a, "0"), U8(2)});
       },
       {"StartLoopSe(\"\", 2)"},
       0},
      {"SEOFF", OP_SEOFF, [](A &) { return U8(0); }, {"StopLoopSe(0)", "FadeStopSe"}, 0},
      {"MUSIC", OP_MUSIC, [](A &) { return S16(5); }, {"PlayBgm(5)"}, 0},
      {"MUSIC fading out", OP_MUSIC, [](A &) { return S16(-30); }, {"FadeOutBgm(30)"}, 0},
      {"MULTI", OP_MULTI, [](A &a) { return Text(a, "STEP"); }, {"PlayMultiSe(\"STEP\")"}, 0},
      {"LPSEFO",
       OP_LPSEFO,
       [](A &) {
         return Params({S16(1000), U8(3)});
       },
       {"FadeOutLoopSe(3, 1000)"},
       0},
      {"LPSEFI",
       OP_LPSEFI,
       [](A &a) {
         return Params({Text(a, "WIND"), S16(500), U8(1)});
       },
       {"FadeInLoopSe(\"WIND\", 500, 1)"},
       0},
      {"LPSEXF",
       OP_LPSEXF,
       [](A &a) {
         return Params({Text(a, "SEA"), S16(700)});
       },
       {"CrossFadeLoopSe(\"SEA\", 700)"},
       0},
      {"LOAD", OP_LOAD, [](A &) { return U8(3); }, {"ReadSave(3)"}, 1},
      {"LOAD screen", OP_LOAD, [](A &) { return U8(0); }, {"OpenLoadScreen"}, 1},
      {"EXITGAME",
       OP_EXITGAME,
       [](A &) { return std::vector<uint8_t>{}; },
       {"WriteSave(0)", "OpenConfirmPanel 2"},
       1},
      {"SETNAME",
       OP_SETNAME,
       [](A &a) {
         return Params({Text(a, "Your name?"), U8(1)});
       },
       {"OpenNameEntry(\"Your name?\", 1)"},
       1},
      {"CONFIG", OP_CONFIG, [](A &) { return std::vector<uint8_t>{}; }, {"OpenConfigScreen"}, 1},
      {"VIEWER", OP_VIEWER, [](A &) { return U8(2); }, {"OpenViewer(2)"}, 1},
      {"GRA_ENTRY",
       OP_GRA_ENTRY,
       [](A &a) { return Text(a, "EV01"); },
       {"UnlockPicture(\"EV01\")"},
       0},
      {"MAP", OP_MAP, [](A &a) { return Text(a, "TITLE"); }, {"OpenTitle(\"TITLE\")"}, 1},
      {"DICT", OP_DICT, [](A &) { return S16(12); }, {"DictCommand(12)"}, 0},
      {"ROLLMODE on",
       OP_ROLLMODE,
       [](A &) {
         return Params({U8(1), S16(320), S16(4), U8(40)});
       },
       {"StopVoice", "StartRoll(320, 4, 40)"},
       0},
      {"ROLLMODE off",
       OP_ROLLMODE,
       [](A &) {
         return Params({U8(0), S16(0), S16(0), U8(40)});
       },
       {"StopVoice", "EndRoll"},
       0},
      {"SAVECTRL", OP_SAVECTRL, [](A &) { return U8(1); }, {"UpdateWindowMenu(0)"}, 0},
  };
  for (const HandOff &c : cases) {
    HeadlessEngine fresh;
    Engine &x = fresh.e();
    x.core.GameMode = GM_SCRIPT;
    ScriptAssembler a;
    a.Command(c.opcode, c.params(a));
    a.End();
    ASSERT_TRUE(LoadCompiledScript(x, a.Build(), 0, 0, "CASE")) << c.what;
    int answer = 0;
    const std::string trace = fresh.Traced([&] { answer = ScriptStep(x, 0); });
    EXPECT_EQ(answer, c.answer) << c.what;
    size_t at = 0;
    for (const std::string &asked : c.asked) {
      size_t found = trace.find("hotaru: " + asked, at);
      EXPECT_NE(found, std::string::npos) << c.what << ": " << asked << " in\n" << trace;
      if (found != std::string::npos) at = found;
    }
    EXPECT_EQ(x.script.contexts[0].offset, 3u + 1u + c.params(a).size()) << c.what;
  }
}

// The picture commands reach the scene with their decoded values (the pictures are not in
// the game, so what changes is what the scene keeps of the command).
TEST_F(HandOffTest, PictureCommandsReachTheScene) {
  using A = ScriptAssembler;
  using Set = std::function<void(Engine &)>;
  using Check = std::function<bool(Engine &)>;
  struct Case {
    const char *what;
    uint8_t opcode;
    std::function<std::vector<uint8_t>(A &)> params;
    Set before;
    Check reached;
    int answer;
  };
  auto S = [](Engine &x, int i) -> int32_t & { return x.vars.S[static_cast<size_t>(i)]; };
  auto sprite = [](Engine &x, int i) -> SpriteSlot & {
    return x.graphics.sprites[static_cast<size_t>(i)];
  };
  const Set nothing = [](Engine &) {};
  const Case cases[] = {
      {"BG", OP_BG,
       [](A &a) {
         return Params({U8(1), Text(a, "bg01")});
       },
       [](Engine &x) { x.graphics.spriteCount = 2; },
       [](Engine &x) {
         return x.graphics.background.name == "BG01" && x.graphics.spriteCount == 0;
       },
       1},
      {"BG without an effect", OP_BG,
       [](A &a) {
         return Params({U8(0), Text(a, "BG01")});
       },
       nothing, [](Engine &x) { return x.graphics.background.name == "BG01"; }, 0},
      {"BGKEEP", OP_BGKEEP,
       [](A &a) {
         return Params({U8(140), Text(a, "BG02")});
       },
       [](Engine &x) { x.graphics.spriteCount = 2; },
       [](Engine &x) {
         return x.graphics.background.name == "BG02" && x.graphics.spriteCount == 2;
       },
       1},
      {"SPR", OP_SPR,
       [](A &a) {
         return Params({U8(2), U8(3), Text(a, "CH_A"), U16(0xFFFF), Text(a, "-")});
       },
       [&](Engine &x) { sprite(x, 2).name = "OLD"; },
       [&](Engine &x) {
         return sprite(x, 0).name == "CH_A" && sprite(x, 1).name.empty() &&
                sprite(x, 2).name == "OLD" && x.graphics.spriteCount == 3;
       },
       0},
      {"CLRS", OP_CLRS, [](A &) { return U8(5); }, [](Engine &x) { x.graphics.spriteCount = 3; },
       [](Engine &x) { return x.graphics.spriteCount == 0; }, 0},
      {"OVR", OP_OVR,
       [](A &a) {
         return Params({U8(1), Text(a, "OFF")});
       },
       nothing, [](Engine &x) { return x.graphics.overlay.name == "OFF"; }, 0},
      {"FACE", OP_FACE,
       [](A &a) {
         return Params({U8(3), Text(a, "F01")});
       },
       [](Engine &x) { x.graphics.face.shown = 1; },
       [](Engine &x) { return x.graphics.face.shown == 0; }, 0},
      {"OBJ_SET", OP_OBJ_SET,
       [](A &a) {
         return Params({U8(4), Text(a, "obj_a"), S16(-10), S16(20), U8(9)});
       },
       nothing,
       [&](Engine &x) {
         return x.graphics.objects[4].name == "OBJ_A" && S(x, 232) == 2 && S(x, 233) == -10 &&
                S(x, 234) == 20;
       },
       0},
      {"OBJ_DEL", OP_OBJ_DEL, [](A &) { return U8(255); },
       [&](Engine &x) {
         x.graphics.objects[3].name = "X";
         S(x, 224) = 2;
       },
       [&](Engine &x) { return x.graphics.objects[3].name.empty() && S(x, 224) == 0; }, 0},
      {"OBJ_OUT", OP_OBJ_MOTION,
       [](A &) {
         return Params({U8(1), U8(2), S16(300), S16(4), S16(5), S16(6)});
       },
       nothing, [&](Engine &x) { return S(x, 217) == 4 && S(x, 218) == 5 && S(x, 219) == 0; }, 0},
      {"POS_SPR", OP_POS_SPR,
       [](A &) {
         return Params({U8(1), S16(-2), S16(3), S16(4)});
       },
       nothing, [&](Engine &x) { return sprite(x, 1).x == -2 && sprite(x, 1).y == 3; }, 0},
      {"TRANS_SPR", OP_TRANS_SPR,
       [](A &) {
         return Params({U8(2), U8(128)});
       },
       nothing, [&](Engine &x) { return sprite(x, 2).alpha == 128; }, 0},
      {"ZOOM_SPR", OP_ZOOM_SPR,
       [](A &) {
         return Params({U8(0), S16(150), S16(77)});
       },
       nothing, [&](Engine &x) { return sprite(x, 0).zoom == 150; }, 0},
      {"OUT_SPR", OP_OUT_SPR,
       [](A &) {
         return Params({U8(3), S16(500), S16(-40), S16(0)});
       },
       nothing, [&](Engine &x) { return S(x, 103) == -40 * 256 && S(x, 98) == 0; }, 1},
      {"BRING", OP_BRING,
       [](A &) {
         return Params({U8(0), U8(2), U8(1), U8(2)});
       },
       nothing, [&](Engine &x) { return sprite(x, 0).zoom == 320 && sprite(x, 1).zoom == 384; }, 0},
      {"BRING back", OP_BRING,
       [](A &) {
         return Params({U8(1), U8(0)});
       },
       nothing, [&](Engine &x) { return sprite(x, 0).zoom == 256 && sprite(x, 4).zoom == 256; }, 0},
      {"BGZOOM", OP_BGZOOM,
       [](A &) {
         return Params({S16(200), S16(1000), S16(5), S16(6)});
       },
       nothing, [&](Engine &x) { return S(x, 157) == 5 * 256 && S(x, 158) == 6 * 256; }, 0},
      {"SCROLL of a missing picture", OP_SCROLL,
       [](A &a) {
         return Params({Text(a, "TALL"), U8(2), U8(1)});
       },
       nothing, [](Engine &x) { return x.platform.PresentedFrames() == 0; }, 0},
      {"CHAR of a missing picture", OP_CHAR,
       [](A &a) {
         return Params({U8(7), Text(a, "#GIRL"), S16(100), S16(0)});
       },
       nothing, [](Engine &x) { return x.graphics.spriteCount == 0; }, 0},
      {"DEL_CHAR", OP_DEL_CHAR, [](A &) { return U8(7); },
       [&](Engine &x) {
         sprite(x, 7).name = "X";
         sprite(x, 7).layers = 1;
       },
       [&](Engine &x) { return sprite(x, 7).name.empty() && sprite(x, 7).layers == 0; }, 0},
  };
  for (const Case &c : cases) {
    HeadlessEngine fresh;
    Engine &x = fresh.e();
    x.core.GameMode = GM_SCRIPT;
    ScriptAssembler a;
    a.Command(c.opcode, c.params(a));
    a.End();
    ASSERT_TRUE(LoadCompiledScript(x, a.Build(), 0, 0, "CASE")) << c.what;
    c.before(x);
    EXPECT_EQ(ScriptStep(x, 0), c.answer) << c.what;
    EXPECT_TRUE(c.reached(x)) << c.what;
    EXPECT_EQ(x.script.contexts[0].offset, 3u + 1u + c.params(a).size()) << c.what;
  }
}

TEST_F(HandOffTest, QuickScreenEffectsMakeBackgroundsInstant) {
  struct Case {
    int quick, forced, effect, shown;
  };
  const Case cases[] = {{0, 0, 7, 7}, {1, 0, 7, 4}, {1, 1, 7, 7}, {0, 0, 0, 0}};
  for (const Case &c : cases) {
    ScriptAssembler a;
    a.Command(OP_BG, Params({U8(c.effect), U16(a.Text("BG01"))}));
    a.End();
    Load(a);
    e().vars.G[PS_QUICK_EFFECTS] = c.quick;
    e().vars.S[S_FORCE_EFFECTS] = c.forced;
    e().core.RepeatStep = 0;
    ScriptStep(e(), 0);
    // Effect 4 leaves nothing running and nothing to repeat; 0 only captures the frame.
    const int shown = e().core.EffectState != 0 ? e().graphics.transition.effect
                      : e().core.RepeatStep != 0 ? 0
                                                  : 4;
    EXPECT_EQ(shown, c.shown) << "quick " << c.quick << ", forced " << c.forced;
    EndTransitionNow(e());
  }
}

TEST_F(HandOffTest, RecordsThatSetTheRepeatStep) {
  struct Case {
    const char *what;
    uint8_t opcode;
    std::vector<uint8_t> params;
    int repeat;
  };
  const Case cases[] = {
      {"FACE with effect 0", OP_FACE, Params({U8(0), U16(0xFFFF)}), 1},
      {"FACE with an effect", OP_FACE, Params({U8(1), U16(0xFFFF)}), 0},
      {"OBJ_SET", OP_OBJ_SET, Params({U8(0), U16(0xFFFF), S16(0), S16(0), U8(0)}), 1},
      {"OBJ_DEL", OP_OBJ_DEL, U8(0), 1},
      {"POS_SPR", OP_POS_SPR, Params({U8(0), S16(0), S16(0), S16(0)}), 1},
      {"TRANS_SPR", OP_TRANS_SPR, Params({U8(0), U8(0)}), 1},
      {"ZOOM_SPR", OP_ZOOM_SPR, Params({U8(0), S16(0), S16(0)}), 1},
      {"CHAR", OP_CHAR, Params({U8(0), U16(0xFFFF), S16(0), S16(0)}), 1},
      {"DEL_CHAR", OP_DEL_CHAR, U8(0), 1},
      {"BGZOOM at once", OP_BGZOOM, Params({S16(100), S16(0), S16(0), S16(0)}), 1},
      {"BGZOOM over time", OP_BGZOOM, Params({S16(100), S16(10), S16(0), S16(0)}), 0},
  };
  for (const Case &c : cases) {
    ScriptAssembler a;
    a.Command(c.opcode, c.params);
    a.End();
    Load(a);
    e().core.RepeatStep = 0;
    ScriptStep(e(), 0);
    EXPECT_EQ(e().core.RepeatStep, c.repeat) << c.what;
  }
}

TEST_F(HandOffTest, ShakesLastAtLeastTwoStepsAndOwnTheFrame) {
  struct Case {
    int amplitude, time;
    bool skipping;
    const char *started;  // type, amplitude, steps
  };
  const Case cases[] = {{0, 0, false, "3, 10, 8"},
                        {0x20, 0x1FF, false, "3, 32, 25"},
                        {4, 15, false, "3, 4, 2"},
                        {4, 0, true, "3, 4, 4"}};
  for (const Case &c : cases) {
    ScriptAssembler a;
    a.Command(OP_SHAKE, Params({U8(2), S16(c.amplitude), S16(c.time)}));
    a.End();
    Load(a);
    e().core.EffectState = 0;
    e().core.SkipMode = c.skipping;
    ScriptStep(e(), 0);
    const ShakeState &shake = e().graphics.shake;
    EXPECT_EQ(std::to_string(shake.type) + ", " + std::to_string(shake.amplitude) + ", " +
                  std::to_string(shake.totalSteps),
              c.started);
    EXPECT_EQ(e().core.EffectState, 1);
  }
}

// Transition commands reach the scene's transition state with their decoded values.
TEST_F(HandOffTest, TransitionCommandsStartWhatTheyName) {
  using A = ScriptAssembler;
  struct Case {
    const char *what;
    uint8_t opcode;
    std::function<std::vector<uint8_t>(A &)> params;
    int answer;
    std::function<bool(const Engine &)> started;
  };
  const Case cases[] = {
      {"MASK", OP_MASK, [](A &a) { return Text(a, "RULE1"); }, 1,
       [](const Engine &x) { return x.graphics.transition.ruleName == "RULE1"; }},
      {"MAKE_MASK", OP_MAKE_MASK, [](A &) { return U8(3); }, 0,
       [](const Engine &x) { return x.graphics.transition.ruleGraph != -1; }},
      {"UPDATE", OP_UPDATE, [](A &) { return U8(130); }, 1,
       [](const Engine &x) {
         return x.graphics.transition.effect == 127 && x.graphics.transition.duration == 300;
       }},
      {"MFADE", OP_MFADE,
       [](A &a) {
         return Params({S16(800), Text(a, "RULE2")});
       },
       1,
       [](const Engine &x) {
         const TransitionState &t = x.graphics.transition;
         return t.effect == 126 && t.duration == 800 && t.ruleName == "RULE2";
       }},
      {"SHAKE", OP_SHAKE,
       [](A &) {
         return Params({U8(0), S16(0x105), S16(0)});
       },
       0,
       [](const Engine &x) {
         return x.graphics.shake.type == 1 && x.graphics.shake.amplitude == 5 &&
                x.graphics.shake.stepsLeft == 8;
       }},
  };
  for (const Case &c : cases) {
    HeadlessEngine fresh;
    fresh.StartLibrary();
    Engine &x = fresh.e();
    x.core.GameMode = GM_SCRIPT;
    ScriptAssembler a;
    a.Command(c.opcode, c.params(a));
    a.End();
    ASSERT_TRUE(LoadCompiledScript(x, a.Build(), 0, 0, "CASE")) << c.what;
    EXPECT_EQ(ScriptStep(x, 0), c.answer) << c.what;
    EXPECT_TRUE(c.started(x)) << c.what;
  }
}

TEST_F(HandOffTest, TheVoiceIsRememberedEvenWhenSkipped) {
  ScriptAssembler a;
  a.Command(OP_CV, U16(a.Text("V0002")));
  a.End();
  Load(a);
  e().core.SkipMode = true;
  ScriptStep(e(), 0);
  EXPECT_EQ(Pending("PlayVoice"), 0);
  EXPECT_EQ(script().message.lastVoice, "V0002");
  EXPECT_EQ(script().message.replayVoice, "V0002");
}

TEST_F(HandOffTest, TheStaffRollTakesLinesBackgroundsAndPauses) {
  ScriptAssembler a;
  a.Message("Director");
  a.Record({OP_BLANK});
  a.Command(OP_BG, Params({U8(1), U16(a.Text("ROLLBG"))}));
  a.Command(OP_SLEEP, S16(100));
  a.End();
  Load(a);
  e().core.GameMode = GM_ROLL;
  std::string trace = Traced([&] {
    for (int i = 0; i < 5; ++i) ScriptStep(e(), 0);
  });
  for (const char *asked : {"AddRollLine(\"Director\")", "AddRollLine(\"\")",
                            "RollBackground(\"ROLLBG\")", "RollPause"})
    EXPECT_NE(trace.find(asked), std::string::npos) << asked << " in\n" << trace;
  EXPECT_EQ(e().core.WaitTimerMs, 100);
  EXPECT_TRUE(script().message.text.empty()) << "roll lines are not messages";
}

TEST_F(HandOffTest, WebOpensOnlyWebAddresses) {
  struct Case {
    const char *address;
    bool opened;
  };
  const Case cases[] = {
      {"https://example.org/game", true},
      {"HTTP://example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"http://", false},
      {"/usr/bin/xterm", false},
      {"http://a b", false},
  };
  for (const Case &c : cases) {
    HeadlessEngine fresh;
    Engine &x = fresh.e();
    x.core.GameMode = GM_SCRIPT;
    x.settings.ScreenMode = kScreenMaximised;
    ScriptAssembler a;
    a.Command(OP_WEB, U16(a.Text(c.address)));
    a.End();
    ASSERT_TRUE(LoadCompiledScript(x, a.Build(), 0, 0, "WEB"));
    EXPECT_EQ(ScriptStep(x, 0), 1);
    const auto &opened = dynamic_cast<HeadlessBackend &>(fresh.platform().backend()).OpenedUrls();
    EXPECT_EQ(opened.size(), c.opened ? 1u : 0u) << c.address;
    if (c.opened && !opened.empty()) {
      EXPECT_EQ(opened[0], c.address);
    }
    EXPECT_EQ(x.settings.ScreenMode, kScreenWindow) << "the browser opens beside a window";
  }
}

}  // namespace
}  // namespace hotaru::test
