// Saving a game: the header block's texts, the thumbnail and the banks, with the entries of
// bank S that put the interpreter back.

#include <cstdio>

#include "base/config_table.h"
#include "base/engine.h"
#include "graphics/graphics_state.h"
#include "save/save.h"
#include "save/save_files.h"
#include "save/save_internal.h"
#include "save/save_state.h"
#include "save/slot_format.h"
#include "save/system_file.h"
#include "script/script_state.h"
#include "sound/sound.h"
#include "text/backlog_state.h"
#include "text/message_page.h"
#include "text/window_state.h"

namespace hotaru {
namespace {

std::string Caption(Engine &e) {
  const LocalDateTime t = e.platform.LocalTime();
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%d/%02d/%02d %02d:%02d:%02d\n", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  const std::string &title = e.script.message.sceneTitle;
  return stamp + (title == "0" ? std::string() : title);
}

std::string JoinLines(const std::vector<std::string> &lines) {
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
  return joined;
}

void FillHeader(Engine &e, SlotHeader &h) {
  const ScriptState &st = e.script;
  const GraphicsState &g = e.graphics;
  h.caption = Caption(e);
  h.script = st.contexts[0].name;
  for (size_t i = 0; i < h.callScripts.size(); ++i) h.callScripts[i] = st.CallStack[i].script;
  h.background = g.background.name;
  h.overlay = g.overlay.name;
  h.mask = g.transition.ruleName;
  for (size_t i = 0; i < h.sprites.size(); ++i) h.sprites[i] = g.sprites[i].name;
  h.pendingText = e.message.hasPendingLine ? e.message.pendingLine : std::string();
  h.voice = st.message.lastVoice;
  h.thumbnailSource = st.message.thumbnail;
  h.messageText = JoinLines(e.message.pageLines);
  h.names[kNameStringsSaved - 1] = st.message.sceneTitle;  // name strings 5-9 are not kept
  h.loopSe = LastLoopSeName(e);
  for (size_t i = 0; i < h.objects.size(); ++i) h.objects[i] = g.objects[i].name;
  h.face = g.face.name;
  h.windowPicture = e.window.changedPictureName;
  h.speaker = e.window.speakerName;
  h.voiceCopy = st.message.lastVoice;
  h.backlog.assign(e.backlog.entries.rbegin(), e.backlog.entries.rend());
}

void FillGameState(Engine &e, bool menuOpen) {
  const ScriptState &st = e.script;
  GameState(e, S_CALL_DEPTH) = st.callDepth;
  // The header of an open menu's block has entered it; the load runs the header again.
  GameState(e, S_BLOCK_DEPTH) = menuOpen && st.BlockDepth > 0 ? st.BlockDepth - 1 : st.BlockDepth;
  GameState(e, S_SAVED_DISPLAY_STATE) = e.message.displayState;
  GameState(e, S_SAVED_GAME_MODE) = e.core.GameMode;
  GameState(e, S_SAVED_WAIT_STATE) = e.core.WaitState;
  GameState(e, S_SAVED_SPRITE_COUNT) = e.graphics.spriteCount;
  GameState(e, S_SAVED_BGM) = CurrentBgm(e);
  for (int i = 0; i < kCallStackDepth; ++i) {
    const CallEntry &call = st.CallStack[static_cast<size_t>(i)];
    GameState(e, S_CALL_RETURNS + i) = static_cast<int32_t>(call.returnOffset);
    GameState(e, S_CALL_BLOCK_DEPTHS + i) = call.blockDepth;
  }
  for (int i = 0; i < kSavedChoiceEnds; ++i)
    GameState(e, S_CHOICE_ENDS + i) =
        static_cast<int32_t>(st.choices[static_cast<size_t>(i)].endOffset);
  GameState(e, S_COMMAND_LINE) = st.contexts[0].line;
  GameState(e, S_TEXT_COLUMN) = e.message.column;
  GameState(e, S_TEXT_ROW) = e.message.row;
}

}  // namespace

int ReadGameRegistry(Engine &e, const char *name, int fallback) {
  return e.platform.registry.ReadInt(e.settings.GameRegistryKey(), e.settings.registrySectionName,
                                     name, fallback);
}

void WriteGameRegistry(Engine &e, const char *name, int value) {
  e.platform.registry.WriteInt(e.settings.GameRegistryKey(), e.settings.registrySectionName, name,
                               value);
}

void CaptureGame(Engine &e, SlotRecord &r, bool menuOpen) {
  FillGameState(e, menuOpen);
  FillHeader(e, r.header);
  r.thumbnail = MakeThumbnail(e);
  r.banks = e.vars;
}

std::optional<std::string> WriteGameFile(Engine &e, const std::string &path, bool menuOpen) {
  if (e.saves.folder.empty()) return std::nullopt;  // before start-up chose the folder
  SaveSystemData(e);
  auto record = std::make_unique<SlotRecord>();
  CaptureGame(e, *record, menuOpen);
  if (!e.platform.files.WriteAtomically(path, EncodeSlotFile(*record))) {
    Trace(e, "a save could not be written in " + e.core.SaveDir);
    return std::nullopt;
  }
  return std::move(record->header.caption);
}

void NoteSlotWritten(Engine &e, int slot, std::string caption) {
  e.saves.used[static_cast<size_t>(slot)] = true;
  e.saves.captions[static_cast<size_t>(slot)] = std::move(caption);
}

bool WriteSlot(Engine &e, int slot, bool menuOpen) {
  if (slot < 1 || slot > kMaxSlots) return false;
  if (GameState(e, S_GAME_RUNNING) != 1) return false;
  std::optional<std::string> caption = WriteGameFile(e, SlotPath(e, slot), menuOpen);
  if (!caption) return false;
  NoteSlotWritten(e, slot, std::move(*caption));
  const int page = PageOfSlot(e, slot);
  if (page != QuickSavePage(e) && page != AutoSavePage(e)) {
    e.saves.screen.latest = slot;
    WriteGameRegistry(e, "LATEST_SAVE", slot);
    WriteGameRegistry(e, "LATEST_SAVE_PAGE", e.saves.screen.open ? e.saves.screen.page : page);
  }
  return true;
}

bool WriteSave(Engine &e, int slot) {
  if (slot < 1) return SaveSystemData(e);
  return WriteSlot(e, slot, e.core.GameMode == GM_CHOICE || e.core.GameMode == GM_CLICKMAP);
}

}  // namespace hotaru
