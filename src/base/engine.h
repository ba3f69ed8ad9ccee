#pragma once
// The engine: every subsystem's records, owned by one object that each operation reaches
// through a reference. Tests build a fresh Engine over a headless platform.
//
// The records every layer reads (the mode variables, the settings, the variable banks) are
// members; each subsystem's own records are reached through a reference to a type that is
// only declared here, so that only the layers allowed to use a subsystem (those whose build
// sees its headers) can look inside. The engine is assembled, and its hooks put in place, by
// the frame loop's layer (core/engine.cpp).

#include <memory>

#include "base/core_state.h"
#include "base/diagnostics.h"
#include "base/screen_table.h"
#include "base/settings.h"
#include "base/variable_banks.h"
#include "platform/platform.h"

namespace hotaru {

struct ArchiveSets;
struct BacklogState;
struct FontState;
struct GraphicsState;
struct MessagePage;
struct ChoiceState;
struct ConfirmPanel;
struct SaveState;
struct ScriptState;
struct SoundState;
struct SystemState;
struct WindowState;
struct TitleState;
struct ViewerState;
struct RollState;
struct WatchState;
struct PlayerToolsState;
struct TranslationState;
struct LibraryState;
struct EngineRecords;

// Operations of the frame loop's layer that lower layers start: a blocking motion runs its
// own frames, the interpreter waits for an effect, every graph is made again, a save takes
// its thumbnail. Only that layer sees every subsystem, so it puts them in place.
struct EngineHooks {
  int (*runModalFrame)(Engine &) = nullptr;
  void (*waitEffects)(Engine &) = nullptr;
  void (*restoreGraphics)(Engine &, bool full) = nullptr;
  void (*takeSceneSnapshot)(Engine &) = nullptr;
};

struct Engine {
  explicit Engine(Platform &platform);
  ~Engine();
  Engine(const Engine &) = delete;
  Engine &operator=(const Engine &) = delete;

  Platform &platform;
  EngineHooks hooks;
  const ScreenTable &screens;  // the rows of the system screens and game modes
  Diagnostics diagnostics;
  CoreState core;
  EngineSettings settings;
  VariableBanks vars;

 private:
  std::unique_ptr<EngineRecords> records_;

 public:
  ArchiveSets &archives;
  ScriptState &script;
  GraphicsState &graphics;
  SystemState &system;
  ConfirmPanel &panel;
  FontState &fonts;
  MessagePage &message;
  WindowState &window;
  BacklogState &backlog;
  SoundState &sound;
  ChoiceState &choices;
  SaveState &saves;
  TitleState &title;
  ViewerState &viewer;
  RollState &roll;
  WatchState &watch;  // the frame loop's own: sources reloaded live
  PlayerToolsState &tools;
  TranslationState &translation;  // the language the game is shown in
  LibraryState &library;          // the frame loop's own: the game library before a game
};

// Bank S, the engine's game state, by the names of variable_banks.h.
inline int32_t &GameState(Engine &e, int index) {
  return e.vars.S[static_cast<size_t>(index)];
}
inline int32_t GameState(const Engine &e, int index) {
  return e.vars.S[static_cast<size_t>(index)];
}

// What every fade and motion timed in milliseconds divides by to count its frames: the
// display's refresh rate in S16, which scripts and saved games can set to anything, so a
// rate below 2 counts as 60.
inline int RefreshDivisor(const Engine &e) {
  const int rate = GameState(e, S_REFRESH_RATE);
  return rate >= 2 ? rate : 60;
}

// One frame of a blocking animation: input, sound, composition, present. Answers
// CatchUpFrames; it neither processes window messages nor counts the frame.
int RunModalFrame(Engine &e);
// Runs whole frames (sound, composition, present) until no effect owns the frame.
void waitEffects(Engine &e);
// After every graph was dropped (a lost drawing device, the reset of a game): the graphs that
// can be made from soft images are made again, the caches emptied and the objects given
// their pictures again. With full, the background, sprites, overlay picture and face are
// shown again by name, and the open screen and mode rebuild theirs.
void restoreGraphics(Engine &e, bool full);
// Rebuilds the snapshot soft image (e.graphics.snapshot) from the scene's soft images:
// what save thumbnails and the save and load screens show.
void takeSceneSnapshot(Engine &e);

}  // namespace hotaru
