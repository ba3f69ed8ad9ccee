#pragma once
// The script variable banks. Bank S is the engine's game state, bank G the player's
// preferences (PlayerSettings), bank E and the upper part of B live in the system data.

#include <array>
#include <bitset>
#include <cstdint>

namespace hotaru {

inline constexpr int kBankV = 10000;
inline constexpr int kBankB = 30000;
inline constexpr int kBankBSaved = 20000;  // B0-B19999 go with each game; the rest is global
inline constexpr int kBankF = 10000;
inline constexpr int kBankE = 1000;
inline constexpr int kBankD = 1000;
inline constexpr int kBankR = 1000;
inline constexpr int kBankS = 1000;
inline constexpr int kBankL = 1000;
inline constexpr int kBankG = 100;
// The choice blocks whose end offsets a save keeps (S840-S849): block depths 0-9.
inline constexpr int kSavedChoiceEnds = 10;

struct VariableBanks {
  std::array<int16_t, kBankV> V{};
  std::array<uint8_t, kBankB> B{};
  std::bitset<kBankF> F;
  std::bitset<kBankE> E;
  std::array<int32_t, kBankD> D{};
  std::array<int32_t, kBankR> R{};
  std::array<int32_t, kBankS> S{};
  std::array<int16_t, kBankL> L{};
  std::array<int32_t, kBankG> G{};  // PlayerSettings
};

// Entries of bank S with a fixed meaning to the engine.
enum GameStateIndex : int {
  S_SAVE_CONTROL = 0,
  S_GAME_RUNNING = 1,
  S_VOICE_DUCKING = 2,  // 0-10: looped effects lose that many tenths while a voice plays
  S_FORCE_EFFECTS = 3,  // screen effects run even while skipping or with quick effects
  S_MOUSE_BUTTONS = 5,
  S_NAMES_CHANGED = 6,
  S_SINGLE_STEP = 10,
  // The transition speed, 0-4; back to 0 when a transition ends.
  S_TRANSITION_SPEED = 11,
  S_EFFECT_HOLD = 12,  // which screen effects hold the interpreter back
  S_WINDOW_SETTING = 14,
  S_COLOUR_FILTER = 15,
  S_REFRESH_RATE = 16,
  S_STAFF_ROLL = 17,  // the staff roll runs: music plays once
  // Where the overlay picture lies: 0 above the sprites, 1 above the background, 2 above
  // the message window.
  S_OVERLAY_LAYER = 18,
  S_TRANSITION_SKIPPED = 19,
  S_CLICK_LOCK = 20,
  S_TEXT_COLOUR = 30,     // S30-S37
  S_APPEND_PRESENT = 40,  // S40-S49
  // The draw order of the layout sprites, 0-4.
  S_SPRITE_ORDER = 50,
  S_BRING_COUNT = 52,
  S_SPRITE_LAYOUT_Y = 55,  // S55-S69
  S_SPRITE_LAYOUT_X = 70,  // S70-S84
  // Motion values of layout sprites 0-4: alpha x 256 (65280 shown), x and y offsets x 256.
  S_SPRITE_MOTION_ALPHA = 95,  // S95-S99
  S_SPRITE_MOTION_X = 100,     // S100-S104
  S_SPRITE_MOTION_Y = 105,     // S105-S109
  // The background zoom: state (0 off, 1 requested, 2 active, 3 end requested), zoom in
  // thousandths x 256, frames left of its motion, centre x and y (x 256, source pixels),
  // source width and height, target centre (x 256), per-frame steps of centre and zoom.
  S_ZOOM_STATE = 150,
  S_ZOOM = 151,
  S_ZOOM_FRAMES = 152,
  S_ZOOM_CENTRE_X = 153,
  S_ZOOM_CENTRE_Y = 154,
  S_ZOOM_SOURCE_WIDTH = 155,
  S_ZOOM_SOURCE_HEIGHT = 156,
  S_ZOOM_TARGET_X = 157,
  S_ZOOM_TARGET_Y = 158,
  S_ZOOM_STEP_X = 159,
  S_ZOOM_STEP_Y = 160,
  S_ZOOM_STEP = 161,
  // The message window's layout in the current window mode, which a saved game keeps: the
  // click-wait mark's place, then twelve entries from the window's place to the name box's,
  // in the order new games and CHG_TW fill them.
  S_CLICK_MARK_X = 182,
  S_CLICK_MARK_Y = 183,
  S_WINDOW_X = 184,
  S_WINDOW_Y = 185,
  S_TEXT_X = 186,
  S_TEXT_Y = 187,
  S_TEXT_WIDTH = 188,
  S_TEXT_HEIGHT = 189,
  S_CHARS_PER_LINE = 190,
  S_LINES_PER_PAGE = 191,
  S_FONT_SIZE = 192,
  S_LINE_HEIGHT = 193,
  S_NAME_BOX_X = 194,
  S_NAME_BOX_Y = 195,
  S_OBJECTS = 200,  // S200-S455: eight values for each of the 32 scene objects
  S_CALL_DEPTH = 800,
  S_BLOCK_DEPTH = 801,
  S_COMMAND_OFFSET = 802,
  S_WINDOW_MODE = 803,  // 0 normal, 1 full screen, 2 the picture CHG_TW set; -1 none built
  // What a save keeps of the running game besides the depths and the offset above: the
  // message's display state, the game and wait modes, the sprite count and the music.
  S_SAVED_DISPLAY_STATE = 804,
  S_SAVED_GAME_MODE = 805,
  S_SAVED_WAIT_STATE = 806,
  S_SAVED_SPRITE_COUNT = 807,
  S_SAVED_BGM = 808,
  S_LINE_READ = 809,
  S_CALL_RETURNS = 820,       // S820-S829: the call stack's return offsets
  S_CALL_BLOCK_DEPTHS = 830,  // S830-S839: its block depths
  S_CHOICE_ENDS = 840,        // S840-S849: the end offsets of the open choice blocks
  S_COMMAND_LINE = 850,       // the source line of the command being executed
  // Where the next character of the saved page goes: its column and row.
  S_TEXT_COLUMN = 196,
  S_TEXT_ROW = 197,
  // Where CHAR remembers the positions of character slots 15-39, which the layout tables
  // S55-S84 have no room for: x in S900-S924, y in S925-S949.
  S_CHARACTER_X = 900,
  S_CHARACTER_Y = 925,
};

// Entries of bank G (PlayerSettings) that the engine reads or writes.
enum PlayerSettingIndex : int {
  PS_GAME_SLIDERS = 10,  // 10-41: the game's own sliders, from the configuration at each start
  PS_WINDOW_BLUE = 46,
  PS_WINDOW_GREEN = 47,
  PS_WINDOW_RED = 48,
  PS_WINDOW_SOLID = 49,  // the window picture in the colour of fields 46-48
  PS_FONT_BOLD = 52,
  PS_FONT_ADJUST = 53,
  PS_READ_TEXT_COLOUR = 54,
  PS_SKIP_AFTER_CHOICE = 55,
  PS_WHEEL_OPENS_BACKLOG = 56,
  PS_SOUND_IN_BACKGROUND = 57,
  PS_TEXT_SPEED = 58,
  PS_SKIP_VOICE_FOLDER_2 = 59,  // voices are not looked for in the second voice folder
  PS_TEXT_AT_ONCE = 61,
  PS_QUICK_EFFECTS = 62,
  PS_CLICK_KEEPS_VOICE = 63,
  PS_SMALL_PICTURE_CACHE = 64,
  PS_SKIP_MODE = 65,
  PS_RIGHT_CLICK = 66,
  PS_WINDOW_OPACITY = 67,
  PS_GAME_SWITCH = 68,  // a switch of the configuration screen that the game may read
  PS_AUTO_SPEED = 69,
  PS_CHARACTER_VOICE_OFF = 70,  // 70-85: the voice of speaker i is switched off
  PS_OPTION = 86,               // 86-89
  // The five volume levels 0-255, then the four channel switches (1 off).
  PS_MASTER_VOLUME = 90,
  PS_BGM_VOLUME = 91,
  PS_VOICE_VOLUME = 92,
  PS_SE_VOLUME = 93,
  PS_LOOP_SE_VOLUME = 94,
  PS_BGM_OFF = 95,
  PS_VOICE_OFF = 96,
  PS_SE_OFF = 97,
  PS_LOOP_SE_OFF = 98,
};

}  // namespace hotaru
