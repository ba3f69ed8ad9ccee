#pragma once
// Every subsystem's records in one place: what the engine owns beside the records of its
// base. Only the frame loop's layer, which assembles the engine, and the tests include this.

#include "base/engine.h"
#include "choices/choice_state.h"
#include "core/library_state.h"
#include "core/player_tools_state.h"
#include "core/script_watch.h"
#include "graphics/graphics_state.h"
#include "panel/panel_state.h"
#include "resources/archives.h"
#include "roll/roll_state.h"
#include "save/save_state.h"
#include "script/script_state.h"
#include "sound/sound_state.h"
#include "system/system_state.h"
#include "text/backlog_state.h"
#include "text/font_state.h"
#include "text/message_page.h"
#include "text/translation_state.h"
#include "text/window_state.h"
#include "title/title_state.h"
#include "viewer/viewer_state.h"

namespace hotaru {

struct EngineRecords {
  ArchiveSets archives;
  ScriptState script;
  GraphicsState graphics;
  SystemState system;
  ConfirmPanel panel;
  FontState fonts;
  MessagePage message;
  WindowState window;
  BacklogState backlog;
  SoundState sound;
  ChoiceState choices;
  SaveState saves;
  TitleState title;
  ViewerState viewer;
  RollState roll;
  WatchState watch;
  PlayerToolsState tools;
  TranslationState translation;
  LibraryState library;
};

}  // namespace hotaru
