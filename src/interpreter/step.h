#pragma once
// One step of the interpreter as the opcode handlers see it: the record being executed, its
// operands decoded from its row of the command table, and how the step ends. Shared by the
// interpreter's handler files only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/engine.h"
#include "script/record_decoder.h"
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
  uint32_t recordEnd;  // where the next record starts: the step goes on there
  uint8_t opcode;
  std::optional<uint32_t> resume;  // a jump: where the step continues instead

  ScriptState &script() { return e.script; }
  CoreState &core() { return e.core; }
  int32_t G(int index) const { return e.vars.G[static_cast<size_t>(index)]; }

  // The text of a pool index; empty for 0xFFFF and for an index past the pool.
  const std::string &Text(uint16_t index) const;
};

// Reports the problem and stops the game mode.
StepEnd StopScript(Step &s, const char *report);
// Continues at a code offset of the script; a target outside the code stops the game.
StepEnd JumpTo(Step &s, uint32_t target, StepEnd end = StepEnd::kContinue);
// Evaluates an expression operand of the record: a condition answers whether it holds, an
// assignment line performs its write and answers false.
bool Evaluate(Step &s, CodeSpan expression, int mode);

// The end offset of the choice block open at the current block depth, if there is one.
std::optional<uint32_t> ChoiceBlockEnd(const Step &s);
// Where context 0 goes on after a change of script: the step's own resume offset too when
// it runs context 0.
void ResumeContextZero(Step &s, uint32_t offset);

// The opcode handlers, one file for each family. A handler reads the operands that its row
// of the interpreter's dispatch table names, in the order of the record.
using Handler = StepEnd (*)(Step &s, const Operands &op);

// Message lines, speakers, the waits after text, remarks (text_commands.cpp).
StepEnd ExecText(Step &s, const Operands &op);
StepEnd ExecRemark(Step &s, const Operands &op);
StepEnd ExecBlank(Step &s, const Operands &op);
StepEnd ExecPageWait(Step &s, const Operands &op);
StepEnd ExecClickWait(Step &s, const Operands &op);
StepEnd ExecPlayerSpeaker(Step &s, const Operands &op);
StepEnd ExecSpeaker(Step &s, const Operands &op);

// Blocks, conditions, jumps, calls, waits and the game state (control_commands.cpp).
StepEnd ExecCalc(Step &s, const Operands &op);
StepEnd ExecBlockOpen(Step &s, const Operands &op);
StepEnd ExecBlockClose(Step &s, const Operands &op);
StepEnd ExecLeaveChoiceBlock(Step &s, const Operands &op);  // OPTION, BREAK
StepEnd ExecJmp(Step &s, const Operands &op);               // JMP, CHAIN
StepEnd ExecCall(Step &s, const Operands &op);
StepEnd ExecGo(Step &s, const Operands &op);
StepEnd ExecCondition(Step &s, const Operands &op);  // IF, LOOP
StepEnd ExecElse(Step &s, const Operands &op);
StepEnd ExecEnd(Step &s, const Operands &op);  // END, RETURN
StepEnd ExecStop(Step &s, const Operands &op);
StepEnd ExecSleep(Step &s, const Operands &op);
StepEnd ExecUntil(Step &s, const Operands &op);
StepEnd ExecGameInit(Step &s, const Operands &op);
StepEnd ExecTitle(Step &s, const Operands &op);
StepEnd ExecSaveCtrl(Step &s, const Operands &op);
StepEnd ExecGameClr(Step &s, const Operands &op);
StepEnd ExecYield(Step &s, const Operands &op);  // GAME, MAINTENANCE
StepEnd ExecTwSet(Step &s, const Operands &op);
StepEnd ExecVsync(Step &s, const Operands &op);
StepEnd ExecObj(Step &s, const Operands &op);
StepEnd ExecClick(Step &s, const Operands &op);
StepEnd ExecMemClr(Step &s, const Operands &op);
StepEnd ExecSaveThmb(Step &s, const Operands &op);

// SELECT, CLICKMAP, SWITCH and CJMP (choice_headers.cpp).
StepEnd ExecChoiceHeader(Step &s, const Operands &op);

// Pictures, sprites, objects, transitions and the window (scene_commands.cpp).
StepEnd ExecBg(Step &s, const Operands &op);  // BG, GRA, BGKEEP
StepEnd ExecSpr(Step &s, const Operands &op);
StepEnd ExecClrs(Step &s, const Operands &op);
StepEnd ExecShake(Step &s, const Operands &op);
StepEnd ExecWindowFade(Step &s, const Operands &op);  // WIN_OPEN, WIN_CLOSE
StepEnd ExecMask(Step &s, const Operands &op);
StepEnd ExecOvr(Step &s, const Operands &op);
StepEnd ExecObjSet(Step &s, const Operands &op);
StepEnd ExecObjDel(Step &s, const Operands &op);
StepEnd ExecObjMotion(Step &s, const Operands &op);  // OBJ_IN, OBJ_OUT, OBJ_MOV
StepEnd ExecAnim(Step &s, const Operands &op);
StepEnd ExecMakeMask(Step &s, const Operands &op);
StepEnd ExecFace(Step &s, const Operands &op);
StepEnd ExecScroll(Step &s, const Operands &op);
StepEnd ExecUpdate(Step &s, const Operands &op);
StepEnd ExecSpriteMotion(Step &s, const Operands &op);  // IN_SPR, OUT_SPR, MOV_SPR
StepEnd ExecCls(Step &s, const Operands &op);
StepEnd ExecPosSpr(Step &s, const Operands &op);
StepEnd ExecMfade(Step &s, const Operands &op);
StepEnd ExecChar(Step &s, const Operands &op);
StepEnd ExecDelChar(Step &s, const Operands &op);
StepEnd ExecChgTw(Step &s, const Operands &op);
StepEnd ExecTwMode(Step &s, const Operands &op);
StepEnd ExecTransSpr(Step &s, const Operands &op);
StepEnd ExecZoomSpr(Step &s, const Operands &op);
StepEnd ExecBring(Step &s, const Operands &op);
StepEnd ExecBgZoom(Step &s, const Operands &op);

// Sound, saves, screens, the viewer, the title, the roll and the web (service_commands.cpp).
StepEnd ExecCv(Step &s, const Operands &op);
StepEnd ExecSe(Step &s, const Operands &op);
StepEnd ExecSeLoop(Step &s, const Operands &op);
StepEnd ExecSeOff(Step &s, const Operands &op);
StepEnd ExecMusic(Step &s, const Operands &op);
StepEnd ExecMulti(Step &s, const Operands &op);
StepEnd ExecLpseFo(Step &s, const Operands &op);
StepEnd ExecLpseFi(Step &s, const Operands &op);
StepEnd ExecLpseXf(Step &s, const Operands &op);
StepEnd ExecLoad(Step &s, const Operands &op);
StepEnd ExecExitGame(Step &s, const Operands &op);
StepEnd ExecSetName(Step &s, const Operands &op);
StepEnd ExecConfig(Step &s, const Operands &op);
StepEnd ExecViewer(Step &s, const Operands &op);
StepEnd ExecGraEntry(Step &s, const Operands &op);
StepEnd ExecMap(Step &s, const Operands &op);
StepEnd ExecDict(Step &s, const Operands &op);
StepEnd ExecRollMode(Step &s, const Operands &op);
StepEnd ExecWeb(Step &s, const Operands &op);

}  // namespace hotaru
