#pragma once
// What the player did, as the engine polls it each frame: pointer, buttons, wheel, the 256
// keys by scan code, dropped files, committed text and the window being closed. Backends
// and the input replay write it; the engine reads it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pad_input.h"

namespace hotaru {

// Scan codes of the keys the engine acts on (the full table is in the SDL backend).
enum ScanCode : int {
  kKeyEscape = 1,
  kKeyBackspace = 14,
  kKeyW = 17,
  kKeyR = 19,
  kKeyEnter = 28,
  kKeyLeftCtrl = 29,
  kKeyA = 30,
  kKeyS = 31,
  kKeyL = 38,
  kKeyLeftShift = 42,
  kKeyC = 46,
  kKeyRightShift = 54,
  kKeySpace = 57,
  kKeyF3 = 61,
  kKeyF12 = 88,
  kKeyPadEnter = 156,
  kKeyRightCtrl = 157,
  kKeyUp = 200,
  kKeyPageUp = 201,
  kKeyDown = 208,
  kKeyPageDown = 209,
};

enum MouseButtonBits : int { kMouseLeft = 1, kMouseRight = 2, kMouseMiddle = 4 };

// What a headless run asks of a game maker's live reload: a window looks at the sources
// on its own, a headless run only when its input says so, so that its frames stay the same.
enum WatchRequest : int { kWatchNone = 0, kWatchLookNow = 1, kWatchWaitForChange = 2 };

struct InputState {
  // Pointer in logical screen pixels: the window position divided by the extend rate. It
  // is negative above the logical screen (over the window menu strip).
  int pointerX = 0;
  int pointerY = 0;
  int buttons = 0;
  int wheel = 0;  // accumulated since the engine last read it; positive = forward
  std::array<uint8_t, 256> keys{};
  // Buttons and keys that went down since the engine last read them: a press and release
  // within one frame still counts as a press.
  int pressedButtons = 0;
  std::array<uint8_t, 256> pressedKeys{};
  std::vector<std::string> droppedFiles;  // native paths, oldest first
  std::string committedText;              // UTF-8, appended until the engine takes it
  // What the input method is composing (UTF-8), not yet committed; empty when nothing is.
  std::string composition;
  // The engine asks for text input while a text field is open, with the field's place in
  // logical screen pixels, where the input method puts its candidate window.
  bool textInputWanted = false;
  int textFieldX = 0, textFieldY = 0, textFieldWidth = 0, textFieldHeight = 0;
  bool closeRequested = false;
  bool active = true;             // the window has the focus
  int watchRequest = kWatchNone;  // cleared by the engine when it has looked
  uint32_t events = 0;            // events read so far: a frame with none new may look as the last
  PadInput pad;                   // the gamepad's mapping, hops and menu request

  // The state the engine sees this frame: what is down now or went down since the last read.
  int ReadButtons() {
    int b = buttons | pressedButtons;
    pressedButtons = 0;
    return b;
  }
  std::array<uint8_t, 256> ReadKeys() {
    std::array<uint8_t, 256> k = keys;
    for (size_t i = 0; i < k.size(); ++i) k[i] |= pressedKeys[i];
    pressedKeys.fill(0);
    return k;
  }
  // Presses and wheel turns made while the window is in the background are not the game's:
  // they are dropped rather than kept for when the focus comes back.
  void DropPresses() {
    pressedButtons = 0;
    pressedKeys.fill(0);
    wheel = 0;
  }
};

}  // namespace hotaru
