#pragma once
// One step of the interpreter as the opcode handlers see it: the record being executed,
// a reader at its parameters (whose position is the working offset), and how the step
// ends. Shared by the interpreter's handler files only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/engine.h"
#include "script/code_reader.h"
#include "script/script_state.h"

namespace hotaru {

// Characters the auto-advance counts for a click wait without text of its own.
inline constexpr int kClickWaitCharacters = 20;

enum class StepEnd {
  kContinue,  // the next record may run in this frame
  kYield,     // the frame's script work ends
  kStopped,   // the game mode stopped on a script error; the offset stays on this record
};

struct Step {
  Engine &e;
  int contextIndex;
  ScriptContext &context;
  uint32_t recordStart;
  uint32_t bodyEnd;  // where the next record starts when this one is stepped over whole
  uint8_t opcode;
  CodeReader in;
  std::optional<uint32_t> resume;  // a jump: where the step continues instead of in.pos()

  ScriptState &script() { return e.script; }
  CoreState &core() { return e.core; }
  int32_t &S(int index) { return GameState(e, index); }
  int32_t G(int index) const { return e.vars.G[static_cast<size_t>(index)]; }

  // The text of a pool index; empty for 0xFFFF and for an index past the pool.
  const std::string &Text(uint16_t index) const;
};

// Reports the problem and stops the game mode.
StepEnd StopScript(Step &s, const char *report);
// Continues at a code offset of the script; a target outside the code stops the game.
StepEnd JumpTo(Step &s, uint32_t target, StepEnd end = StepEnd::kContinue);
// Steps over the rest of the record.
StepEnd SkipRecord(Step &s, StepEnd end = StepEnd::kContinue);

// The end offset of the choice block open at the current block depth, if there is one.
std::optional<uint32_t> ChoiceBlockEnd(const Step &s);
// Where context 0 goes on after a change of script: the step's own working offset too when
// it runs context 0.
void ResumeContextZero(Step &s, uint32_t offset);


// Handlers by family (one file each).
StepEnd ExecControl(Step &s);  // blocks, conditions, jumps, calls, waits, game state
StepEnd ExecText(Step &s);     // message lines, speakers, page waits, remarks
StepEnd ExecChoiceHeader(Step &s);
StepEnd ExecScene(Step &s);     // pictures, sprites, objects, transitions, the window
StepEnd ExecServices(Step &s);  // sound, saves, screens, viewer, title, roll, web

}  // namespace hotaru
