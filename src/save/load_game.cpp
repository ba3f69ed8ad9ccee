// Loading a saved game. The slot file is read and checked whole — its length, its header,
// every saved depth, offset and count, and its script — before anything of the running game
// is touched: a damaged file leaves the game playing and the player is told.

#include <algorithm>

#include "base/engine.h"
#include "base/window_menu.h"
#include "graphics/graphics_state.h"
#include "graphics/scene.h"
#include "panel/panel.h"
#include "save/save.h"
#include "save/save_files.h"
#include "save/save_internal.h"
#include "save/save_state.h"
#include "save/slot_format.h"
#include "script/contexts.h"
#include "script/record_decoder.h"
#include "script/script_state.h"
#include "sound/sound.h"
#include "text/backlog_state.h"
#include "text/face.h"
#include "text/message_page.h"
#include "text/message_text.h"
#include "text/message_window.h"
#include "text/window_state.h"

namespace hotaru {
namespace {

constexpr int kMachineValues[] = {S_REFRESH_RATE, S_NAMES_CHANGED};

bool InRange(int32_t v, int low, int high) {
  return v >= low && v <= high;
}

// The saved numbers that index the engine's tables; the reason when one does not fit.
bool CheckSavedNumbers(const SlotRecord &r, std::string *why) {
  const auto &S = r.banks.S;
  const int32_t calls = S[S_CALL_DEPTH];
  if (!InRange(calls, 0, kCallStackDepth)) {
    *why = "its call depth " + std::to_string(calls) + " is out of range";
    return false;
  }
  if (S[S_BLOCK_DEPTH] < 0) {
    *why = "its block depth is negative";
    return false;
  }
  if (!InRange(S[S_SAVED_SPRITE_COUNT], -1, kLayoutSprites)) {
    *why = "its sprite count " + std::to_string(S[S_SAVED_SPRITE_COUNT]) + " is out of range";
    return false;
  }
  if (!InRange(S[S_WINDOW_MODE], -1, 2) || !InRange(S[S_SAVED_DISPLAY_STATE], 0, 2)) {
    *why = "its message window state is out of range";
    return false;
  }
  for (int i = 0; i < kCallStackDepth; ++i) {
    if (!InRange(S[static_cast<size_t>(S_CALL_RETURNS + i)], 0, kCodeBufferBytes) ||
        !InRange(S[static_cast<size_t>(S_CALL_BLOCK_DEPTHS + i)], 0, kMaxBlockDepth) ||
        !InRange(S[static_cast<size_t>(S_CHOICE_ENDS + i)], 0, kCodeBufferBytes)) {
      *why = "its call stack or choice table is out of range";
      return false;
    }
    if (i < calls && r.header.callScripts[static_cast<size_t>(i)].empty()) {
      *why = "a script of its call stack has no name";
      return false;
    }
  }
  if (r.header.script.empty()) {
    *why = "it names no script";
    return false;
  }
  return true;
}

// The record that starts at the saved offset, or the first of the saved line: a saved
// offset is kept when a record starts there and it or the record before it (a message line
// saves the offset after itself) is of the saved line.
std::optional<uint32_t> ResumeOffset(const ScriptContext &c, int32_t offset, int32_t line) {
  const std::span<const uint8_t> code(c.code.data(), c.codeSize);
  uint32_t pos = 0;
  int previousLine = -1;
  std::optional<uint32_t> firstOfLine;
  while (std::optional<RecordFrame> record = RecordAt(code, pos)) {
    if (static_cast<int64_t>(pos) == offset && (record->line == line || previousLine == line))
      return pos;
    if (!firstOfLine && record->line >= line) firstOfLine = pos;
    previousLine = record->line;
    pos = record->end;
  }
  if (static_cast<int64_t>(pos) == offset && previousLine == line) return pos;
  return firstOfLine;
}

std::vector<std::string> SplitLines(const std::string &text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  size_t start = 0;
  for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
    lines.push_back(text.substr(start, nl - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  if (lines.size() > static_cast<size_t>(kMaxPageLines))
    lines.erase(lines.begin(), lines.end() - kMaxPageLines);
  return lines;
}

// Whatever holds the game apart from the script is closed: the mode's menu or map, a
// replayed scene's viewer, the title, the cancel target, a movie or transition.
void CloseGameModes(Engine &e) {
  ModeRow(e).close(e);
  ClearCancelTarget(e);
  StopMovie(e);
  EndTransitionNow(e);
}

void TakeBanks(Engine &e, const VariableBanks &saved) {
  VariableBanks &v = e.vars;
  const auto globalB = v.B;
  std::array<int32_t, std::size(kMachineValues)> machine{};
  for (size_t i = 0; i < machine.size(); ++i) machine[i] = GameState(e, kMachineValues[i]);
  std::array<int32_t, 10> appendPresent{};
  std::copy_n(v.S.begin() + S_APPEND_PRESENT, appendPresent.size(), appendPresent.begin());
  v.V = saved.V;
  v.B = saved.B;
  std::copy(globalB.begin() + kBankBSaved, globalB.end(), v.B.begin() + kBankBSaved);
  v.F = saved.F;
  v.D = saved.D;
  v.R = saved.R;
  v.L = saved.L;
  v.S = saved.S;
  // What the machine and the player's names say now, not what they said at the save.
  for (size_t i = 0; i < machine.size(); ++i) GameState(e, kMachineValues[i]) = machine[i];
  std::copy(appendPresent.begin(), appendPresent.end(), v.S.begin() + S_APPEND_PRESENT);
}

void PlaceScene(Engine &e, const SlotHeader &h) {
  GraphicsState &g = e.graphics;
  ClearSceneForScript(e);
  g.background.name = h.background;
  g.overlay.name = h.overlay;
  for (size_t i = 0; i < g.sprites.size(); ++i) g.sprites[i].name = h.sprites[i];
  g.spriteCount = GameState(e, S_SAVED_SPRITE_COUNT);
  for (size_t i = 0; i < g.objects.size(); ++i) g.objects[i].name = h.objects[i];
  PlaceSceneAfterLoad(e);
  SetRulePicture(e, h.mask);
  e.window.changedPictureName = h.windowPicture;
  const int windowMode = GameState(e, S_WINDOW_MODE);
  GameState(e, S_WINDOW_MODE) = -1;
  buildWindowMode(e, windowMode);
  ShowFace(e, h.face, -1);
}

void PlaceInterpreter(Engine &e, const SlotHeader &h, uint32_t offset) {
  ScriptState &st = e.script;
  st.callDepth = GameState(e, S_CALL_DEPTH);
  st.BlockDepth = std::min(GameState(e, S_BLOCK_DEPTH), kMaxBlockDepth - 1);
  for (int i = 0; i < kCallStackDepth; ++i) {
    CallEntry &call = st.CallStack[static_cast<size_t>(i)];
    call.script = h.callScripts[static_cast<size_t>(i)];
    call.returnOffset = static_cast<uint32_t>(GameState(e, S_CALL_RETURNS + i));
    call.blockDepth = GameState(e, S_CALL_BLOCK_DEPTHS + i);
  }
  st.choices.fill(ChoiceTable{});
  for (int i = 0; i < kSavedChoiceEnds; ++i)
    st.choices[static_cast<size_t>(i)].endOffset =
        static_cast<uint32_t>(GameState(e, S_CHOICE_ENDS + i));
  st.SkipNext = 0;
  ScriptContext &zero = st.contexts[0];
  zero.offset = offset;
  zero.line = GameState(e, S_COMMAND_LINE);
  GameState(e, S_COMMAND_OFFSET) = static_cast<int32_t>(offset);
  st.message.lastVoice = h.voice;
  st.message.thumbnail = h.thumbnailSource;
  st.message.sceneTitle = h.names[kNameStringsSaved - 1];
}

void PlaceText(Engine &e, const SlotHeader &h) {
  MessagePage &m = e.message;
  clearPage(e);
  m.pageLines = SplitLines(h.messageText);
  // The save keeps the game's own text; the player's language is found for it here.
  m.shownLines = ShownPageLines(e, m.pageLines);
  relayoutShown(e, m.colour, m.shownLines);
  m.column = std::max(0, GameState(e, S_TEXT_COLUMN));
  m.row = std::max(0, GameState(e, S_TEXT_ROW));
  m.pendingLine = h.pendingText;
  m.hasPendingLine = !h.pendingText.empty();
  if (m.hasPendingLine) m.pendingShown = ShownPageLines(e, std::span(&m.pendingLine, 1)).front();
  m.displayState = m.hasPendingLine ? GameState(e, S_SAVED_DISPLAY_STATE) : kDisplayIdle;
  setSpeakerName(e, h.speaker, e.settings.textColours[0]);
  e.backlog.entries.assign(h.backlog.rbegin(), h.backlog.rend());
}

void PlaceSound(Engine &e, const SlotHeader &h) {
  PlayBgm(e, 0);
  PlayBgm(e, GameState(e, S_SAVED_BGM));
  if (h.loopSe.empty()) {
    StopLoopSe(e, 0);
  } else {
    StartLoopSe(e, h.loopSe, 0);
  }
}

void RefuseLoad(Engine &e, int slot, const std::string &why) {
  Trace(e, "slot " + std::to_string(slot) + " was not loaded: " + why);
  OpenNoticePanel(e, kLoadFailedText);
}

}  // namespace

bool ReadSave(Engine &e, int slot) {
  if (slot < 1) {
    LoadSystemData(e);
    return true;
  }
  if (slot > kMaxSlots) return false;
  const std::string path = SlotPath(e, slot);
  FileSystem &files = e.platform.files;
  if (!files.Exists(path)) return false;  // an empty slot: nothing changes

  std::optional<std::vector<uint8_t>> bytes = files.ReadAll(path, SlotFileBytes(e) + 1);
  std::string why = "it could not be read";
  std::unique_ptr<SlotRecord> record =
      bytes ? DecodeSlotFile(*bytes, ThumbnailWidth(e), ThumbnailHeight(e), &why) : nullptr;
  if (!record || !CheckSavedNumbers(*record, &why)) {
    RefuseLoad(e, slot, why);
    return false;
  }

  // The saved script takes context 0 only when the saved place lies in it.
  ScriptState &st = e.script;
  auto running = std::make_unique<ScriptContext>(st.contexts[0]);
  const int32_t readMarkBase = st.ReadMarkBase;
  std::optional<uint32_t> offset;
  if (LoadScript(e, record->header.script, 0))
    offset = ResumeOffset(st.contexts[0], record->banks.S[S_COMMAND_OFFSET],
                          record->banks.S[S_COMMAND_LINE]);
  if (!offset) {
    st.contexts[0] = std::move(*running);
    st.ReadMarkBase = readMarkBase;
    RefuseLoad(e, slot, "its script \"" + record->header.script + "\" has no record at its place");
    return false;
  }

  CloseGameModes(e);
  TakeBanks(e, record->banks);
  PlaceScene(e, record->header);
  PlaceInterpreter(e, record->header, *offset);
  PlaceText(e, record->header);
  CoreState &c = e.core;
  c.WaitState = WS_RUN;
  c.GameMode = GM_SCRIPT;
  c.SkipMode = false;
  PlaceSound(e, record->header);
  UpdateWindowMenu(e, 0);
  return true;
}

}  // namespace hotaru
