#include "platform/pad_input.h"

#include "platform/input_state.h"

namespace hotaru {
namespace {

// ORDER PAD BUTTON
constexpr const char *kButtonNames[kPadButtons] = {"a",     "b",  "x",    "y",    "lb",   "rb",
                                                   "start", "up", "down", "left", "right"};
// ORDER PAD ROLE
constexpr const char *kRoleNames[kPadRoles] = {"none",    "left_click", "right_click", "skip",
                                               "backlog", "auto",       "hide_window", "menu",
                                               "up",      "down",       "left",        "right"};

// A held direction hops again after this many frames, then every kRepeatEvery frames.
constexpr int kRepeatDelay = 24;
constexpr int kRepeatEvery = 8;

int DirectionOfRole(PadRole role) {
  switch (role) {
    case PadRole::kUp:
      return kPadUp;
    case PadRole::kDown:
      return kPadDown;
    case PadRole::kLeft:
      return kPadLeft;
    case PadRole::kRight:
      return kPadRight;
    default:
      return 0;
  }
}

void SetKey(InputState &input, int code, bool down) {
  input.keys[static_cast<size_t>(code)] = down ? 1 : 0;
  if (down) input.pressedKeys[static_cast<size_t>(code)] = 1;
}

void SetButton(InputState &input, int bit, bool down) {
  if (down) {
    input.buttons |= bit;
    input.pressedButtons |= bit;
  } else {
    input.buttons &= ~bit;
  }
}

int LowestBit(int bits) {
  return bits & -bits;
}

}  // namespace

PadMapping DefaultPadMapping() {
  return {PadRole::kLeftClick, PadRole::kRightClick, PadRole::kSkip, PadRole::kBacklog,
          PadRole::kAuto,      PadRole::kHideWindow, PadRole::kMenu, PadRole::kUp,
          PadRole::kDown,      PadRole::kLeft,       PadRole::kRight};
}

const char *PadButtonName(PadButton button) {
  return kButtonNames[static_cast<int>(button)];
}

std::optional<PadButton> PadButtonOfName(std::string_view name) {
  for (int i = 0; i < kPadButtons; ++i)
    if (name == kButtonNames[i]) return static_cast<PadButton>(i);
  return std::nullopt;
}

const char *PadRoleName(PadRole role) {
  return kRoleNames[static_cast<int>(role)];
}

std::optional<PadRole> PadRoleOfName(std::string_view name) {
  for (int i = 0; i < kPadRoles; ++i)
    if (name == kRoleNames[i]) return static_cast<PadRole>(i);
  return std::nullopt;
}

PadMapping ParsePadMapping(const std::vector<std::pair<std::string, std::string>> &entries,
                           std::vector<std::string> *notes) {
  PadMapping mapping = DefaultPadMapping();
  std::array<bool, kPadButtons> named{};
  for (const auto &[name, value] : entries) {
    std::optional<PadButton> button = PadButtonOfName(name);
    if (!button) {
      notes->push_back("\"" + name +
                       "\" is no pad button (a b x y lb rb start up down left right); "
                       "the entry is ignored");
      continue;
    }
    const size_t i = static_cast<size_t>(*button);
    named[i] = true;
    std::optional<PadRole> role = PadRoleOfName(value);
    if (!role) {
      notes->push_back(name + "=" + value +
                       " is no role (none left_click right_click skip backlog auto "
                       "hide_window menu up down left right); " +
                       name + " stays " + PadRoleName(mapping[i]));
      continue;
    }
    mapping[i] = *role;
  }
  for (int i = 0; i < kPadButtons; ++i)
    if (!named[static_cast<size_t>(i)])
      notes->push_back(std::string(kButtonNames[i]) + " is not given; it stays " +
                       PadRoleName(mapping[static_cast<size_t>(i)]));
  return mapping;
}

void ApplyPadButton(InputState &input, PadButton button, bool down) {
  PadInput &pad = input.pad;
  const PadRole role = pad.mapping[static_cast<size_t>(button)];
  switch (role) {
    case PadRole::kNone:
      return;
    case PadRole::kLeftClick:
      SetButton(input, kMouseLeft, down);
      return;
    case PadRole::kRightClick:
      SetButton(input, kMouseRight, down);
      return;
    case PadRole::kSkip:
      SetKey(input, kKeyLeftCtrl, down);
      return;
    case PadRole::kBacklog:
      SetKey(input, kKeyBackspace, down);
      return;
    case PadRole::kAuto:
      SetKey(input, kKeyA, down);
      return;
    case PadRole::kHideWindow:
      SetKey(input, kKeySpace, down);
      return;
    case PadRole::kMenu:
      if (down) pad.menuPressed = true;
      return;
    default:
      break;
  }
  const int direction = DirectionOfRole(role);
  if (down) {
    pad.heldDirections |= direction;
    pad.pressedDirections |= direction;
  } else {
    pad.heldDirections &= ~direction;
  }
}

void SetPadStick(InputState &input, int directions) {
  PadInput &pad = input.pad;
  pad.pressedDirections |= directions & ~pad.stickDirections;
  pad.stickDirections = directions;
}

int TakePadHop(InputState &input) {
  PadInput &pad = input.pad;
  const int pressed = pad.pressedDirections;
  pad.pressedDirections = 0;
  if (pressed != 0) {
    pad.heldReads = 0;
    return LowestBit(pressed);
  }
  const int held = pad.heldDirections | pad.stickDirections;
  if (held == 0) {
    pad.heldReads = 0;
    return 0;
  }
  ++pad.heldReads;
  if (pad.heldReads < kRepeatDelay || (pad.heldReads - kRepeatDelay) % kRepeatEvery != 0) return 0;
  return LowestBit(held);
}

}  // namespace hotaru
