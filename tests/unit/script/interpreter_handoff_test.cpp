// Commands handed to the other subsystems: each is decoded from its record and passed on
// with its values (the trace shows what was asked), and ends the frame's script work or not.

#include "graphics/scene.h"
#include "interpreter/interpreter.h"
#include "panel/panel.h"
#include "platform/headless/headless_backend.h"
#include "save/save_state.h"
#include "script/opcodes.h"
#include "sound/sound_state.h"
#include "system/system.h"
#include "unit/script/script_fixture.h"

namespace hotaru::test {
namespace {

using HandOffTest = ScriptTest;

// The offset just past the first record of a compiled script.
uint32_t FirstRecordEnd(const std::vector<uint8_t> &file) {
  return 3u + file[16 + 2];
}

TEST_F(HandOffTest, EachCommandPassesItsDecodedValues) {
  struct Case {
    const char *line;
    std::vector<std::string> asked;  // traced hand-offs, in order
    int answer;                      // of ScriptStep
  };
  const Case cases[] = {
      {"@BG BG01,1", {}, 1},
      {"@SPR CH_A,2", {}, 0},
      {"@ANIM #OPENING", {"CASE:1: movie \"OPENING\" is not in"}, 1},
      {"@WIN_OPEN 300", {}, 1},
      {"@WIN_CLOSE 0", {}, 1},
      {"@CHG_TW TW2,10,20,30,40,50,60,70,80,90,100", {}, 0},
      {"@TW_MODE 1", {}, 0},
      {"@CLS", {}, 1},
      {"@CV V0001", {"CASE:1: CV: V0001 "}, 0},
      {"@SE DOOR", {"CASE:1: SE: DOOR "}, 0},
      {"@SELOOP RAIN,2", {"CASE:1: SE: RAIN "}, 0},
      {"@MULTI STEP", {"CASE:1: SE: STEP "}, 0},
      {"@LPSEFI WIND,500,1", {"CASE:1: SE: WIND "}, 0},
      {"@LPSEXF SEA,700", {"CASE:1: SE: SEA "}, 0},
      {"@LOAD 3", {}, 1},
      {"@LOAD 0", {}, 1},
      {"@EXITGAME", {}, 1},
      {"@SETNAME Your name?,1", {}, 1},
      {"@CONFIG", {}, 1},
      {"@VIEWER 2", {}, 1},
      {"@GRA_ENTRY EV01", {}, 0},
      {"@MAP TITLE", {}, 1},
      {"@DICT 12", {}, 0},
      {"@ROLLMODE 1,320,4,40", {}, 0},
      {"@ROLLMODE 0,0,0,40", {}, 0},
      {"@SAVECTRL 1", {}, 0},
  };
  for (const Case &c : cases) {
    HeadlessEngine fresh;
    Engine &x = fresh.e();
    x.core.GameMode = GM_SCRIPT;
    const std::vector<uint8_t> file = CompiledFile(c.line);
    ASSERT_TRUE(LoadCompiledScript(x, file, 0, 0, "CASE")) << c.line;
    int answer = 0;
    const std::string trace = fresh.Traced([&] { answer = ScriptStep(x, 0); });
    EXPECT_EQ(answer, c.answer) << c.line;
    size_t at = 0;
    for (const std::string &asked : c.asked) {
      size_t found = trace.find("hotaru: " + asked, at);
      EXPECT_NE(found, std::string::npos) << c.line << ": " << asked << " in\n" << trace;
      if (found != std::string::npos) at = found;
    }
    EXPECT_EQ(x.script.contexts[0].offset, FirstRecordEnd(file)) << c.line;
  }
}

// LOAD of a slot loads it (an empty slot changes nothing), LOAD 0 opens the load screen,
// EXITGAME keeps the system data and asks to leave.
TEST_F(HandOffTest, SaveCommandsReachTheSaves) {
  struct Case {
    const char *line;
    int systemScreen;
    int panel;
    bool systemFile;
  };
  const Case cases[] = {
      {"@LOAD 3", SS_NONE, 0, false},
      {"@LOAD 250", SS_NONE, 0, false},
      {"@LOAD 0", SS_SAVELOAD, 0, false},
      {"@EXITGAME", SS_NONE, kConfirmExit, true},
  };
  for (const Case &c : cases) {
    HeadlessEngine fresh;
    TempDir saves;
    Engine &x = fresh.e();
    x.saves.folder = saves.str();
    x.core.GameMode = GM_SCRIPT;
    ASSERT_TRUE(LoadCompiledScript(x, CompiledFile(c.line), 0, 0, "CASE")) << c.line;
    EXPECT_EQ(ScriptStep(x, 0), 1) << c.line;
    EXPECT_EQ(x.core.SystemScreen, c.systemScreen) << c.line;
    EXPECT_EQ(x.panel.kind, c.panel) << c.line;
    EXPECT_EQ(std::filesystem::exists(saves / "save00.sav"), c.systemFile) << c.line;
  }
}

// The music commands reach the music channel: the track that should play, and a fade-out
// that leaves none.
TEST_F(HandOffTest, MusicCommandsReachTheMusicChannel) {
  struct Case {
    const char *line;
    int trackBefore, trackAfter;
  };
  const Case cases[] = {{"@MUSIC 5", 0, 5}, {"@MUSIC -30", 5, 0}, {"@MUSIC 0", 5, 0}};
  for (const Case &c : cases) {
    HeadlessEngine fresh;
    Engine &x = fresh.e();
    x.core.GameMode = GM_SCRIPT;
    x.sound.soundReady = true;  // as when the sound output opened
    x.sound.CurrentBgm = c.trackBefore;
    ASSERT_TRUE(LoadCompiledScript(x, CompiledFile(c.line), 0, 0, "CASE")) << c.line;
    ScriptStep(x, 0);
    EXPECT_EQ(x.sound.CurrentBgm, c.trackAfter) << c.line;
  }
}

// The picture commands reach the scene with their decoded values (the pictures are not in
// the game, so what changes is what the scene keeps of the command).
TEST_F(HandOffTest, PictureCommandsReachTheScene) {
  using Set = std::function<void(Engine &)>;
  using Check = std::function<bool(Engine &)>;
  struct Case {
    const char *line;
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
      {"@BG bg01,1", [](Engine &x) { x.graphics.spriteCount = 2; },
       [](Engine &x) {
         return x.graphics.background.name == "BG01" && x.graphics.spriteCount == 0;
       },
       1},
      {"@BG BG01,0", nothing, [](Engine &x) { return x.graphics.background.name == "BG01"; }, 0},
      // a fade of 1.3 s: the effect byte 140
      {"@BGKEEP BG02,1300", [](Engine &x) { x.graphics.spriteCount = 2; },
       [](Engine &x) {
         return x.graphics.background.name == "BG02" && x.graphics.spriteCount == 2;
       },
       1},
      // effect 2; names CH_A, none and "-" (which keeps the slot's sprite)
      {"@SPR CH_A,,-,2", [&](Engine &x) { sprite(x, 2).name = "OLD"; },
       [&](Engine &x) {
         return sprite(x, 0).name == "CH_A" && sprite(x, 1).name.empty() &&
                sprite(x, 2).name == "OLD" && x.graphics.spriteCount == 3;
       },
       0},
      {"@CLRS 5", [](Engine &x) { x.graphics.spriteCount = 3; },
       [](Engine &x) { return x.graphics.spriteCount == 0; }, 0},
      {"@OVR OFF,1", nothing, [](Engine &x) { return x.graphics.overlay.name == "OFF"; }, 0},
      {"@FACE F01,3", [](Engine &x) { x.graphics.face.shown = 1; },
       [](Engine &x) { return x.graphics.face.shown == 0; }, 0},
      {"@OBJ_SET 4,obj_a,-10,20,9", nothing,
       [&](Engine &x) {
         return x.graphics.objects[4].name == "OBJ_A" && S(x, 232) == 2 && S(x, 233) == -10 &&
                S(x, 234) == 20;
       },
       0},
      {"@OBJ_DEL -1",  // the object byte 255
       [&](Engine &x) {
         x.graphics.objects[3].name = "X";
         S(x, 224) = 2;
       },
       [&](Engine &x) { return x.graphics.objects[3].name.empty() && S(x, 224) == 0; }, 0},
      {"@OBJ_OUT 2,300,4,5,6", nothing,
       [&](Engine &x) { return S(x, 217) == 4 && S(x, 218) == 5 && S(x, 219) == 0; }, 0},
      {"@POS_SPR 1,-2,3,4", nothing,
       [&](Engine &x) { return sprite(x, 1).x == -2 && sprite(x, 1).y == 3; }, 0},
      {"@TRANS_SPR 2,128", nothing, [&](Engine &x) { return sprite(x, 2).alpha == 128; }, 0},
      {"@ZOOM_SPR 0,150,77", nothing, [&](Engine &x) { return sprite(x, 0).zoom == 150; }, 0},
      {"@OUT_SPR 3,500,-40,0", nothing,
       [&](Engine &x) { return S(x, 103) == -40 * 256 && S(x, 98) == 0; }, 1},
      {"@BRING FAST,1,2", nothing,
       [&](Engine &x) { return sprite(x, 0).zoom == 320 && sprite(x, 1).zoom == 384; }, 0},
      {"@BRING ", nothing,  // the name holds its blank
       [&](Engine &x) { return sprite(x, 0).zoom == 256 && sprite(x, 4).zoom == 256; }, 0},
      {"@BGZOOM 200,1000,5,6", nothing,
       [&](Engine &x) { return S(x, 157) == 5 * 256 && S(x, 158) == 6 * 256; }, 0},
      {"@SCROLL TALL,2,1", nothing,  // a picture that is missing
       [](Engine &x) { return x.platform.PresentedFrames() == 0; }, 0},
      {"@CHAR 7,#GIRL,100,0", nothing,  // a picture that is missing
       [](Engine &x) { return x.graphics.spriteCount == 0; }, 0},
      {"@DEL_CHAR 7",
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
    const std::vector<uint8_t> file = CompiledFile(c.line);
    ASSERT_TRUE(LoadCompiledScript(x, file, 0, 0, "CASE")) << c.line;
    c.before(x);
    EXPECT_EQ(ScriptStep(x, 0), c.answer) << c.line;
    EXPECT_TRUE(c.reached(x)) << c.line;
    EXPECT_EQ(x.script.contexts[0].offset, FirstRecordEnd(file)) << c.line;
  }
}

TEST_F(HandOffTest, QuickScreenEffectsMakeBackgroundsInstant) {
  struct Case {
    int quick, forced, effect, shown;
  };
  const Case cases[] = {{0, 0, 7, 7}, {1, 0, 7, 4}, {1, 1, 7, 7}, {0, 0, 0, 0}};
  for (const Case &c : cases) {
    LoadSource("@BG BG01," + std::to_string(c.effect));
    e().vars.G[PS_QUICK_EFFECTS] = c.quick;
    e().vars.S[S_FORCE_EFFECTS] = c.forced;
    e().core.RepeatStep = 0;
    ScriptStep(e(), 0);
    // Effect 4 leaves nothing running and nothing to repeat; 0 only captures the frame.
    const int shown = e().core.EffectState != 0  ? e().graphics.transition.effect
                      : e().core.RepeatStep != 0 ? 0
                                                 : 4;
    EXPECT_EQ(shown, c.shown) << "quick " << c.quick << ", forced " << c.forced;
    EndTransitionNow(e());
  }
}

TEST_F(HandOffTest, RecordsThatSetTheRepeatStep) {
  struct Case {
    const char *line;
    int repeat;
  };
  const Case cases[] = {
      {"@FACE ,0", 1},           {"@FACE ,1", 0},         {"@OBJ_SET 0,,0,0,0", 1},
      {"@OBJ_DEL 0", 1},         {"@POS_SPR 0,0,0,0", 1}, {"@TRANS_SPR 0,0", 1},
      {"@ZOOM_SPR 0,0,0", 1},    {"@CHAR 0,,0,0", 1},     {"@DEL_CHAR 0", 1},
      {"@BGZOOM 100,0,0,0", 1},   // at once
      {"@BGZOOM 100,10,0,0", 0},  // over time
  };
  for (const Case &c : cases) {
    LoadSource(c.line);
    e().core.RepeatStep = 0;
    ScriptStep(e(), 0);
    EXPECT_EQ(e().core.RepeatStep, c.repeat) << c.line;
  }
}

TEST_F(HandOffTest, ShakesLastAtLeastTwoStepsAndOwnTheFrame) {
  struct Case {
    const char *amplitudeAndTime;
    bool skipping;
    const char *started;  // type, amplitude, steps
  };
  const Case cases[] = {{"0,0", false, "3, 10, 8"},
                        {"$20,$1FF", false, "3, 32, 25"},
                        {"4,15", false, "3, 4, 2"},
                        {"4,0", true, "3, 4, 4"}};
  for (const Case &c : cases) {
    LoadSource(std::string("@SHAKE 2,") + c.amplitudeAndTime);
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
  struct Case {
    const char *line;
    int answer;
    std::function<bool(const Engine &)> started;
  };
  const Case cases[] = {
      {"@MASK RULE1", 1, [](const Engine &x) { return x.graphics.transition.ruleName == "RULE1"; }},
      {"@MAKE_MASK 3", 0, [](const Engine &x) { return x.graphics.transition.ruleGraph != -1; }},
      {"@UPDATE 300", 1,  // the effect byte 130: a fade of 300 ms
       [](const Engine &x) {
         return x.graphics.transition.effect == 127 && x.graphics.transition.duration == 300;
       }},
      {"@MFADE 800,RULE2", 1,
       [](const Engine &x) {
         const TransitionState &t = x.graphics.transition;
         return t.effect == 126 && t.duration == 800 && t.ruleName == "RULE2";
       }},
      {"@SHAKE 0,$105,0", 0,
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
    ASSERT_TRUE(LoadCompiledScript(x, CompiledFile(c.line), 0, 0, "CASE")) << c.line;
    EXPECT_EQ(ScriptStep(x, 0), c.answer) << c.line;
    EXPECT_TRUE(c.started(x)) << c.line;
  }
}

// Skipped pages stay silent; the voice is still remembered for the replay key.
TEST_F(HandOffTest, SkippingPlaysNoVoiceOrEffect) {
  struct Case {
    const char *line;
    const char *asked;  // what the sound layer would have traced
  };
  const Case cases[] = {{"@CV V0002", "CV: V0002"}, {"@SE DOOR", "SE: DOOR"}};
  for (const Case &c : cases) {
    LoadSource(c.line, "CASE");
    e().core.SkipMode = true;
    const std::string trace = game.Traced([&] { ScriptStep(e(), 0); });
    EXPECT_EQ(trace.find(c.asked), std::string::npos) << c.line << " played:\n" << trace;
  }
  EXPECT_EQ(script().message.lastVoice, "V0002");
  EXPECT_EQ(script().message.replayVoice, "V0002");
}

// A script line cannot hold "//" (it starts a comment) nor a blank in a parameter, so the
// addresses are assembled into their records.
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
