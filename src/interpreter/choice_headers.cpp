// The headers of choice blocks: SELECT (a menu), CLICKMAP (a picture map), SWITCH (the
// first option whose condition holds) and CJMP (the option a variable selects).
//
// Header body: SELECT and CJMP a variable code, CLICKMAP a text index, SWITCH nothing;
// then the option table: a count byte, the offsets of the options' records, and the
// offset of the record that closes the block. An option record holds a text index and
// its condition (an empty one is the end byte alone).

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "choices/choices.h"
#include "base/engine.h"
#include "resources/text_utils.h"
#include "script/expression.h"
#include "script/expression_tokens.h"
#include "script/opcodes.h"
#include "script/report.h"
#include "script/script_messages.h"
#include "interpreter/step.h"
#include "script/variables.h"
#include "text/message_text.h"

namespace hotaru {
namespace {

constexpr uint16_t kNoVariable = 0xFFFF;
constexpr uint32_t kRecordHeaderBytes = 3;

struct OptionTable {
  uint8_t count = 0;
  std::array<uint16_t, 255> offsets{};
  uint16_t end = 0;
};

// The options whose conditions hold, as the choice menus and the jumps need them.
struct Prepared {
  ChoiceTable table;
  std::array<uint32_t, kMaxOptions> recordEnds{};  // of the table's options
  std::array<uint8_t, kMaxOptions> visible{};
  uint32_t cancel = 0;
  std::optional<uint32_t> firstRecordEnd;  // of the first option available, CANCEL or not
};

// Reads one option record and evaluates its condition; false when the record does not lie
// inside the code.
bool PrepareOption(Step &s, uint32_t offset, int i, Prepared &p) {
  CodeReader r(s.context, offset);
  r.U16();
  uint8_t length = r.U8();
  r.U8();
  uint16_t textIndex = r.U16();
  uint32_t conditionStart = r.pos();
  uint8_t first = r.U8();
  if (!r.ok() || length == 0 || length > s.context.codeSize - offset - kRecordHeaderBytes)
    return false;
  bool available = true;
  uint32_t resume = r.pos();
  if (first != kTokenEnd) {
    CodeReader condition(s.context, conditionStart);
    available = EvalExprAt(s.e, kExprCondition, condition);
    if (!condition.ok()) return false;
    resume = condition.pos();
  }
  if (!available) return true;
  const uint32_t recordEnd = offset + kRecordHeaderBytes + length;
  if (!p.firstRecordEnd) p.firstRecordEnd = recordEnd;
  const std::string &text = s.Text(textIndex);
  if (UpperAscii(text) == "CANCEL") {
    p.cancel = resume;  // never shown: a right click takes it
    return true;
  }
  p.visible[static_cast<size_t>(i)] = 1;
  size_t n = static_cast<size_t>(p.table.count++);
  p.table.texts[n] = text;
  p.table.resumeOffsets[n] = resume;
  p.recordEnds[n] = recordEnd;
  return true;
}

}  // namespace

StepEnd ExecChoiceHeader(Step &s) {
  const uint8_t op = s.opcode;
  uint16_t variable = kNoVariable;
  uint16_t mapName = 0;
  if (op == OP_SELECT || op == OP_CJMP) variable = s.in.U16();
  if (op == OP_CLICKMAP) mapName = s.in.U16();
  OptionTable options;
  options.count = s.in.U8();
  for (int i = 0; i < options.count; ++i) options.offsets[static_cast<size_t>(i)] = s.in.U16();
  options.end = s.in.U16();
  if (!s.in.ok()) return StepEnd::kContinue;

  ScriptState &st = s.script();
  if (st.BlockDepth < 0 || st.BlockDepth >= kMaxBlockDepth)
    return StopScript(s, script_message::kBlockNesting);
  int preset = 0;
  if (variable != kNoVariable) {
    // CJMP counts from 1; the largest value stays the largest rather than overflowing.
    const int64_t value = int64_t{ReadExpr(s.e, variable)} + (op == OP_CJMP ? 1 : 0);
    preset = static_cast<int>(std::min<int64_t>(value, INT32_MAX));
  }
  int count = options.count;
  if (count > static_cast<int>(kMaxOptions)) {
    ScriptReport(s.e, kReportRuntime, script_message::kTooManyOptions);
    count = static_cast<int>(kMaxOptions);
  }
  Prepared p;
  for (int i = 0; i < count; ++i)
    if (!PrepareOption(s, options.offsets[static_cast<size_t>(i)], i, p))
      return StopScript(s, script_message::kOutsideCode);
  p.table.endOffset = options.end;

  // Where the step goes on: SWITCH and a preset jump past an option's record, a CJMP that
  // names no available option leaves the block, a menu or map resumes after the header.
  const bool presetTaken = preset >= 1 && preset <= p.table.count;
  const bool presetMissed = !presetTaken && (preset != 0 || op == OP_CJMP) && op != OP_SWITCH;
  if (presetMissed) ScriptReport(s.e, kReportRuntime, script_message::kNoPresetOption);
  std::optional<uint32_t> jump;
  if (op == OP_SWITCH) jump = p.firstRecordEnd.value_or(options.end);
  if (presetTaken) jump = p.recordEnds[static_cast<size_t>(preset - 1)];
  if (presetMissed && op == OP_CJMP) jump = options.end;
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
