#pragma once
// The gamepad as the engine sees it: each button plays a role (a click, a key of the game,
// the system's menu, a hop of the pointer), so a whole game can be played with a pad. The
// window backend and the input replay both go through ApplyPadButton, which turns a button
// into the input state's clicks and keys by the player's mapping; the hops and the menu
// request wait in the input state until the engine reads them once a frame.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hotaru {

struct InputState;

// Grep "ORDER PAD BUTTON" if you change this: the names in pad_input.cpp follow it.
enum class PadButton : int {
  kA,
  kB,
  kX,
  kY,
  kLeftShoulder,
  kRightShoulder,
  kStart,
  kUp,
  kDown,
  kLeft,
  kRight,
};
inline constexpr int kPadButtons = 11;

// Grep "ORDER PAD ROLE" if you change this: the names in pad_input.cpp follow it.
enum class PadRole : int {
  kNone,
  kLeftClick,
  kRightClick,
  kSkip,        // held: as Control held
  kBacklog,     // as the backlog key
  kAuto,        // as the auto-mode key
  kHideWindow,  // as the key that hides the message window
  kMenu,        // the system's right-click action
  kUp,
  kDown,
  kLeft,
  kRight,
};
inline constexpr int kPadRoles = 12;

// Directions of a hop, as bits.
enum PadDirection : int { kPadUp = 1, kPadDown = 2, kPadLeft = 4, kPadRight = 8 };

using PadMapping = std::array<PadRole, kPadButtons>;

// A = left click, B = right click, X = skip, Y = backlog, left shoulder = auto mode, right
// shoulder = hide the window, Start = the system's menu, the d-pad hops.
PadMapping DefaultPadMapping();

// Names as the input file and registry.ini write them: "a", "lb", "start", ... and
// "left_click", "hide_window", ...
const char *PadButtonName(PadButton button);
std::optional<PadButton> PadButtonOfName(std::string_view name);
const char *PadRoleName(PadRole role);
std::optional<PadRole> PadRoleOfName(std::string_view name);

// The player's mapping from name = role entries (registry.ini's [gamepad] section). An entry
// that names no button or no role is left out, and a button without a usable entry keeps
// its default role; each such case is one line of *notes for the diagnostics.
PadMapping ParsePadMapping(const std::vector<std::pair<std::string, std::string>> &entries,
                           std::vector<std::string> *notes);

struct PadInput {
  PadMapping mapping = DefaultPadMapping();
  int heldDirections = 0;     // d-pad buttons (or buttons mapped to hops) held
  int stickDirections = 0;    // the left stick past its dead zone
  int pressedDirections = 0;  // went down since the engine last read them
  int heldReads = 0;          // engine reads the same directions have been held
  bool menuPressed = false;   // the menu role went down since the last read
  // The engine moved the pointer onto a hot spot; a window backend warps the mouse there.
  bool pointerMoved = false;
};

// A pad button went down or up: its role becomes a mouse button, a key, a menu request or
// a hop in the input state.
void ApplyPadButton(InputState &input, PadButton button, bool down);
// The left stick points these directions now (0 inside its dead zone).
void SetPadStick(InputState &input, int directions);
// The one direction to hop this frame, 0 none: a direction that went down hops at once, one
// held hops again after a pause and then every few frames. Called once a frame.
int TakePadHop(InputState &input);

}  // namespace hotaru
