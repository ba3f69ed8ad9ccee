// Message lines, speaker names, the waits after text, and remarks.

#include <string>

#include "base/config_table.h"
#include "base/engine.h"
#include "interpreter/step.h"
#include "roll/roll.h"
#include "script/contexts.h"
#include "script/opcodes.h"
#include "text/message_text.h"
#include "text/message_window.h"
#include "text/translation.h"

namespace hotaru {

StepEnd ExecText(Step &s, const Operands &op) {
  const std::string &pooled = s.Text(op.Word(0));
  std::string text = substituteNames(s.e, pooled);
  CoreState &c = s.core();
  // Only the game's script runs in context 0, whose texts the catalogue's keys name.
  ShownText shown =
      s.contextIndex == 0 ? ShownMessageLine(s.e, s.recordStart, pooled) : ShownText{text, false};
  if (c.GameMode == GM_ROLL) {
    AddRollLine(s.e, shown);
    return StepEnd::kYield;
  }
  s.script().message.text = text;
  GameState(s.e, S_COMMAND_OFFSET) = static_cast<int32_t>(s.recordEnd);
  uint32_t colour = LineColour(s.e, s.contextIndex);
  if (c.SkipMode) c.RepeatStep = 1;  // a skipped line does not hold the frame
  StartMessageLine(s.e, text, colour, std::move(shown));
  updateMessage(s.e);
  return StepEnd::kYield;
}

// A remark yields, but asks for the next record at once: remarks cost no frame.
StepEnd ExecRemark(Step &s, const Operands &) {
  s.core().RepeatStep = 1;
  return StepEnd::kYield;
}

StepEnd ExecBlank(Step &s, const Operands &) {
  if (s.core().GameMode == GM_ROLL) AddRollLine(s.e, ShownText{});
  return StepEnd::kContinue;
}

StepEnd ExecPageWait(Step &s, const Operands &) {
  int shown = TakeShownCharacters(s.e);
  if (s.e.settings.B(ConfigOffset("text", "line_wait_mode")) != 0) setAutoCountdown(s.e, shown);
  s.core().WaitState = WS_CLICK_TEXT;
  return StepEnd::kYield;
}

StepEnd ExecClickWait(Step &s, const Operands &) {
  s.core().WaitState = WS_CLICK;
  setAutoCountdown(s.e, kClickWaitCharacters);
  TakeShownCharacters(s.e);
  return StepEnd::kYield;
}

// The number of the player name (0-3) that speaks.
StepEnd ExecPlayerSpeaker(Step &s, const Operands &op) {
  const size_t n = static_cast<size_t>(op.Int(0));
  const auto &names = s.e.settings.playerNames;
  std::string name = n < names.size() ? names[n] : std::string();
  setSpeakerName(s.e, name, LineColour(s.e, s.contextIndex));
  s.script().message.speaker = name;
  return StepEnd::kContinue;
}

StepEnd ExecSpeaker(Step &s, const Operands &op) {
  const std::string &name = s.Text(op.Word(0));
  setSpeakerName(s.e, substituteNames(s.e, name), LineColour(s.e, s.contextIndex));
  s.script().message.speaker = name;
  return StepEnd::kContinue;
}

}  // namespace hotaru
