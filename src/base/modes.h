#pragma once
// The values of the global mode variables. Grep "ORDER MODES" if you change one: the
// numbers are stored in save files and tested by scripts.

namespace hotaru {

// ORDER MODES
enum GameModeValue : int {
  GM_STOPPED = 0,
  GM_SCRIPT = 1,
  GM_CHOICE = 2,
  GM_CLICKMAP = 3,
  GM_TITLE = 4,
  GM_VIEWER = 5,
  GM_ROLL = 7,
  GM_LIBRARY = 16,  // hotaru's own game library, before a game is chosen; never in a save
};

enum SystemScreenValue : int {
  SS_NONE = 0,
  SS_WINDOW_HIDDEN = 1,
  SS_BACKLOG = 2,
  SS_BACKLOG_WINDOW = 3,
  SS_CONFIG = 4,
  SS_SAVELOAD = 5,
  SS_DICTIONARY = 6,
  SS_PANIC = 7,
};

// Every value each of the two holds, in order: the screen table has a row for each
// (base/screen_table.h).
inline constexpr int kGameModeValues[] = {GM_STOPPED, GM_SCRIPT, GM_CHOICE, GM_CLICKMAP,
                                          GM_TITLE,   GM_VIEWER, GM_ROLL,   GM_LIBRARY};
inline constexpr int kSystemScreenValues[] = {SS_NONE,           SS_WINDOW_HIDDEN, SS_BACKLOG,
                                              SS_BACKLOG_WINDOW, SS_CONFIG,        SS_SAVELOAD,
                                              SS_DICTIONARY,     SS_PANIC};

enum WaitStateValue : int {
  WS_RUN = 0,
  WS_CLICK_TEXT = 1,
  WS_CLICK = 2,
  WS_VOICE = 3,
  WS_SE = 4,
  WS_VOICE_SE = 5,
};

// Screen modes, stored in the registry value "CFG_SCR".
enum ScreenModeValue : int { kScreenWindow = 0, kScreenFull = 1, kScreenMaximised = 2 };

}  // namespace hotaru
