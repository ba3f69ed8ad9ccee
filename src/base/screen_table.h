#pragma once
// The table of system screens and game modes, as commands have theirs: one row for each
// value of SystemScreen and of GameMode (kSystemScreenValues, kGameModeValues), holding what
// the frame loop, the input dispatch, the composition, the hot spots, the graph restoration,
// the scene snapshot and the ways back to the script do while it is open. The frame loop's
// layer, which sees every screen, fills the rows (core/screen_table.cpp); any layer reads
// them here. A new screen or mode is one row and its functions; every entry is filled, with
// a function that does nothing where nothing is to be done.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/hot_spot_hop.h"

namespace hotaru {

struct Engine;

// What of the game the composition draws beneath a system screen.
enum class Beneath : uint8_t {
  kEverything,  // the mode's picture with the message window and the open choice
  kSceneOnly,   // the scene without the window, whose place the screen takes
  kUpToWindow,  // the scene and the window, and nothing over them: no menus, panel or transition
  kNothing,     // the screen alone
};

struct SystemScreenRow {
  int value = 0;
  const char *name = "";
  Beneath beneath = Beneath::kEverything;
  // Frame logic, when no timed wait, effect or open confirmation panel holds the frame.
  void (*frame)(Engine &) = nullptr;
  // Before the frame's drawing begins: the graphs the screen draws from are made here.
  void (*beforeDraw)(Engine &) = nullptr;
  // Over the mode's picture, under the engine's menus and the confirmation panel.
  void (*draw)(Engine &) = nullptr;
  // A button pressed or released, the pointer moved, the wheel turned: true when handled
  // (the frame's logic is then skipped).
  bool (*press)(Engine &, int buttons) = nullptr;
  bool (*release)(Engine &, int buttons) = nullptr;
  void (*hover)(Engine &) = nullptr;
  bool (*wheel)(Engine &, int delta) = nullptr;
  // What a click does something at, for the gamepad's hops.
  void (*hotSpots)(const Engine &, std::vector<HotSpot> &) = nullptr;
  // Every graph was dropped: the screen makes its own again.
  void (*restoreGraphs)(Engine &) = nullptr;
  // The way back to the script closes the screen.
  void (*close)(Engine &) = nullptr;
};

struct GameModeRow {
  int value = 0;
  const char *name = "";
  // The right click and the pad's menu button reach the engine's menus.
  bool systemMenu = false;
  // The system commands of the quick buttons and keys run (skip, auto, saves, backlog, ...).
  bool systemCommands = false;
  // The story's page is on screen: Page Up opens the backlog in the window.
  bool story = false;
  // Its wheel entry answers before any system screen, in play or not.
  bool wheelBeforeScreens = false;
  // Dropped files are the mode's own, which its frame takes; otherwise a dropped script
  // file is jumped to.
  bool ownDrops = false;
  // Frame logic, under a system screen that lets the game go on.
  void (*frame)(Engine &) = nullptr;
  // The mode's picture, back to front; false when the frame ends with it (no system screen,
  // menu, panel or transition over it).
  bool (*draw)(Engine &) = nullptr;
  bool (*press)(Engine &, int buttons) = nullptr;
  void (*hover)(Engine &) = nullptr;
  bool (*wheel)(Engine &, int delta) = nullptr;
  void (*hotSpots)(const Engine &, std::vector<HotSpot> &) = nullptr;
  void (*restoreGraphs)(Engine &) = nullptr;
  // The whole screen as a save's thumbnail shows it, into the snapshot soft image.
  void (*snapshot)(Engine &, int softImage) = nullptr;
  // What the way back to the script (and a load) closes; GameMode is GM_SCRIPT after it in
  // the modes that close, and the script's own modes keep theirs.
  void (*close)(Engine &) = nullptr;
};

struct ScreenTable {
  std::span<const SystemScreenRow> screens;
  std::span<const GameModeRow> modes;
};

// The rows with these values: SS_NONE's and GM_STOPPED's for a value that has none (neither
// variable is ever given one).
const SystemScreenRow &ScreenRowFor(const ScreenTable &table, int systemScreen);
const GameModeRow &ModeRowFor(const ScreenTable &table, int gameMode);
// The rows of the open system screen and of the game mode.
const SystemScreenRow &ScreenRow(const Engine &e);
const GameModeRow &ModeRow(const Engine &e);

}  // namespace hotaru
