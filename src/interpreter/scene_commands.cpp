// Commands handed to the scene, the transitions and the message window, with their
// values decoded from the record.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/engine.h"
#include "graphics/scene.h"
#include "roll/roll.h"
#include "script/opcodes.h"
#include "interpreter/step.h"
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

// BG, GRA, BGKEEP: effect byte, name.
StepEnd Background(Step &s) {
  int effect = s.in.U8();
  uint16_t name = s.in.U16();
  if (!s.in.ok()) return StepEnd::kContinue;
  if (s.core().GameMode == GM_ROLL) {
    RollBackground(s.e, s.Text(name));
    return StepEnd::kYield;
  }
  ClearCarriedText(s.e);
  // Quick screen effects make every animated change instant, unless S3 insists.
  if (s.G(PS_QUICK_EFFECTS) != 0 && effect != 0 && s.S(S_FORCE_EFFECTS) == 0)
    effect = kInstantEffect;
  ShowBackground(s.e, s.Text(name), effect, s.opcode == OP_BGKEEP);
  return effect == 0 ? StepEnd::kContinue : StepEnd::kYield;
}

// SPR: effect byte, count, that many names (0xFFFF an empty slot).
StepEnd Sprites(Step &s) {
  int effect = s.in.U8();
  uint8_t n = s.in.U8();
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) {
    uint16_t name = s.in.U16();
    if (names.size() < kLayoutSlots) names.push_back(s.Text(name));
  }
  if (!s.in.ok()) return StepEnd::kContinue;
  ClearCarriedText(s.e);
  ShowSprites(s.e, effect, names);
  NoteSpriteLine(s.e, s.context.line);  // kept with the backlog's pages
  return StepEnd::kContinue;
}

// BRING: speed byte, count, that many steps; each step zooms its sprite a quarter more.
StepEnd Bring(Step &s) {
  int speed = s.in.U8();
  uint8_t n = s.in.U8();
  std::vector<int> zooms;
  for (int i = 0; i < n; ++i) zooms.push_back(kZoomUnit + kBringStep * s.in.U8());
  if (!s.in.ok()) return StepEnd::kContinue;
  if (n > 0) {
    s.S(S_BRING_COUNT) = n;
  } else {
    zooms.assign(kLayoutSlots, kZoomUnit);
  }
  BringSprites(s.e, speed, zooms);
  return StepEnd::kContinue;
}

// SHAKE: type, amplitude and time; a shake of at least two steps, twice as fast when
// skipping.
StepEnd Shake(Step &s) {
  int type = s.in.U8();
  int amplitude = s.in.S16() & 0xFF;
  int time = s.in.S16() & 0xFF;
  if (!s.in.ok()) return StepEnd::kContinue;
  if (amplitude == 0) amplitude = 10;
  if (time == 0) time = 80;
  int steps = std::max(2, time / (s.core().SkipMode ? 20 : 10));
  StartShake(s.e, type + 1, amplitude, steps);
  return StepEnd::kContinue;
}

StepEnd Movie(Step &s) {
  uint16_t index = s.in.U16();
  if (!s.in.ok()) return StepEnd::kContinue;
  StopVoice(s.e);
  StopSe(s.e);
  std::string name = s.Text(index);
  if (!name.empty() && name[0] == '#') name.erase(0, 1);
  if (!name.empty() && PlayMovie(s.e, name)) s.core().EffectState = 1;
  return StepEnd::kYield;
}

// CHG_TW: the window picture and ten layout values: window x, y, text offset x, y, text
// area width, height, name box x, y, click mark x, y.
StepEnd ChangeWindow(Step &s) {
  uint16_t picture = s.in.U16();
  std::array<int, 10> v{};
  for (int &value : v) value = s.in.S16();
  if (!s.in.ok()) return StepEnd::kContinue;
  SetWindowPicture(s.e, s.Text(picture));
  for (int i = 0; i < 6; ++i) s.S(S_WINDOW_X + i) = v[static_cast<size_t>(i)];
  s.S(S_NAME_BOX_X) = v[6];
  s.S(S_NAME_BOX_Y) = v[7];
  s.S(S_CLICK_MARK_X) = v[8];
  s.S(S_CLICK_MARK_Y) = v[9];
  buildWindowMode(s.e, 2);
  return StepEnd::kContinue;
}

}  // namespace

StepEnd ExecScene(Step &s) {
  Engine &e = s.e;
  CodeReader &in = s.in;
  CoreState &c = s.core();
  switch (s.opcode) {
    case OP_BG:
    case OP_BGKEEP:
      return Background(s);
    case OP_SPR:
      return Sprites(s);
    case OP_CLRS: {
      int effect = in.U8();
      if (in.ok()) ClearSprites(e, effect);
      return StepEnd::kContinue;
    }
    case OP_OVR: {
      int effect = in.U8();
      uint16_t name = in.U16();
      if (in.ok()) ShowOverlay(e, s.Text(name), effect);
      return StepEnd::kContinue;
    }
    case OP_FACE: {
      int effect = in.U8();
      uint16_t name = in.U16();
      if (!in.ok()) return StepEnd::kContinue;
      ShowFace(e, s.Text(name), effect);
      if (effect == 0) c.RepeatStep = 1;
      return StepEnd::kContinue;
    }
    case OP_OBJ_SET: {
      int object = in.U8();
      uint16_t name = in.U16();
      int x = in.S16(), y = in.S16();
      int fifth = in.U8();
      if (!in.ok()) return StepEnd::kContinue;
      SetObject(e, object, s.Text(name), x, y, fifth);
      c.RepeatStep = 1;
      return StepEnd::kContinue;
    }
    case OP_OBJ_DEL: {
      int object = in.U8();
      if (!in.ok()) return StepEnd::kContinue;
      DeleteObject(e, object);
      c.RepeatStep = 1;
      return StepEnd::kContinue;
    }
    case OP_OBJ_MOTION: {
      int kind = in.U8(), object = in.U8();
      int time = in.S16(), x = in.S16(), y = in.S16(), fourth = in.S16();
      if (in.ok()) MoveObject(e, kind, object, time, x, y, fourth);
      return StepEnd::kContinue;
    }
    case OP_POS_SPR: {
      int slot = in.U8();
      int x = in.S16(), y = in.S16(), third = in.S16();
      if (!in.ok()) return StepEnd::kContinue;
      PlaceSprite(e, slot, x, y, third);
      c.RepeatStep = 1;
      return StepEnd::kContinue;
    }
    case OP_TRANS_SPR: {
      int slot = in.U8(), alpha = in.U8();
      if (!in.ok()) return StepEnd::kContinue;
      SetSpriteAlpha(e, slot, alpha);
      c.RepeatStep = 1;
      return StepEnd::kContinue;
    }
    case OP_ZOOM_SPR: {
      int slot = in.U8();
      int percent = in.S16();
      in.S16();  // written by the command, used by nothing
      if (!in.ok()) return StepEnd::kContinue;
      ZoomSprite(e, slot, percent);
      c.RepeatStep = 1;
      return StepEnd::kContinue;
    }
    case OP_IN_SPR:
    case OP_OUT_SPR:
    case OP_MOV_SPR: {
      int slot = in.U8();
      int time = in.S16(), x = in.S16(), y = in.S16();
      if (in.ok()) MoveSprite(e, s.opcode - OP_IN_SPR, slot, time, x, y);
      return StepEnd::kYield;
    }
    case OP_BRING:
      return Bring(s);
    case OP_BGZOOM: {
      int zoom = in.S16(), time = in.S16(), x = in.S16(), y = in.S16();
      if (!in.ok()) return StepEnd::kContinue;
      ZoomBackground(e, zoom, time, x, y);
      if (time == 0) c.RepeatStep = 1;
      return StepEnd::kContinue;
    }
    case OP_SCROLL: {
      uint16_t name = in.U16();
      int direction = in.U8(), speed = in.U8();
      if (in.ok()) ScrollPicture(e, s.Text(name), direction, speed);
      return StepEnd::kContinue;
    }
    case OP_CHAR: {
      int slot = in.U8();
      uint16_t name = in.U16();
      int x = in.S16(), y = in.S16();
      if (!in.ok()) return StepEnd::kContinue;
      ShowCharacter(e, slot, s.Text(name), x, y);
      c.RepeatStep = 1;
      return StepEnd::kContinue;
    }
    case OP_DEL_CHAR: {
      int slot = in.U8();
      if (!in.ok()) return StepEnd::kContinue;
      DeleteCharacter(e, slot);
      c.RepeatStep = 1;
      return StepEnd::kContinue;
    }
    case OP_MASK: {
      uint16_t name = in.U16();
      if (in.ok()) SetRulePicture(e, s.Text(name));
      return StepEnd::kYield;
    }
    case OP_MAKE_MASK: {
      int pattern = in.U8();
      if (in.ok()) MakeRulePattern(e, pattern);
      return StepEnd::kContinue;
    }
    case OP_UPDATE: {
      int effect = in.U8();
      if (in.ok()) startTransition(e, effect);
      return StepEnd::kYield;
    }
    case OP_MFADE: {
      int time = in.S16();
      uint16_t name = in.U16();
      if (!in.ok() || c.SkipMode) return StepEnd::kContinue;
      RuleFade(e, time, s.Text(name));
      return StepEnd::kYield;
    }
    case OP_SHAKE:
      return Shake(s);
    case OP_ANIM:
      return Movie(s);
    case OP_WIN_OPEN:
    case OP_WIN_CLOSE: {
      int time = in.S16();
      if (!in.ok()) return StepEnd::kContinue;
      if (s.opcode == OP_WIN_OPEN) {
        WindowFadeIn(e, time);
      } else {
        WindowFadeOut(e, time);
      }
      return StepEnd::kYield;
    }
    case OP_CHG_TW:
      return ChangeWindow(s);
    case OP_TW_MODE: {
      int mode = in.U8();
      if (in.ok()) buildWindowMode(e, mode);
      return StepEnd::kContinue;
    }
    case OP_CLS:
      clearPage(e);
      return StepEnd::kYield;
    default:
      return SkipRecord(s);
  }
}

}  // namespace hotaru
