// The interpreter's own commands: blocks and conditions, jumps and calls within and
// between scripts, waits, and the commands that touch the game state directly.

#include <array>
#include <string>

#include "base/engine.h"
#include "system/return_to_script.h"
#include "interpreter/new_game.h"
#include "graphics/graphics_state.h"
#include "graphics/scene.h"
#include "graphics/scene_values.h"
#include "roll/roll.h"
#include "save/save.h"
#include "script/expression.h"
#include "script/contexts.h"
#include "script/opcodes.h"
#include "script/report.h"
#include "script/script_messages.h"
#include "interpreter/step.h"
#include "script/variables.h"
#include "sound/sound.h"
#include "base/window_menu.h"
#include "text/message_text.h"
#include "viewer/viewer.h"

namespace hotaru {
namespace {

constexpr int kReplaying = 2;      // S1 while a scene is replayed from the viewer
constexpr int kClearedFlag = 999;  // E999: the game was played to its end
constexpr int kObjectFieldsWritten = 5;  // OBJ sets fields 1-5 of an object

// kind 0 plain or choice, 1 conditional, 2 loop; word: the offset after the closing brace.
StepEnd BlockOpen(Step &s) {
  s.in.U8();
  uint16_t end = s.in.U16();
  if (!s.in.ok()) return StepEnd::kContinue;
  ScriptState &st = s.script();
  if (st.SkipNext == 1) {
    StepEnd result = JumpTo(s, end);
    if (result != StepEnd::kStopped) st.SkipNext = 2;
    return result;
  }
  if (st.BlockDepth < 0 || st.BlockDepth >= kMaxBlockDepth)
    return StopScript(s, script_message::kBlockNesting);
  ++st.BlockDepth;
  st.choices[static_cast<size_t>(st.BlockDepth)].endOffset = 0;  // a plain block holds no options
  return StepEnd::kContinue;
}

// kind as at the opening brace; word: for a loop the offset of its LOOP record.
StepEnd BlockClose(Step &s) {
  uint8_t kind = s.in.U8();
  uint16_t loop = s.in.U16();
  if (!s.in.ok()) return StepEnd::kContinue;
  ScriptState &st = s.script();
  if (st.BlockDepth <= 0 || st.BlockDepth >= kChoiceDepths)
    return StopScript(s, script_message::kBlockNesting);
  if (kind == 2 && loop >= s.context.codeSize) return StopScript(s, script_message::kOutsideCode);
  st.choices[static_cast<size_t>(st.BlockDepth)].endOffset = 0;
  --st.BlockDepth;
  return kind == 2 ? JumpTo(s, loop) : StepEnd::kContinue;
}

// An option reached by running on from the one before it, or BREAK: out of the choice block.
StepEnd LeaveChoiceBlock(Step &s) {
  std::optional<uint32_t> end = ChoiceBlockEnd(s);
  if (!end) return StopScript(s, script_message::kNoChoiceBlock);
  return JumpTo(s, *end);
}

StepEnd Condition(Step &s) {
  bool holds = EvalExprAt(s.e, kExprCondition, s.in);
  if (!s.in.ok()) return StepEnd::kContinue;
  s.script().SkipNext = holds ? 0 : 1;
  return StepEnd::kContinue;
}

// JMP (sub 0) resets the scene first; CHAIN (sub 1) keeps it.
StepEnd Jump(Step &s) {
  uint8_t sub = s.in.U8();
  uint16_t target = s.in.U16();
  if (!s.in.ok()) return StepEnd::kContinue;
  if (sub == 0) {
    ResetScene(s.e, 0);
    restoreGraphics(s.e, true);
  }
  if (s.S(S_GAME_RUNNING) == kReplaying) {
    EndRecollection(s.e);
    return StepEnd::kYield;
  }
  if (GotoScript(s.e, s.Text(target), false) == 0)
    ResumeContextZero(s, s.script().contexts[0].offset);
  return StepEnd::kContinue;
}

StepEnd Call(Step &s) {
  uint16_t target = s.in.U16();
  if (!s.in.ok()) return StepEnd::kContinue;
  s.context.offset = s.in.pos();  // where the call returns to
  if (GotoScript(s.e, s.Text(target), true) == 0)
    ResumeContextZero(s, s.script().contexts[0].offset);
  return StepEnd::kContinue;
}

StepEnd GoToLabel(Step &s) {
  uint16_t index = s.in.U16();
  if (!s.in.ok()) return StepEnd::kContinue;
  const std::string &label = s.Text(index);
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

StepEnd Return(Step &s) {
  ScriptState &st = s.script();
  if (st.callDepth == 1 && s.S(S_GAME_RUNNING) == kReplaying) {
    EndRecollection(s.e);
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

StepEnd Sleep(Step &s) {
  int16_t ms = s.in.S16();
  if (!s.in.ok()) return StepEnd::kContinue;
  if (!s.core().SkipMode && s.G(PS_QUICK_EFFECTS) == 0) s.core().WaitTimerMs = ms;
  if (s.core().GameMode == GM_ROLL) RollPause(s.e);
  return StepEnd::kYield;
}

// kind 1 the voice, 2 the effect channel, 0 either.
StepEnd Until(Step &s) {
  uint8_t kind = s.in.U8();
  if (!s.in.ok()) return StepEnd::kContinue;
  CoreState &c = s.core();
  if (c.SkipMode) return StepEnd::kContinue;
  if (kind == 1 && IsVoicePlaying(s.e)) c.WaitState = WS_VOICE;
  if (kind == 2 && IsSePlaying(s.e)) c.WaitState = WS_SE;
  if (kind == 0 && (IsVoicePlaying(s.e) || IsSePlaying(s.e))) c.WaitState = WS_VOICE_SE;
  return StepEnd::kYield;
}

// byte n; n variable codes: the object, then the values of its fields 1 to n - 1.
StepEnd ObjectFields(Step &s) {
  uint8_t n = s.in.U8();
  std::array<uint16_t, 255> codes{};
  for (int i = 0; i < n; ++i) codes[static_cast<size_t>(i)] = s.in.U16();
  if (!s.in.ok() || n == 0) return StepEnd::kContinue;
  int object = ReadParam(s.e, codes[0]);
  if (object < 0 || object >= kSceneObjects || n - 1 > kObjectFieldsWritten) {
    ScriptReport(s.e, kReportRuntime, script_message::kOutOfRange);
    return StepEnd::kContinue;
  }
  for (int k = 1; k < n; ++k)
    s.S(S_OBJECTS + kObjectFields * object + k) = ReadParam(s.e, codes[static_cast<size_t>(k)]);
  return StepEnd::kContinue;
}

StepEnd GameCleared(Step &s) {
  SetFlagE(s.e, kClearedFlag);
  WriteSave(s.e, 0);
  ReturnToScript(s.e);
  ResetScene(s.e, 0);
  restoreGraphics(s.e, true);
  return StepEnd::kYield;
}

}  // namespace

StepEnd ExecControl(Step &s) {
  ScriptState &st = s.script();
  CoreState &c = s.core();
  switch (s.opcode) {
    case OP_CALC:
      EvalExprAt(s.e, kExprAssign, s.in);
      return StepEnd::kContinue;
    case OP_LABEL:
      s.in.U8();
      return StepEnd::kContinue;
    case OP_BLOCK_OPEN:
      return BlockOpen(s);
    case OP_BLOCK_CLOSE:
      return BlockClose(s);
    case OP_OPTION:
    case OP_BREAK:
      return LeaveChoiceBlock(s);
    case OP_JMP:
      return Jump(s);
    case OP_CALL:
      return Call(s);
    case OP_GO:
      return GoToLabel(s);
    case OP_IF:
    case OP_LOOP:
      return Condition(s);
    case OP_ELSE:
      // A block skipped just before (2) lets the ELSE branch run; anything else skips it.
      st.SkipNext = st.SkipNext == 2 ? 0 : 1;
      return StepEnd::kContinue;
    case OP_END:
      return Return(s);
    case OP_STOP:
      c.SkipMode = false;
      return StepEnd::kYield;
    case OP_SLEEP:
      return Sleep(s);
    case OP_UNTIL:
      return Until(s);
    case OP_CLICK:
      c.WaitState = WS_CLICK;
      setAutoCountdown(s.e, kClickWaitCharacters);
      return StepEnd::kYield;
    case OP_VSYNC:
      c.RepeatStep = 0;
      return StepEnd::kYield;
    case OP_GAME:
      return StepEnd::kYield;
    case OP_MAINTENANCE:
      s.in.U8();
      return StepEnd::kYield;
    case OP_OBJ:
      return ObjectFields(s);
    case OP_TW_SET: {
      uint8_t shown = s.in.U8();
      if (s.in.ok()) s.S(S_WINDOW_SETTING) = shown;
      return StepEnd::kContinue;
    }
    case OP_GAMEINIT:
      NewGameState(s.e);
      return StepEnd::kContinue;
    case OP_MEMCLR:
      ResetScene(s.e, 0);
      restoreGraphics(s.e, true);
      return StepEnd::kContinue;
    case OP_GAMECLR:
      return GameCleared(s);
    case OP_TITLE: {
      uint16_t title = s.in.U16();
      if (!s.in.ok()) return StepEnd::kContinue;
      st.message.sceneTitle = s.Text(title);
      ResetScene(s.e, 0);
      return StepEnd::kContinue;
    }
    case OP_SAVECTRL: {
      uint8_t level = s.in.U8();
      if (!s.in.ok()) return StepEnd::kContinue;
      s.S(S_SAVE_CONTROL) = level;
      UpdateWindowMenu(s.e, 0);
      return StepEnd::kContinue;
    }
    case OP_SAVE_THMB: {
      uint16_t picture = s.in.U16();
      if (s.in.ok()) st.message.thumbnail = s.Text(picture);
      return StepEnd::kContinue;
    }
    default:
      return SkipRecord(s);
  }
}

}  // namespace hotaru
