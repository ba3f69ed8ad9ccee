/*
 * Turns SDL game-controller events into button and direction changes in the shared input state.
 * Take receives one event, finds the pad it belongs to by its instance id and updates what is
 * remembered of that pad. Buttons are passed on one by one as they change, while the sticks of all
 * pads are merged by FollowSticks into one set of directions. Start comes first, since it brings
 * up the SDL part that CloseAll shuts down again.
 */
#include "platform/sdl/sdl_gamepads.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/pad_input.h"

namespace hotaru {
namespace {

// Below this the stick counts as centred: worn sticks rest a little off the middle.
constexpr int kStickDeadZone = 12000;

// Buttons without a counterpart here, such as Back, Guide and the stick clicks, give nullopt, and
// Take then drops the event.
std::optional<PadButton> ButtonOfSdl(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::kA;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::kB;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::kX;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::kY;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::kLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::kRightShoulder;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::kStart;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::kUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::kDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::kLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::kRight;
    default:
      return std::nullopt;
  }
}

// The one direction a stick points past its dead zone, the stronger axis winning.
int StickDirection(int x, int y) {
  // Both axes must be inside the dead zone to count as centred. Past it a tie goes to the
  // horizontal: (20000, -15000) is right, (5000, -15000) is up.
  if (std::abs(x) < kStickDeadZone && std::abs(y) < kStickDeadZone) return 0;
  if (std::abs(x) >= std::abs(y)) return x < 0 ? kPadLeft : kPadRight;
  return y < 0 ? kPadUp : kPadDown;
}

}  // namespace

bool SdlGamepads::Start() {
  // SDL counts subsystem starts, so started_ keeps it to one for the single quit in CloseAll.
  // After a failure the next call tries again.
  if (!started_) started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  return started_;
}

void SdlGamepads::CloseAll() {
  // Controllers are closed while the subsystem still runs. A second call, as from the destructor,
  // finds no pads and started_ false, and does nothing.
  for (Pad &pad : pads_) SDL_GameControllerClose(pad.controller);
  pads_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  started_ = false;
}

void SdlGamepads::Release(Pad &pad, InputState &input) {
  for (int b = 0; b < kPadButtons; ++b)
    if (pad.heldButtons & (1 << b)) ApplyPadButton(input, static_cast<PadButton>(b), false);
  pad.heldButtons = 0;
  // This only centres the remembered stick; the input state learns of it when the caller runs
  // FollowSticks.
  pad.stickX = pad.stickY = 0;
}

void SdlGamepads::FollowSticks(InputState &input) {
  int directions = 0;
  // One pad pushed left and another pushed up give both directions together.
  for (const Pad &pad : pads_) directions |= StickDirection(pad.stickX, pad.stickY);
  // Axis events arrive in streams while a stick moves, so only a changed direction is passed on.
  if (directions != input.pad.stickDirections) SetPadStick(input, directions);
}

bool SdlGamepads::Take(const SDL_Event &event, InputState &input) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // Already attached controllers are announced this way at start too.
      SDL_GameController *controller = SDL_GameControllerOpen(event.cdevice.which);
      if (!controller) return true;
      // In an added event `which` is a device index, but all later events name the instance id, so
      // the id is what gets stored.
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      const bool known =
          std::any_of(pads_.begin(), pads_.end(), [id](const Pad &p) { return p.id == id; });
      if (known) {
        SDL_GameControllerClose(controller);  // opened twice: SDL counts the references
      } else {
        pads_.push_back({controller, id, 0, 0, 0});
      }
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = std::find_if(pads_.begin(), pads_.end(),
                             [&](const Pad &p) { return p.id == event.cdevice.which; });
      if (it != pads_.end()) {
        Release(*it, input);  // a pad pulled out with a button down lets it go
        SDL_GameControllerClose(it->controller);
        pads_.erase(it);
        // Runs after the erase, so the lost pad no longer adds its direction.
        FollowSticks(input);
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto it = std::find_if(pads_.begin(), pads_.end(),
                             [&](const Pad &p) { return p.id == event.cbutton.which; });
      std::optional<PadButton> button = ButtonOfSdl(event.cbutton.button);
      if (it == pads_.end() || !button) return true;
      const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      const int bit = 1 << static_cast<int>(*button);
      // Each press or release is applied once, and a release whose press was never recorded is
      // dropped.
      if (down == ((it->heldButtons & bit) != 0)) return true;  // no change
      it->heldButtons = down ? it->heldButtons | bit : it->heldButtons & ~bit;
      ApplyPadButton(input, *button, down);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto it = std::find_if(pads_.begin(), pads_.end(),
                             [&](const Pad &p) { return p.id == event.caxis.which; });
      if (it == pads_.end()) return true;
      // Other axes, such as triggers and the right stick, change neither value.
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) it->stickX = event.caxis.value;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) it->stickY = event.caxis.value;
      FollowSticks(input);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace hotaru
