// ScriptStep: one record of a script context, and the helpers its handlers share.

#include "interpreter/interpreter.h"

#include <array>
#include <iterator>
#include <utility>

#include "base/engine.h"
#include "interpreter/step.h"
#include "script/command_table.h"
#include "script/expression.h"
#include "script/opcodes.h"
#include "script/report.h"
#include "script/script_messages.h"
#include "script/script_state.h"
#include "text/message_text.h"
#include "text/message_window.h"

namespace hotaru {
namespace {

// Whether the text, the window or a screen effect holds the script back this frame. S12
// says which effects do: 0 any effect, 1 any below 3; other values none.
bool HeldBack(Engine &e) {
  if (IsTextAppearing(e) || IsWindowFading(e)) return true;
  const int hold = GameState(e, S_EFFECT_HOLD);
  const int effect = e.core.EffectState;
  return (hold == 0 && effect != 0) || (hold == 1 && effect < 3);
}

// What the interpreter does with a record: the layout letters its handler reads, which are
// those of the opcode's row in the command table, and the handler.
struct HandlerRow {
  Opcode opcode;
  std::string_view reads;
  Handler handler;
};

// One row for each opcode that does something, in opcode order (grep "ORDER OPCODES").
// Every other record is stepped over whole: NOP, LABEL, BAD_COMMAND, XFADE, WATCH,
// DBG_MODE, SPECIAL and the opcodes no command has.
constexpr HandlerRow kHandlerRows[] = {
    {OP_TEXT, "t", &ExecText},
    {OP_REMARK, "t", &ExecRemark},
    {OP_BLANK, "", &ExecBlank},
    {OP_PAGE_WAIT, "", &ExecPageWait},
    {OP_CLICK_WAIT, "", &ExecClickWait},
    {OP_CALC, "x", &ExecCalc},
    {OP_BLOCK_OPEN, "bo", &ExecBlockOpen},
    {OP_BLOCK_CLOSE, "bo", &ExecBlockClose},
    {OP_OPTION, "tx", &ExecLeaveChoiceBlock},
    {OP_PLAYER_SPEAKER, "b", &ExecPlayerSpeaker},
    {OP_SPEAKER, "t", &ExecSpeaker},
    {OP_BG, "ct", &ExecBg},
    {OP_BGKEEP, "ct", &ExecBg},
    {OP_SPR, "S", &ExecSpr},
    {OP_CLRS, "c", &ExecClrs},
    {OP_CV, "t", &ExecCv},
    {OP_SE, "t", &ExecSe},
    {OP_SELOOP, "tb", &ExecSeLoop},
    {OP_SEOFF, "b", &ExecSeOff},
    {OP_MUSIC, "h", &ExecMusic},
    {OP_JMP, "=t", &ExecJmp},
    {OP_CALL, "t", &ExecCall},
    {OP_GO, "t", &ExecGo},
    {OP_IF, "x", &ExecCondition},
    {OP_ELSE, "", &ExecElse},
    {OP_END, "", &ExecEnd},
    {OP_STOP, "", &ExecStop},
    {OP_SELECT, "vT", &ExecChoiceHeader},
    {OP_CLICKMAP, "tT", &ExecChoiceHeader},
    {OP_SHAKE, "bhh", &ExecShake},
    {OP_WIN_OPEN, "h", &ExecWindowFade},
    {OP_WIN_CLOSE, "h", &ExecWindowFade},
    {OP_SLEEP, "h", &ExecSleep},
    {OP_UNTIL, "b", &ExecUntil},
    {OP_GAMEINIT, "", &ExecGameInit},
    {OP_LOOP, "x", &ExecCondition},
    {OP_SWITCH, "T", &ExecChoiceHeader},
    {OP_BRING, "B", &ExecBring},
    {OP_TITLE, "t", &ExecTitle},
    {OP_SAVECTRL, "b", &ExecSaveCtrl},
    {OP_MASK, "t", &ExecMask},
    {OP_MAP, "t", &ExecMap},
    {OP_GAMECLR, "", &ExecGameClr},
    {OP_EXITGAME, "", &ExecExitGame},
    {OP_LOAD, "b", &ExecLoad},
    {OP_CJMP, "vT", &ExecChoiceHeader},
    {OP_SETNAME, "tb", &ExecSetName},
    {OP_CONFIG, "", &ExecConfig},
    {OP_VIEWER, "b", &ExecViewer},
    {OP_OVR, "ct", &ExecOvr},
    {OP_OBJ_SET, "bthhb", &ExecObjSet},
    {OP_OBJ_DEL, "b", &ExecObjDel},
    {OP_OBJ_MOTION, "=bhhhh", &ExecObjMotion},
    {OP_ANIM, "t", &ExecAnim},
    {OP_MAINTENANCE, "b", &ExecYield},
    {OP_BREAK, "", &ExecLeaveChoiceBlock},
    {OP_MAKE_MASK, "b", &ExecMakeMask},
    {OP_TW_SET, "b", &ExecTwSet},
    {OP_WEB, "t", &ExecWeb},
    {OP_FACE, "bt", &ExecFace},
    {OP_VSYNC, "", &ExecVsync},
    {OP_OBJ, "O", &ExecObj},
    {OP_SCROLL, "tbb", &ExecScroll},
    {OP_ROLLMODE, "bhhb", &ExecRollMode},
    {OP_GRA_ENTRY, "t", &ExecGraEntry},
    {OP_GAME, "", &ExecYield},
    {OP_UPDATE, "c", &ExecUpdate},
    {OP_IN_SPR, "bhhh", &ExecSpriteMotion},
    {OP_OUT_SPR, "bhhh", &ExecSpriteMotion},
    {OP_MOV_SPR, "bhhh", &ExecSpriteMotion},
    {OP_CLICK, "", &ExecClick},
    {OP_CLS, "", &ExecCls},
    {OP_POS_SPR, "bhhh", &ExecPosSpr},
    {OP_MFADE, "ht", &ExecMfade},
    {OP_CHAR, "bthh", &ExecChar},
    {OP_DEL_CHAR, "b", &ExecDelChar},
    {OP_MEMCLR, "", &ExecMemClr},
    {OP_MULTI, "t", &ExecMulti},
    {OP_CHG_TW, "thhhhhhhhhh", &ExecChgTw},
    {OP_TW_MODE, "b", &ExecTwMode},
    {OP_TRANS_SPR, "bb", &ExecTransSpr},
    {OP_ZOOM_SPR, "bhh", &ExecZoomSpr},
    {OP_DICT, "h", &ExecDict},
    {OP_SAVE_THMB, "t", &ExecSaveThmb},
    {OP_LPSEFO, "hb", &ExecLpseFo},
    {OP_BGZOOM, "hhhh", &ExecBgZoom},
    {OP_LPSEFI, "thb", &ExecLpseFi},
    {OP_LPSEXF, "th", &ExecLpseXf},
};

constexpr bool RowsFollowTheOpcodes() {
  for (size_t i = 1; i < std::size(kHandlerRows); ++i)
    if (kHandlerRows[i].opcode <= kHandlerRows[i - 1].opcode) return false;
  return true;
}
static_assert(RowsFollowTheOpcodes(), "ORDER OPCODES: one handler row for each opcode, in order");

constexpr bool EveryRowHasARecordLayout() {
  for (const HandlerRow &row : kHandlerRows)
    if (!DecoderFor(row.opcode, -1)) return false;
  return true;
}
static_assert(EveryRowHasARecordLayout(), "a handler for an opcode that no record has");

// For each opcode byte: its handler (none: the record is stepped over) and the decoder of
// its operands, made for the layout of the opcode's row in the command table.
struct Dispatch {
  Handler handler = nullptr;
  std::optional<Operands> (*decode)(std::span<const uint8_t> code, uint32_t from) = nullptr;
};

template <size_t... I>
constexpr std::array<Dispatch, 256> MakeDispatch(std::index_sequence<I...>) {
  std::array<Dispatch, 256> table{};
  ((table[kHandlerRows[I].opcode] =
        {kHandlerRows[I].handler,
         &DecodeOperandsAs<LayoutOf(DecoderFor(kHandlerRows[I].opcode, -1)->signature)>}),
   ...);
  return table;
}
constexpr std::array<Dispatch, 256> kDispatch =
    MakeDispatch(std::make_index_sequence<std::size(kHandlerRows)>{});

int EndOfStep(Engine &e, StepEnd end) {
  if (end != StepEnd::kContinue) return 1;
  return GameState(e, S_SINGLE_STEP) != 0 ? 1 : 0;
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

bool Evaluate(Step &s, CodeSpan expression, int mode) {
  return EvalDecodedExpr(
      s.e, mode,
      std::span<const uint8_t>(s.context.code.data() + expression.start, expression.size));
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
  const std::span<const uint8_t> code(c.code.data(), c.codeSize);
  const uint32_t start = c.offset;
  std::optional<RecordFrame> record = RecordAt(code, start);
  if (!record) {
    ScriptReport(e, kReportRuntime, script_message::kOutsideCode);
    e.core.GameMode = GM_STOPPED;
    return 1;
  }
  GameState(e, S_COMMAND_OFFSET) = static_cast<int32_t>(start);
  c.line = record->line;
  const uint8_t opcode = code[record->bodyStart];

  ScriptState &st = e.script;
  if (st.SkipNext == 1 && opcode != OP_BLOCK_OPEN) {
    st.SkipNext = 0;
    c.offset = record->end;
    return 0;
  }

  const Dispatch &dispatch = kDispatch[opcode];
  if (!dispatch.handler) {
    c.offset = record->end;
    return EndOfStep(e, StepEnd::kContinue);
  }
  std::optional<Operands> operands = dispatch.decode(code, record->bodyStart + 1);
  if (!operands) {
    // Operands that run off the code: nothing after this record can be trusted.
    ScriptReport(e, kReportRuntime, script_message::kOutsideCode);
    e.core.GameMode = GM_STOPPED;
    return 1;
  }
  if (operands->end() != record->end) {
    // A body that is not what its row describes is stepped over whole: the records after it
    // start where its header says.
    ScriptReport(e, kReportRuntime, script_message::kRecordMismatch);
    c.offset = record->end;
    return EndOfStep(e, StepEnd::kContinue);
  }

  Step s{e, context, c, start, record->end, opcode, std::nullopt};
  const StepEnd end = dispatch.handler(s, *operands);
  if (end == StepEnd::kStopped) return 1;
  c.offset = s.resume.value_or(record->end);
  return EndOfStep(e, end);
}

std::optional<std::string_view> HandlerLayout(uint8_t opcode) {
  for (const HandlerRow &row : kHandlerRows)
    if (row.opcode == opcode) return row.reads;
  return std::nullopt;
}

}  // namespace hotaru
