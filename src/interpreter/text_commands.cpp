// Message lines, speaker names, the waits after text, and remarks.

#include <string>

#include "base/config_table.h"
#include "base/engine.h"
#include "roll/roll.h"
#include "script/contexts.h"
#include "script/opcodes.h"
#include "interpreter/step.h"
#include "text/message_text.h"
#include "text/message_window.h"

namespace hotaru {
namespace {


StepEnd MessageLine(Step &s) {
  uint16_t index = s.in.U16();
  if (!s.in.ok()) return StepEnd::kContinue;
  std::string text = substituteNames(s.e, s.Text(index));
  CoreState &c = s.core();
  if (c.GameMode == GM_ROLL) {
    AddRollLine(s.e, text);
    return StepEnd::kYield;
  }
  s.script().message.text = text;
  s.S(S_COMMAND_OFFSET) = static_cast<int32_t>(s.in.pos());
  uint32_t colour = LineColour(s.e, s.contextIndex);
  if (c.SkipMode) c.RepeatStep = 1;  // a skipped line does not hold the frame
  StartMessageLine(s.e, text, colour);
  updateMessage(s.e);
  return StepEnd::kYield;
}

// byte: the number of the player name (0-3) that speaks.
StepEnd PlayerSpeaker(Step &s) {
  uint8_t n = s.in.U8();
  if (!s.in.ok()) return StepEnd::kContinue;
  const auto &names = s.e.settings.playerNames;
  std::string name = n < names.size() ? names[n] : std::string();
  setSpeakerName(s.e, name, LineColour(s.e, s.contextIndex));
  s.script().message.speaker = name;
  return StepEnd::kContinue;
}

StepEnd Speaker(Step &s) {
  uint16_t index = s.in.U16();
  if (!s.in.ok()) return StepEnd::kContinue;
  const std::string &name = s.Text(index);
  setSpeakerName(s.e, substituteNames(s.e, name), LineColour(s.e, s.contextIndex));
  s.script().message.speaker = name;
  return StepEnd::kContinue;
}

}  // namespace

StepEnd ExecText(Step &s) {
  CoreState &c = s.core();
  switch (s.opcode) {
    case OP_TEXT:
      return MessageLine(s);
    case OP_REMARK:
      // A remark yields, but asks for the next record at once: remarks cost no frame.
      s.in.U16();
      c.RepeatStep = 1;
      return StepEnd::kYield;
    case OP_BLANK:
      if (c.GameMode == GM_ROLL) AddRollLine(s.e, "");
      return StepEnd::kContinue;
    case OP_PAGE_WAIT: {
      int shown = TakeShownCharacters(s.e);
      if (s.e.settings.B(ConfigOffset("text", "line_wait_mode")) != 0) setAutoCountdown(s.e, shown);
      c.WaitState = WS_CLICK_TEXT;
      return StepEnd::kYield;
    }
    case OP_CLICK_WAIT:
      c.WaitState = WS_CLICK;
      setAutoCountdown(s.e, kClickWaitCharacters);
      TakeShownCharacters(s.e);
      return StepEnd::kYield;
    case OP_PLAYER_SPEAKER:
      return PlayerSpeaker(s);
    case OP_SPEAKER:
      return Speaker(s);
    case OP_BAD_COMMAND:
      s.in.U16();  // the text of the line that did not compile
      return StepEnd::kContinue;
    default:
      return SkipRecord(s);
  }
}

}  // namespace hotaru
