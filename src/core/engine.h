#pragma once
// The engine: every subsystem's records, owned by one object that each operation reaches
// through a reference. Tests build a fresh Engine over a headless platform.

#include "core/core_state.h"
#include "core/settings.h"
#include "graphics/graphics_state.h"
#include "platform/platform.h"
#include "resources/archives.h"
#include "script/script_state.h"
#include "script/variable_banks.h"
#include "system/system_state.h"
#include "text/backlog_state.h"
#include "text/font_state.h"
#include "text/message_page.h"
#include "text/window_state.h"

namespace hotaru {

struct Engine {
  explicit Engine(Platform &platform) : platform(platform) {}
  Engine(const Engine &) = delete;
  Engine &operator=(const Engine &) = delete;

  Platform &platform;
  CoreState core;
  Diagnostics diagnostics;
  EngineSettings settings;
  VariableBanks vars;
  SystemState system;
  ArchiveSets archives;
  ScriptState script;
  GraphicsState graphics;
  FontState fonts;
  MessagePage message;
  WindowState window;
  BacklogState backlog;
};

}  // namespace hotaru
