// The window backend's gamepads through SDL's virtual joystick, which needs no display or
// device: a controller plugged in is opened, its buttons and stick reach the input state by
// their roles, and pulled out while a button is down, that button is let go.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/input_state.h"
#include "platform/sdl/sdl_gamepads.h"

namespace hotaru {
namespace {

// The pads are started before the virtual device is attached, so plugging it in arrives as an
// event that Pump hands to them, as with a real controller. The fixture's own joystick handle
// serves to set buttons and axes.
class SdlGamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads the variable when it initialises, so it has to be set first.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_EVENTS) != 0) GTEST_SKIP() << SDL_GetError();
    if (!pads.Start()) GTEST_SKIP() << "no game-controller support: " << SDL_GetError();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // One bit per axis, counted from bit 0; the button mask works the same way.
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.name = "hotaru test pad";
    device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
    Pump();
    joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    // GoogleTest runs TearDown after a skipped SetUp too, so the handle may still be null. Handles
    // are closed before SDL_Quit ends the library.
    if (joystick) SDL_JoystickClose(joystick);
    pads.CloseAll();
    SDL_Quit();
  }
  // Every waiting event through the gamepads; answers how many they took.
  int Pump() {
    // Virtual changes turn into events only on an update, so this comes before the polling.
    SDL_JoystickUpdate();
    int taken = 0;
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (pads.Take(e, input)) ++taken;
    return taken;
  }
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
    Pump();
  }

  SdlGamepads pads;
  InputState input;
  int device = -1;
  SDL_Joystick *joystick = nullptr;
};

TEST_F(SdlGamepadTest, ButtonsAndTheStickPlayTheirRoles) {
  Button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(input.buttons, kMouseLeft);
  Button(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(input.buttons, 0);
  EXPECT_EQ(input.ReadButtons(), kMouseLeft) << "the press was latched";

  Button(SDL_CONTROLLER_BUTTON_X, true);
  EXPECT_EQ(input.keys[kKeyLeftCtrl], 1) << "X held is Control held";
  Button(SDL_CONTROLLER_BUTTON_X, false);
  EXPECT_EQ(input.keys[kKeyLeftCtrl], 0);

  Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
  // The button is already up again, so the hop must have been remembered from the press.
  EXPECT_EQ(TakePadHop(input), kPadDown);

  // Axis values run from -32768 to 32767, so 3000 is a slight drift and -30000 nearly full left.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 3000);
  Pump();
  EXPECT_EQ(input.pad.stickDirections, 0) << "inside the dead zone";
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -30000);
  Pump();
  EXPECT_EQ(input.pad.stickDirections, kPadLeft);
  EXPECT_EQ(TakePadHop(input), kPadLeft);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
  Pump();
  EXPECT_EQ(input.pad.stickDirections, 0);
}

TEST_F(SdlGamepadTest, APadPulledOutLetsGoOfItsButtons) {
  Button(SDL_CONTROLLER_BUTTON_B, true);
  EXPECT_EQ(input.buttons, kMouseRight);
  SDL_JoystickClose(joystick);
  // Keeps TearDown from closing the handle a second time. No release of B is sent, so the button
  // can come up only through the unplugging.
  joystick = nullptr;
  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
  Pump();
  EXPECT_EQ(input.buttons, 0);
}

}  // namespace
}  // namespace hotaru
