// Commands handed to sound, saving, the system screens, the viewer, the title, the staff
// roll and the desktop's web browser.

#include <string>

#include "base/engine.h"
#include "interpreter/step.h"
#include "panel/panel.h"
#include "platform/url_opener.h"
#include "roll/roll.h"
#include "save/save.h"
#include "script/opcodes.h"
#include "script/picture_unlocks.h"
#include "script/report.h"
#include "script/script_messages.h"
#include "sound/sound.h"
#include "system/screen_mode.h"
#include "system/system.h"
#include "title/title.h"
#include "viewer/viewer.h"

namespace hotaru {

StepEnd ExecCv(Step &s, const Operands &op) {
  const std::string &name = s.Text(op.Word(0));
  if (!s.core().SkipMode) PlayVoice(s.e, name);
  MessageState &m = s.script().message;
  m.lastVoice = name;
  if (GameState(s.e, S_GAME_RUNNING) != 0) m.replayVoice = name;
  return StepEnd::kContinue;
}

StepEnd ExecSe(Step &s, const Operands &op) {
  if (!s.core().SkipMode) PlaySe(s.e, s.Text(op.Word(0)));
  return StepEnd::kContinue;
}

// SELOOP: name, channel; the name "0" names no effect.
StepEnd ExecSeLoop(Step &s, const Operands &op) {
  const std::string &name = s.Text(op.Word(0));
  StartLoopSe(s.e, name == "0" ? std::string() : name, op.Int(1));
  return StepEnd::kContinue;
}

StepEnd ExecSeOff(Step &s, const Operands &op) {
  StopLoopSe(s.e, op.Int(0));
  FadeStopSe(s.e);
  return StepEnd::kContinue;
}

// MUSIC: a track to play, or the fade-out time of the music as a negative number.
StepEnd ExecMusic(Step &s, const Operands &op) {
  const int track = op.Int(0);
  if (track >= 0) {
    PlayBgm(s.e, track);
  } else {
    FadeOutBgm(s.e, -track);
  }
  return StepEnd::kContinue;
}

StepEnd ExecMulti(Step &s, const Operands &op) {
  PlayMultiSe(s.e, s.Text(op.Word(0)));
  return StepEnd::kContinue;
}

// LPSEFO: time, channel.
StepEnd ExecLpseFo(Step &s, const Operands &op) {
  FadeOutLoopSe(s.e, op.Int(1), op.Int(0));
  return StepEnd::kContinue;
}

// LPSEFI: name, time, channel.
StepEnd ExecLpseFi(Step &s, const Operands &op) {
  FadeInLoopSe(s.e, s.Text(op.Word(0)), op.Int(1), op.Int(2));
  return StepEnd::kContinue;
}

// LPSEXF: name, time.
StepEnd ExecLpseXf(Step &s, const Operands &op) {
  CrossFadeLoopSe(s.e, s.Text(op.Word(0)), op.Int(1));
  return StepEnd::kContinue;
}

// LOAD: a slot to load, or 0 for the load screen.
StepEnd ExecLoad(Step &s, const Operands &op) {
  const int slot = op.Int(0);
  if (slot != 0) {
    ReadSave(s.e, slot);
  } else {
    OpenLoadScreen(s.e);
  }
  return StepEnd::kYield;
}

StepEnd ExecExitGame(Step &s, const Operands &) {
  WriteSave(s.e, 0);
  OpenConfirmPanel(s.e, kConfirmExit);
  return StepEnd::kYield;
}

// SETNAME: the prompt and the number of the name entered.
StepEnd ExecSetName(Step &s, const Operands &op) {
  OpenNameEntry(s.e, s.Text(op.Word(0)), op.Int(1));
  return StepEnd::kYield;
}

StepEnd ExecConfig(Step &s, const Operands &) {
  OpenConfigScreen(s.e);
  return StepEnd::kYield;
}

StepEnd ExecViewer(Step &s, const Operands &op) {
  OpenViewer(s.e, op.Int(0));
  return StepEnd::kYield;
}

StepEnd ExecGraEntry(Step &s, const Operands &op) {
  UnlockPicture(s.e, s.Text(op.Word(0)));
  return StepEnd::kContinue;
}

StepEnd ExecMap(Step &s, const Operands &op) {
  OpenTitle(s.e, s.Text(op.Word(0)));
  return StepEnd::kYield;
}

StepEnd ExecDict(Step &s, const Operands &op) {
  DictCommand(s.e, op.Int(0));
  return StepEnd::kContinue;
}

// ROLLMODE: on, then the roll's two values and its line height.
StepEnd ExecRollMode(Step &s, const Operands &op) {
  StopVoice(s.e);
  if (op.Int(0) != 0) {
    StartRoll(s.e, op.Int(1), op.Int(2), op.Int(3));
  } else {
    EndRoll(s.e);
  }
  return StepEnd::kContinue;
}

// WEB: the address goes to the desktop's browser, and only a web address does: the
// script cannot make the desktop open files or run programs.
StepEnd ExecWeb(Step &s, const Operands &op) {
  if (s.e.settings.ScreenMode != kScreenWindow) SetScreenMode(s.e, kScreenWindow);
  const std::string &address = s.Text(op.Word(0));
  if (address.empty()) return StepEnd::kYield;
  if (!IsWebAddress(address) || !s.e.platform.OpenUrl(address))
    ScriptReport(s.e, kReportRuntime, script_message::kUnopenableAddress + address);
  return StepEnd::kYield;
}

}  // namespace hotaru
