// ScriptStep: one record of a script context, and the helpers its handlers share.

#include "interpreter/interpreter.h"

#include "base/engine.h"
#include "script/opcodes.h"
#include "script/report.h"
#include "script/script_messages.h"
#include "interpreter/step.h"
#include "script/script_state.h"
#include "text/message_text.h"
#include "text/message_window.h"

namespace hotaru {
namespace {

constexpr uint32_t kRecordHeaderBytes = 3;  // u16 line index, u8 body length

// Whether the text, the window or a screen effect holds the script back this frame. S12
// says which effects do: 0 any effect, 1 any below 3; other values none.
bool HeldBack(Engine &e) {
  if (IsTextAppearing(e) || IsWindowFading(e)) return true;
  const int hold = GameState(e, S_EFFECT_HOLD);
  const int effect = e.core.EffectState;
  return (hold == 0 && effect != 0) || (hold == 1 && effect < 3);
}

StepEnd Execute(Step &s) {
  switch (s.opcode) {
    case OP_TEXT:
    case OP_REMARK:
    case OP_BLANK:
    case OP_PAGE_WAIT:
    case OP_CLICK_WAIT:
    case OP_PLAYER_SPEAKER:
    case OP_SPEAKER:
    case OP_BAD_COMMAND:
      return ExecText(s);
    case OP_SELECT:
    case OP_CLICKMAP:
    case OP_SWITCH:
    case OP_CJMP:
      return ExecChoiceHeader(s);
    case OP_CALC:
    case OP_LABEL:
    case OP_BLOCK_OPEN:
    case OP_BLOCK_CLOSE:
    case OP_OPTION:
    case OP_JMP:
    case OP_CALL:
    case OP_GO:
    case OP_IF:
    case OP_ELSE:
    case OP_END:
    case OP_STOP:
    case OP_SLEEP:
    case OP_UNTIL:
    case OP_GAMEINIT:
    case OP_LOOP:
    case OP_TITLE:
    case OP_SAVECTRL:
    case OP_GAMECLR:
    case OP_MAINTENANCE:
    case OP_BREAK:
    case OP_TW_SET:
    case OP_VSYNC:
    case OP_OBJ:
    case OP_GAME:
    case OP_CLICK:
    case OP_MEMCLR:
    case OP_SAVE_THMB:
      return ExecControl(s);
    case OP_BG:
    case OP_BGKEEP:
    case OP_SPR:
    case OP_CLRS:
    case OP_SHAKE:
    case OP_WIN_OPEN:
    case OP_WIN_CLOSE:
    case OP_MASK:
    case OP_OVR:
    case OP_OBJ_SET:
    case OP_OBJ_DEL:
    case OP_OBJ_MOTION:
    case OP_ANIM:
    case OP_MAKE_MASK:
    case OP_FACE:
    case OP_SCROLL:
    case OP_UPDATE:
    case OP_IN_SPR:
    case OP_OUT_SPR:
    case OP_MOV_SPR:
    case OP_CLS:
    case OP_POS_SPR:
    case OP_MFADE:
    case OP_CHAR:
    case OP_DEL_CHAR:
    case OP_CHG_TW:
    case OP_TW_MODE:
    case OP_TRANS_SPR:
    case OP_ZOOM_SPR:
    case OP_BRING:
    case OP_BGZOOM:
      return ExecScene(s);
    case OP_CV:
    case OP_SE:
    case OP_SELOOP:
    case OP_SEOFF:
    case OP_MUSIC:
    case OP_MULTI:
    case OP_LPSEFO:
    case OP_LPSEFI:
    case OP_LPSEXF:
    case OP_LOAD:
    case OP_EXITGAME:
    case OP_SETNAME:
    case OP_CONFIG:
    case OP_VIEWER:
    case OP_GRA_ENTRY:
    case OP_MAP:
    case OP_DICT:
    case OP_ROLLMODE:
    case OP_WEB:
      return ExecServices(s);
    default:
      return SkipRecord(s);  // no action: NOP, XFADE, WATCH, DBG_MODE, SPECIAL, unknown
  }
}

}  // namespace

const std::string &Step::Text(uint16_t index) const {
  static const std::string kEmpty;
  return index < context.pool.size() ? context.pool[index] : kEmpty;
}

StepEnd StopScript(Step &s, const char *report) {
  ScriptReport(s.e, kReportRuntime, report);
  s.e.core.GameMode = GM_STOPPED;
  return StepEnd::kStopped;
}

StepEnd JumpTo(Step &s, uint32_t target, StepEnd end) {
  if (target >= s.context.codeSize) return StopScript(s, script_message::kOutsideCode);
  s.resume = target;
  return end;
}

StepEnd SkipRecord(Step &s, StepEnd end) {
  s.resume = s.bodyEnd;
  return end;
}

std::optional<uint32_t> ChoiceBlockEnd(const Step &s) {
  const ScriptState &st = s.e.script;
  if (st.BlockDepth < 0 || st.BlockDepth >= kChoiceDepths) return std::nullopt;
  uint32_t end = st.choices[static_cast<size_t>(st.BlockDepth)].endOffset;
  if (end == 0) return std::nullopt;
  return end;
}

void ResumeContextZero(Step &s, uint32_t offset) {
  ScriptContext &zero = s.e.script.contexts[0];
  zero.offset = offset;
  if (&s.context == &zero) s.resume = offset;
}

int ScriptStep(Engine &e, int context) {
  if (context < 0 || context >= kScriptContexts) return 1;
  if (HeldBack(e)) return 1;
  ScriptContext &c = e.script.contexts[static_cast<size_t>(context)];
  const uint32_t start = c.offset;
  if (start > c.codeSize || c.codeSize - start < kRecordHeaderBytes + 1 || c.code[start + 2] == 0 ||
      c.code[start + 2] > c.codeSize - start - kRecordHeaderBytes) {
    ScriptReport(e, kReportRuntime, script_message::kOutsideCode);
    e.core.GameMode = GM_STOPPED;
    return 1;
  }
  GameState(e, S_COMMAND_OFFSET) = static_cast<int32_t>(start);
  c.line = ReadLE16(&c.code[start]);
  const uint32_t bodyStart = start + kRecordHeaderBytes;
  const uint32_t bodyEnd = bodyStart + c.code[start + 2];
  const uint8_t opcode = c.code[bodyStart];

  ScriptState &st = e.script;
  if (st.SkipNext == 1 && opcode != OP_BLOCK_OPEN) {
    st.SkipNext = 0;
    c.offset = bodyEnd;
    return 0;
  }

  Step s{e, context, c, start, bodyEnd, opcode, CodeReader(c, bodyStart + 1), std::nullopt};
  StepEnd end = Execute(s);
  if (end != StepEnd::kStopped && !s.in.ok()) end = StopScript(s, script_message::kOutsideCode);
  if (end == StepEnd::kStopped) return 1;
  c.offset = s.resume ? *s.resume : s.in.pos();
  if (end == StepEnd::kYield) return 1;
  return GameState(e, S_SINGLE_STEP) != 0 ? 1 : 0;
}

}  // namespace hotaru
