#pragma once
// Every game controller attached, opened through SDL's game-controller API as it is plugged
// in and closed as it is pulled out. Their buttons and left sticks reach the input state by
// the roles of the player's pad mapping; with no controller nothing changes.

#include <SDL.h>

#include <vector>

#include "platform/input_state.h"

namespace hotaru {

class SdlGamepads {
 public:
  ~SdlGamepads() { CloseAll(); }

  // Starts SDL's game-controller part; false when it is not there (the game plays without).
  bool Start();
  void CloseAll();
  // Takes the controller events among the window's; false for any other event.
  bool Take(const SDL_Event &event, InputState &input);

 private:
  struct Pad {
    SDL_GameController *controller = nullptr;
    SDL_JoystickID id = -1;
    int heldButtons = 0;  // bits by PadButton
    int stickX = 0, stickY = 0;
  };
  void Release(Pad &pad, InputState &input);
  void FollowSticks(InputState &input);

  std::vector<Pad> pads_;
  bool started_ = false;
};

}  // namespace hotaru
