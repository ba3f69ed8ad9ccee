// Commands handed to the scene, the transitions and the message window, with their
// values decoded from the record.

#include <algorithm>
#include <string>
#include <vector>

#include "base/engine.h"
#include "graphics/scene.h"
#include "interpreter/step.h"
#include "roll/roll.h"
#include "script/opcodes.h"
#include "sound/sound.h"
#include "text/backlog.h"
#include "text/face.h"
#include "text/message_text.h"
#include "text/message_window.h"

namespace hotaru {
namespace {

constexpr int kInstantEffect = 4;
constexpr size_t kLayoutSlots = 5;
constexpr int kZoomUnit = 256;
constexpr int kBringStep = 64;

}  // namespace

// BG, GRA, BGKEEP: effect, name.
StepEnd ExecBg(Step &s, const Operands &op) {
  int effect = op.Int(0);
  const std::string &name = s.Text(op.Word(1));
  if (s.core().GameMode == GM_ROLL) {
    RollBackground(s.e, name);
    return StepEnd::kYield;
  }
  ClearCarriedText(s.e);
  // Quick screen effects make every animated change instant, unless S3 insists.
  if (s.G(PS_QUICK_EFFECTS) != 0 && effect != 0 && GameState(s.e, S_FORCE_EFFECTS) == 0)
    effect = kInstantEffect;
  ShowBackground(s.e, name, effect, s.opcode == OP_BGKEEP);
  return effect == 0 ? StepEnd::kContinue : StepEnd::kYield;
}

// SPR: effect, then the names (0xFFFF an empty slot).
StepEnd ExecSpr(Step &s, const Operands &op) {
  OperandList list = op.List(0);
  std::vector<std::string> names;
  for (size_t i = 0; i < list.size() && names.size() < kLayoutSlots; ++i)
    names.push_back(s.Text(list[i]));
  ClearCarriedText(s.e);
  ShowSprites(s.e, op.Int(0), names);
  NoteSpriteLine(s.e, s.context.line);  // kept with the backlog's pages
  return StepEnd::kContinue;
}

StepEnd ExecClrs(Step &s, const Operands &op) {
  ClearSprites(s.e, op.Int(0));
  return StepEnd::kContinue;
}

// BRING: speed, then the steps; each step zooms its sprite a quarter more.
StepEnd ExecBring(Step &s, const Operands &op) {
  OperandList steps = op.List(0);
  std::vector<int> zooms;
  for (size_t i = 0; i < steps.size(); ++i) zooms.push_back(kZoomUnit + kBringStep * steps[i]);
  if (steps.size() > 0) {
    GameState(s.e, S_BRING_COUNT) = static_cast<int32_t>(steps.size());
  } else {
    zooms.assign(kLayoutSlots, kZoomUnit);
  }
  BringSprites(s.e, op.Int(0), zooms);
  return StepEnd::kContinue;
}

// SHAKE: type, amplitude and time; a shake of at least two steps, twice as fast when
// skipping.
StepEnd ExecShake(Step &s, const Operands &op) {
  int amplitude = op.Int(1) & 0xFF;
  int time = op.Int(2) & 0xFF;
  if (amplitude == 0) amplitude = 10;
  if (time == 0) time = 80;
  int steps = std::max(2, time / (s.core().SkipMode ? 20 : 10));
  StartShake(s.e, op.Int(0) + 1, amplitude, steps);
  return StepEnd::kContinue;
}

StepEnd ExecAnim(Step &s, const Operands &op) {
  StopVoice(s.e);
  StopSe(s.e);
  std::string name = s.Text(op.Word(0));
  if (!name.empty() && name[0] == '#') name.erase(0, 1);
  if (!name.empty() && PlayMovie(s.e, name)) s.core().EffectState = 1;
  return StepEnd::kYield;
}

// CHG_TW: the window picture and ten layout values: window x, y, text offset x, y, text
// area width, height, name box x, y, click mark x, y.
StepEnd ExecChgTw(Step &s, const Operands &op) {
  SetWindowPicture(s.e, s.Text(op.Word(0)));
  for (int i = 0; i < 6; ++i) GameState(s.e, S_WINDOW_X + i) = op.Int(static_cast<size_t>(1 + i));
  GameState(s.e, S_NAME_BOX_X) = op.Int(7);
  GameState(s.e, S_NAME_BOX_Y) = op.Int(8);
  GameState(s.e, S_CLICK_MARK_X) = op.Int(9);
  GameState(s.e, S_CLICK_MARK_Y) = op.Int(10);
  buildWindowMode(s.e, 2);
  return StepEnd::kContinue;
}

StepEnd ExecOvr(Step &s, const Operands &op) {
  ShowOverlay(s.e, s.Text(op.Word(1)), op.Int(0));
  return StepEnd::kContinue;
}

StepEnd ExecFace(Step &s, const Operands &op) {
  const int effect = op.Int(0);
  ShowFace(s.e, s.Text(op.Word(1)), effect);
  if (effect == 0) s.core().RepeatStep = 1;
  return StepEnd::kContinue;
}

// OBJ_SET: object, name, x, y and a fifth value.
StepEnd ExecObjSet(Step &s, const Operands &op) {
  SetObject(s.e, op.Int(0), s.Text(op.Word(1)), op.Int(2), op.Int(3), op.Int(4));
  s.core().RepeatStep = 1;
  return StepEnd::kContinue;
}

StepEnd ExecObjDel(Step &s, const Operands &op) {
  DeleteObject(s.e, op.Int(0));
  s.core().RepeatStep = 1;
  return StepEnd::kContinue;
}

// OBJ_IN, OBJ_OUT, OBJ_MOV: sub-kind, object, time, x, y and a fourth value.
StepEnd ExecObjMotion(Step &s, const Operands &op) {
  MoveObject(s.e, op.Int(0), op.Int(1), op.Int(2), op.Int(3), op.Int(4), op.Int(5));
  return StepEnd::kContinue;
}

// POS_SPR: slot, x, y and a third value.
StepEnd ExecPosSpr(Step &s, const Operands &op) {
  PlaceSprite(s.e, op.Int(0), op.Int(1), op.Int(2), op.Int(3));
  s.core().RepeatStep = 1;
  return StepEnd::kContinue;
}

StepEnd ExecTransSpr(Step &s, const Operands &op) {
  SetSpriteAlpha(s.e, op.Int(0), op.Int(1));
  s.core().RepeatStep = 1;
  return StepEnd::kContinue;
}

// ZOOM_SPR: slot and zoom; the third value is written by the command and used by nothing.
StepEnd ExecZoomSpr(Step &s, const Operands &op) {
  ZoomSprite(s.e, op.Int(0), op.Int(1));
  s.core().RepeatStep = 1;
  return StepEnd::kContinue;
}

// IN_SPR, OUT_SPR, MOV_SPR: slot, time, x, y.
StepEnd ExecSpriteMotion(Step &s, const Operands &op) {
  MoveSprite(s.e, s.opcode - OP_IN_SPR, op.Int(0), op.Int(1), op.Int(2), op.Int(3));
  return StepEnd::kYield;
}

// BGZOOM: zoom, time, x, y.
StepEnd ExecBgZoom(Step &s, const Operands &op) {
  const int time = op.Int(1);
  ZoomBackground(s.e, op.Int(0), time, op.Int(2), op.Int(3));
  if (time == 0) s.core().RepeatStep = 1;
  return StepEnd::kContinue;
}

// SCROLL: name, direction, speed.
StepEnd ExecScroll(Step &s, const Operands &op) {
  ScrollPicture(s.e, s.Text(op.Word(0)), op.Int(1), op.Int(2));
  return StepEnd::kContinue;
}

// CHAR: slot, name, x, y.
StepEnd ExecChar(Step &s, const Operands &op) {
  ShowCharacter(s.e, op.Int(0), s.Text(op.Word(1)), op.Int(2), op.Int(3));
  s.core().RepeatStep = 1;
  return StepEnd::kContinue;
}

StepEnd ExecDelChar(Step &s, const Operands &op) {
  DeleteCharacter(s.e, op.Int(0));
  s.core().RepeatStep = 1;
  return StepEnd::kContinue;
}

StepEnd ExecMask(Step &s, const Operands &op) {
  SetRulePicture(s.e, s.Text(op.Word(0)));
  return StepEnd::kYield;
}

StepEnd ExecMakeMask(Step &s, const Operands &op) {
  MakeRulePattern(s.e, op.Int(0));
  return StepEnd::kContinue;
}

StepEnd ExecUpdate(Step &s, const Operands &op) {
  startTransition(s.e, op.Int(0));
  return StepEnd::kYield;
}

// MFADE: time, rule picture; nothing while skipping.
StepEnd ExecMfade(Step &s, const Operands &op) {
  if (s.core().SkipMode) return StepEnd::kContinue;
  RuleFade(s.e, op.Int(0), s.Text(op.Word(1)));
  return StepEnd::kYield;
}

StepEnd ExecWindowFade(Step &s, const Operands &op) {
  if (s.opcode == OP_WIN_OPEN) {
    WindowFadeIn(s.e, op.Int(0));
  } else {
    WindowFadeOut(s.e, op.Int(0));
  }
  return StepEnd::kYield;
}

StepEnd ExecTwMode(Step &s, const Operands &op) {
  buildWindowMode(s.e, op.Int(0));
  return StepEnd::kContinue;
}

StepEnd ExecCls(Step &s, const Operands &) {
  clearPage(s.e);
  return StepEnd::kYield;
}

}  // namespace hotaru
