// Commands handed to sound, saving, the system screens, the viewer, the title, the staff
// roll and the desktop's web browser.

#include <string>

#include "base/engine.h"
#include "platform/url_opener.h"
#include "roll/roll.h"
#include "save/save.h"
#include "script/opcodes.h"
#include "script/report.h"
#include "script/script_messages.h"
#include "interpreter/step.h"
#include "sound/sound.h"
#include "system/screen_mode.h"
#include "system/system.h"
#include "title/title.h"
#include "script/picture_unlocks.h"
#include "viewer/viewer.h"

namespace hotaru {
namespace {

StepEnd Voice(Step &s) {
  uint16_t index = s.in.U16();
  if (!s.in.ok()) return StepEnd::kContinue;
  const std::string &name = s.Text(index);
  if (!s.core().SkipMode) PlayVoice(s.e, name);
  MessageState &m = s.script().message;
  m.lastVoice = name;
  if (s.S(S_GAME_RUNNING) != 0) m.replayVoice = name;
  return StepEnd::kContinue;
}

// ROLLMODE: on, then the roll's two values and its line height.
StepEnd RollMode(Step &s) {
  int on = s.in.U8();
  int a = s.in.S16(), b = s.in.S16();
  int c = s.in.U8();
  if (!s.in.ok()) return StepEnd::kContinue;
  StopVoice(s.e);
  if (on != 0) {
    StartRoll(s.e, a, b, c);
  } else {
    EndRoll(s.e);
  }
  return StepEnd::kContinue;
}

// WEB: the address goes to the desktop's browser, and only a web address does: the
// script cannot make the desktop open files or run programs.
StepEnd Web(Step &s) {
  uint16_t index = s.in.U16();
  if (!s.in.ok()) return StepEnd::kContinue;
  if (s.e.settings.ScreenMode != kScreenWindow) SetScreenMode(s.e, kScreenWindow);
  const std::string &address = s.Text(index);
  if (address.empty()) return StepEnd::kYield;
  if (!IsWebAddress(address) || !s.e.platform.OpenUrl(address))
    ScriptReport(s.e, kReportRuntime, script_message::kUnopenableAddress + address);
  return StepEnd::kYield;
}

}  // namespace

StepEnd ExecServices(Step &s) {
  Engine &e = s.e;
  CodeReader &in = s.in;
  switch (s.opcode) {
    case OP_CV:
      return Voice(s);
    case OP_SE: {
      uint16_t name = in.U16();
      if (in.ok()) PlaySe(e, s.Text(name));
      return StepEnd::kContinue;
    }
    case OP_SELOOP: {
      uint16_t name = in.U16();
      int channel = in.U8();
      if (!in.ok()) return StepEnd::kContinue;
      const std::string &text = s.Text(name);
      StartLoopSe(e, text == "0" ? std::string() : text, channel);  // "0" names no effect
      return StepEnd::kContinue;
    }
    case OP_SEOFF: {
      int channel = in.U8();
      if (!in.ok()) return StepEnd::kContinue;
      StopLoopSe(e, channel);
      FadeStopSe(e);
      return StepEnd::kContinue;
    }
    case OP_MUSIC: {
      int track = in.S16();
      if (!in.ok()) return StepEnd::kContinue;
      if (track >= 0) {
        PlayBgm(e, track);
      } else {
        FadeOutBgm(e, -track);
      }
      return StepEnd::kContinue;
    }
    case OP_MULTI: {
      uint16_t name = in.U16();
      if (in.ok()) PlayMultiSe(e, s.Text(name));
      return StepEnd::kContinue;
    }
    case OP_LPSEFO: {
      int time = in.S16();
      int channel = in.U8();
      if (in.ok()) FadeOutLoopSe(e, channel, time);
      return StepEnd::kContinue;
    }
    case OP_LPSEFI: {
      uint16_t name = in.U16();
      int time = in.S16();
      int channel = in.U8();
      if (in.ok()) FadeInLoopSe(e, s.Text(name), time, channel);
      return StepEnd::kContinue;
    }
    case OP_LPSEXF: {
      uint16_t name = in.U16();
      int time = in.S16();
      if (in.ok()) CrossFadeLoopSe(e, s.Text(name), time);
      return StepEnd::kContinue;
    }
    case OP_LOAD: {
      int slot = in.U8();
      if (!in.ok()) return StepEnd::kContinue;
      if (slot != 0) {
        ReadSave(e, slot);
      } else {
        OpenLoadScreen(e);
      }
      return StepEnd::kYield;
    }
    case OP_EXITGAME:
      WriteSave(e, 0);
      OpenConfirmPanel(e, kConfirmExit);
      return StepEnd::kYield;
    case OP_SETNAME: {
      uint16_t prompt = in.U16();
      int nameIndex = in.U8();
      if (in.ok()) OpenNameEntry(e, s.Text(prompt), nameIndex);
      return StepEnd::kYield;
    }
    case OP_CONFIG:
      OpenConfigScreen(e);
      return StepEnd::kYield;
    case OP_VIEWER: {
      int page = in.U8();
      if (in.ok()) OpenViewer(e, page);
      return StepEnd::kYield;
    }
    case OP_GRA_ENTRY: {
      uint16_t name = in.U16();
      if (in.ok()) UnlockPicture(e, s.Text(name));
      return StepEnd::kContinue;
    }
    case OP_MAP: {
      uint16_t name = in.U16();
      if (in.ok()) OpenTitle(e, s.Text(name));
      return StepEnd::kYield;
    }
    case OP_DICT: {
      int page = in.S16();
      if (in.ok()) DictCommand(e, page);
      return StepEnd::kContinue;
    }
    case OP_ROLLMODE:
      return RollMode(s);
    case OP_WEB:
      return Web(s);
    default:
      return SkipRecord(s);
  }
}

}  // namespace hotaru
