// The interpreter's own commands: blocks and conditions, jumps and calls within and
// between scripts, waits, and the commands that touch the game state directly.

#include <string>

#include "base/engine.h"
#include "base/window_menu.h"
#include "graphics/graphics_state.h"
#include "graphics/scene.h"
#include "graphics/scene_values.h"
#include "interpreter/new_game.h"
#include "interpreter/step.h"
#include "roll/roll.h"
#include "save/save.h"
#include "script/contexts.h"
#include "script/expression.h"
#include "script/opcodes.h"
#include "script/report.h"
#include "script/script_messages.h"
#include "script/variables.h"
#include "sound/sound.h"
#include "system/return_to_script.h"
#include "text/message_text.h"
#include "viewer/viewer.h"

namespace hotaru {
namespace {

constexpr int kReplaying = 2;            // S1 while a scene is replayed from the viewer
constexpr int kClearedFlag = 999;        // E999: the game was played to its end
constexpr int kObjectFieldsWritten = 5;  // OBJ sets fields 1-5 of an object

}  // namespace

StepEnd ExecCalc(Step &s, const Operands &op) {
  Evaluate(s, op.Expression(0), kExprAssign);
  return StepEnd::kContinue;
}

// kind 0 plain or choice, 1 conditional, 2 loop; the offset after the closing brace.
StepEnd ExecBlockOpen(Step &s, const Operands &op) {
  ScriptState &st = s.script();
  if (st.SkipNext == 1) {
    StepEnd result = JumpTo(s, op.Word(1));
    if (result != StepEnd::kStopped) st.SkipNext = 2;
    return result;
  }
  if (st.BlockDepth < 0) return StopScript(s, script_message::kBlockNesting);
  if (st.BlockDepth >= kMaxBlockDepth) return StopScript(s, script_message::kBlocksTooDeep);
  ++st.BlockDepth;
  st.choices[static_cast<size_t>(st.BlockDepth)].endOffset = 0;  // a plain block holds no options
  return StepEnd::kContinue;
}

// kind as at the opening brace; for a loop the offset of its LOOP record.
StepEnd ExecBlockClose(Step &s, const Operands &op) {
  const int kind = op.Int(0);
  const uint16_t loop = op.Word(1);
  ScriptState &st = s.script();
  if (st.BlockDepth <= 0 || st.BlockDepth >= kChoiceDepths)
    return StopScript(s, script_message::kBlockNesting);
  if (kind == 2 && loop >= s.context.codeSize) return StopScript(s, script_message::kOutsideCode);
  st.choices[static_cast<size_t>(st.BlockDepth)].endOffset = 0;
  --st.BlockDepth;
  return kind == 2 ? JumpTo(s, loop) : StepEnd::kContinue;
}

// An option reached by running on from the one before it, or BREAK: out of the choice block.
StepEnd ExecLeaveChoiceBlock(Step &s, const Operands &) {
  std::optional<uint32_t> end = ChoiceBlockEnd(s);
  if (!end) return StopScript(s, script_message::kNoChoiceBlock);
  return JumpTo(s, *end);
}

// IF and LOOP: a condition that does not hold skips the next record.
StepEnd ExecCondition(Step &s, const Operands &op) {
  s.script().SkipNext = Evaluate(s, op.Expression(0), kExprCondition) ? 0 : 1;
  return StepEnd::kContinue;
}

// A block skipped just before (2) lets the ELSE branch run; anything else skips it.
StepEnd ExecElse(Step &s, const Operands &) {
  ScriptState &st = s.script();
  st.SkipNext = st.SkipNext == 2 ? 0 : 1;
  return StepEnd::kContinue;
}

// JMP (sub 0) resets the scene first; CHAIN (sub 1) keeps it.
StepEnd ExecJmp(Step &s, const Operands &op) {
  if (op.Int(0) == 0) {
    ResetScene(s.e, 0);
    restoreGraphics(s.e, true);
  }
  if (GameState(s.e, S_GAME_RUNNING) == kReplaying) {
    EndRecollection(s.e);
    ResumeContextZero(s, s.script().contexts[0].offset);  // where the viewer was opened
    return StepEnd::kYield;
  }
  if (GotoScript(s.e, s.Text(op.Word(1)), false) == 0)
    ResumeContextZero(s, s.script().contexts[0].offset);
  return StepEnd::kContinue;
}

StepEnd ExecCall(Step &s, const Operands &op) {
  s.context.offset = s.recordEnd;  // where the call returns to
  if (GotoScript(s.e, s.Text(op.Word(0)), true) == 0)
    ResumeContextZero(s, s.script().contexts[0].offset);
  return StepEnd::kContinue;
}

StepEnd ExecGo(Step &s, const Operands &op) {
  const std::string &label = s.Text(op.Word(0));
  std::optional<uint32_t> target = FindLabel(s.context, label);
  if (!target) {
    ScriptReport(s.e, kReportRuntime, script_message::kNoLabel + label);
    return StepEnd::kContinue;
  }
  ScriptState &st = s.script();
  // Blocks left by the jump are forgotten: the depth goes back to where this call began.
  st.BlockDepth =
      st.callDepth == 0 ? 0 : st.CallStack[static_cast<size_t>(st.callDepth - 1)].blockDepth;
  return JumpTo(s, *target);
}

StepEnd ExecEnd(Step &s, const Operands &) {
  ScriptState &st = s.script();
  if (st.callDepth == 1 && GameState(s.e, S_GAME_RUNNING) == kReplaying) {
    EndRecollection(s.e);
    ResumeContextZero(s, s.script().contexts[0].offset);  // where the viewer was opened
    return StepEnd::kYield;
  }
  st.message.thumbnail.clear();
  if (st.callDepth <= 0) return StopScript(s, script_message::kReturnNesting);
  const CallEntry top = st.CallStack[static_cast<size_t>(st.callDepth - 1)];
  st.BlockDepth = top.blockDepth;
  --st.callDepth;
  if (!LoadScript(s.e, top.script, 0)) {
    s.core().GameMode = GM_STOPPED;  // the caller's script is gone: nowhere to return to
    return StepEnd::kStopped;
  }
  ResumeContextZero(s, top.returnOffset);
  return StepEnd::kYield;
}

StepEnd ExecStop(Step &s, const Operands &) {
  s.core().SkipMode = false;
  return StepEnd::kYield;
}

StepEnd ExecSleep(Step &s, const Operands &op) {
  if (!s.core().SkipMode && s.G(PS_QUICK_EFFECTS) == 0) s.core().WaitTimerMs = op.Int(0);
  if (s.core().GameMode == GM_ROLL) RollPause(s.e);
  return StepEnd::kYield;
}

// kind 1 the voice, 2 the effect channel, 0 either.
StepEnd ExecUntil(Step &s, const Operands &op) {
  const int kind = op.Int(0);
  CoreState &c = s.core();
  if (c.SkipMode) return StepEnd::kContinue;
  if (kind == 1 && IsVoicePlaying(s.e)) c.WaitState = WS_VOICE;
  if (kind == 2 && IsSePlaying(s.e)) c.WaitState = WS_SE;
  if (kind == 0 && (IsVoicePlaying(s.e) || IsSePlaying(s.e))) c.WaitState = WS_VOICE_SE;
  return StepEnd::kYield;
}

StepEnd ExecClick(Step &s, const Operands &) {
  s.core().WaitState = WS_CLICK;
  setAutoCountdown(s.e, kClickWaitCharacters);
  return StepEnd::kYield;
}

StepEnd ExecVsync(Step &s, const Operands &) {
  s.core().RepeatStep = 0;
  return StepEnd::kYield;
}

// GAME and MAINTENANCE do nothing but end the frame's script work.
StepEnd ExecYield(Step &, const Operands &) {
  return StepEnd::kYield;
}

// The variable codes of the object, then of the values of its fields 1 to n - 1.
StepEnd ExecObj(Step &s, const Operands &op) {
  OperandList codes = op.List(0);
  const size_t n = codes.size();
  if (n == 0) return StepEnd::kContinue;
  int object = ReadParam(s.e, codes[0]);
  if (object < 0 || object >= kSceneObjects || n - 1 > kObjectFieldsWritten) {
    ScriptReport(s.e, kReportRuntime, script_message::kOutOfRange);
    return StepEnd::kContinue;
  }
  for (size_t k = 1; k < n; ++k)
    GameState(s.e, S_OBJECTS + kObjectFields * object + static_cast<int>(k)) =
        ReadParam(s.e, codes[k]);
  return StepEnd::kContinue;
}

StepEnd ExecTwSet(Step &s, const Operands &op) {
  GameState(s.e, S_WINDOW_SETTING) = op.Int(0);
  return StepEnd::kContinue;
}

StepEnd ExecGameInit(Step &s, const Operands &) {
  NewGameState(s.e);
  return StepEnd::kContinue;
}

StepEnd ExecMemClr(Step &s, const Operands &) {
  ResetScene(s.e, 0);
  restoreGraphics(s.e, true);
  return StepEnd::kContinue;
}

StepEnd ExecGameClr(Step &s, const Operands &) {
  SetFlagE(s.e, kClearedFlag);
  WriteSave(s.e, 0);
  ReturnToScript(s.e);
  ResetScene(s.e, 0);
  restoreGraphics(s.e, true);
  return StepEnd::kYield;
}

StepEnd ExecTitle(Step &s, const Operands &op) {
  s.script().message.sceneTitle = s.Text(op.Word(0));
  ResetScene(s.e, 0);
  return StepEnd::kContinue;
}

StepEnd ExecSaveCtrl(Step &s, const Operands &op) {
  GameState(s.e, S_SAVE_CONTROL) = op.Int(0);
  UpdateWindowMenu(s.e, 0);
  return StepEnd::kContinue;
}

StepEnd ExecSaveThmb(Step &s, const Operands &op) {
  s.script().message.thumbnail = s.Text(op.Word(0));
  return StepEnd::kContinue;
}

}  // namespace hotaru
