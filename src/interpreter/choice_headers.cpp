// The headers of choice blocks: SELECT (a menu), CLICKMAP (a picture map), SWITCH (the
// first option whose condition holds) and CJMP (the option a variable selects).
//
// Header operands: SELECT and CJMP a variable code, CLICKMAP a text index, SWITCH nothing;
// then the option table: the offsets of the options' records, and the offset of the record
// that closes the block. An option record holds a text index and its condition (an empty
// one is the end byte alone).

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/engine.h"
#include "choices/choices.h"
#include "interpreter/step.h"
#include "resources/text_utils.h"
#include "script/command_table.h"
#include "script/expression.h"
#include "script/opcodes.h"
#include "script/report.h"
#include "script/script_messages.h"
#include "script/variables.h"
#include "text/message_text.h"

namespace hotaru {
namespace {

constexpr uint16_t kNoVariable = 0xFFFF;
constexpr RecordLayout kOptionLayout = LayoutOf(DecoderFor(OP_OPTION, -1)->signature);

// The options whose conditions hold, as the choice menus and the jumps need them.
struct Prepared {
  ChoiceTable table;
  std::array<uint32_t, kMaxOptions> recordEnds{};  // of the table's options
  std::array<uint8_t, kMaxOptions> visible{};
  uint32_t cancel = 0;
  std::optional<uint32_t> firstRecordEnd;  // of the first option available, CANCEL or not
};

// Reads one option record and evaluates its condition; false when the record does not lie
// inside the code or its body is not an option's.
bool PrepareOption(Step &s, uint32_t offset, int i, Prepared &p) {
  const std::span<const uint8_t> code(s.context.code.data(), s.context.codeSize);
  std::optional<RecordFrame> record = RecordAt(code, offset);
  if (!record) return false;
  std::optional<Operands> op = DecodeOperandsAs<kOptionLayout>(code, record->bodyStart + 1);
  if (!op || op->end() != record->end) return false;
  const CodeSpan condition = op->Expression(1);
  // A condition of the end byte alone always holds.
  if (condition.size > 1 && !Evaluate(s, condition, kExprCondition)) return true;
  if (!p.firstRecordEnd) p.firstRecordEnd = record->end;
  const std::string &text = s.Text(op->Word(0));
  const uint32_t resume = condition.start + condition.size;
  if (UpperAscii(text) == "CANCEL") {
    p.cancel = resume;  // never shown: a right click takes it
    return true;
  }
  p.visible[static_cast<size_t>(i)] = 1;
  size_t n = static_cast<size_t>(p.table.count++);
  p.table.texts[n] = text;
  p.table.resumeOffsets[n] = resume;
  p.table.records[n] = offset;
  p.recordEnds[n] = record->end;
  return true;
}

}  // namespace

// SELECT and CJMP: variable, options; CLICKMAP: map name, options; SWITCH: options.
StepEnd ExecChoiceHeader(Step &s, const Operands &operands) {
  const uint8_t op = s.opcode;
  const uint16_t variable = op == OP_SELECT || op == OP_CJMP ? operands.Word(0) : kNoVariable;
  const uint16_t mapName = op == OP_CLICKMAP ? operands.Word(0) : 0;
  const size_t table = operands.size() - 1;
  const OperandList offsets = operands.List(table);
  const uint16_t blockEnd = operands.Word(table);

  ScriptState &st = s.script();
  if (st.BlockDepth < 0) return StopScript(s, script_message::kBlockNesting);
  if (st.BlockDepth >= kMaxBlockDepth) return StopScript(s, script_message::kBlocksTooDeep);
  int preset = 0;
  if (variable != kNoVariable) {
    // CJMP counts from 1; the largest value stays the largest rather than overflowing.
    const int64_t value = int64_t{ReadExpr(s.e, variable)} + (op == OP_CJMP ? 1 : 0);
    preset = static_cast<int>(std::min<int64_t>(value, INT32_MAX));
  }
  int count = static_cast<int>(offsets.size());
  if (count > static_cast<int>(kMaxOptions)) {
    ScriptReport(s.e, kReportRuntime, script_message::kTooManyOptions);
    count = static_cast<int>(kMaxOptions);
  }
  Prepared p;
  for (int i = 0; i < count; ++i)
    if (!PrepareOption(s, offsets[static_cast<size_t>(i)], i, p))
      return StopScript(s, script_message::kOutsideCode);
  p.table.endOffset = blockEnd;

  // Where the step goes on: SWITCH and a preset jump past an option's record, a CJMP that
  // names no available option leaves the block, a menu or map resumes after the header.
  const bool presetTaken = preset >= 1 && preset <= p.table.count;
  const bool presetMissed = !presetTaken && (preset != 0 || op == OP_CJMP) && op != OP_SWITCH;
  if (presetMissed) ScriptReport(s.e, kReportRuntime, script_message::kNoPresetOption);
  std::optional<uint32_t> jump;
  if (op == OP_SWITCH) jump = p.firstRecordEnd.value_or(blockEnd);
  if (presetTaken) jump = p.recordEnds[static_cast<size_t>(preset - 1)];
  if (presetMissed && op == OP_CJMP) jump = blockEnd;
  if (jump && *jump >= s.context.codeSize) return StopScript(s, script_message::kOutsideCode);

  if (CarriedTextFlag(s.e) == 2) ClearCarriedText(s.e);
  // The block's own opening brace is never executed: the header enters the block.
  ++st.BlockDepth;
  st.choices[static_cast<size_t>(st.BlockDepth)] = p.table;
  st.optionVisible = p.visible;
  st.CancelTarget = p.cancel;
  if (jump) return JumpTo(s, *jump);
  // A preset beyond the options of a menu still lets the player choose.
  if (op == OP_SELECT) openChoice(s.e);
  if (op == OP_CLICKMAP) openClickMap(s.e, s.Text(mapName & 0xFF));  // the low byte names the map
  return StepEnd::kYield;
}

}  // namespace hotaru
