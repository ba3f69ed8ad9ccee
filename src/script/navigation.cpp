// Moving between and within scripts, the read marks of message lines, and the small
// operations other subsystems use on the interpreter's state.

#include <string>

#include "base/engine.h"
#include "resources/text_utils.h"
#include "script/contexts.h"
#include "script/record_decoder.h"
#include "script/report.h"
#include "script/script_messages.h"
#include "script/script_state.h"

namespace hotaru {

std::optional<uint32_t> FindLabel(const ScriptContext &c, std::string_view label) {
  const std::string wanted = UpperAscii(label);
  for (size_t i = 0; i < c.labelNames.size(); ++i) {
    if (UpperAscii(c.labelNames[i]) != wanted) continue;
    uint32_t offset = c.labelOffsets[i];
    if (offset >= c.codeSize) return std::nullopt;  // a label of a damaged script
    return offset;
  }
  return std::nullopt;
}

int GotoScript(Engine &e, std::string_view target, bool call) {
  ScriptState &st = e.script;
  if (call && st.callDepth >= kCallStackDepth) {
    ScriptReport(e, kReportRuntime, script_message::kCallTooDeep);
    return 1;
  }
  const std::string upper = UpperAscii(target);
  GameState(e, S_COLOUR_FILTER) = 0;
  GameState(e, S_CLICK_LOCK) = 0;
  ScriptContext &zero = st.contexts[0];
  if (call) {
    st.CallStack[static_cast<size_t>(st.callDepth)] = {zero.name, zero.offset, st.BlockDepth};
    ++st.callDepth;
  } else {
    st.BlockDepth = 0;
    st.callDepth = 0;
  }
  const size_t colon = upper.find(':');
  const std::string script = upper.substr(0, colon);
  if (!LoadScript(e, script, 0)) {
    if (call) --st.callDepth;
    ScriptReport(e, kReportRuntime,
                 script_message::kNoTargetHead + script + script_message::kNoTargetTail);
    return 1;
  }
  if (colon != std::string::npos) {
    const std::string label = upper.substr(colon + 1);
    std::optional<uint32_t> offset = FindLabel(zero, label);
    // A missing label starts the script from its beginning.
    if (offset) {
      zero.offset = *offset;
    } else {
      ScriptReport(e, kReportRuntime, script_message::kNoLabel + label);
    }
  }
  e.core.WaitState = WS_RUN;
  return 0;
}

int JumpToLabel(Engine &e, std::string_view label) {
  ScriptContext &zero = e.script.contexts[0];
  std::optional<uint32_t> offset = FindLabel(zero, label);
  if (!offset) {
    ScriptReport(e, kReportRuntime, script_message::kNoLabel + std::string(label));
    return 1;
  }
  zero.offset = *offset;
  return 0;
}

bool SeekLine(Engine &e, int line) {
  ScriptContext &zero = e.script.contexts[0];
  const std::span<const uint8_t> code(zero.code.data(), zero.codeSize);
  uint32_t pos = 0;
  while (std::optional<RecordFrame> record = RecordAt(code, pos)) {
    if (record->line >= line) {
      zero.offset = pos;
      return true;
    }
    pos = record->end;
  }
  return false;
}

void ResetCallAndBlockDepth(Engine &e) {
  e.script.BlockDepth = 0;
  e.script.callDepth = 0;
}

uint32_t CancelTarget(const Engine &e) {
  return e.script.CancelTarget;
}
void ClearCancelTarget(Engine &e) {
  e.script.CancelTarget = 0;
}
void ClearSceneTitle(Engine &e) {
  e.script.message.sceneTitle.clear();
}

}  // namespace hotaru
