#pragma once
// The device side of the platform: window, events, presenting, clocks and the display.
// Two implementations: SDL2 (a real window) and headless (no window, a virtual clock).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio_mixer.h"
#include "platform/changed_rect.h"
#include "platform/image.h"
#include "platform/input_state.h"
#include "platform/window_menu.h"

namespace hotaru {

struct DisplayInfo {
  int desktopWidth = 1920;
  int desktopHeight = 1080;
  int workAreaHeight = 1040;  // the desktop without the task bar or panels
  int refreshRate = 60;       // 60 when the display does not say
  int pixelsPerInch = 96;
};

struct LocalDateTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  int weekday = 6;  // 0 Sunday
};

// Windowed (with frame and menu bar), maximised (a borderless window covering the
// desktop) or full screen (the desktop's full-screen mode; the logical screen is scaled).
enum class WindowKind { kWindowed, kMaximised, kFullScreen };

// How a window shows its frames: SDL's accelerated renderer (a GPU, with vsync), or the
// window's own surface with only the changed rectangles copied and scaled by the engine
// (no GPU: a software OpenGL driver would spend more on each frame than the engine does).
// kAuto picks one at start.
enum class PresentPath { kAuto, kRenderer, kSurface };

struct WindowSettings {
  std::string titleUtf8;
  bool resizable = true;
  double extendRate = 1.0;
  bool keepRunningInactive = true;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // The game library's start: opens the window at the logical size. false on failure.
  virtual bool Start(int width, int height, const WindowSettings &settings) = 0;
  virtual void Stop() = 0;

  // Reads pending window events into the input state and the menu's choices.
  virtual void PumpEvents(InputState &input, WindowMenu &menu) = 0;
  // Shows the back buffer (the logical screen plus letterbox margins) and the menu strip;
  // `changed` holds every pixel that may differ from the back buffer presented last.
  virtual void Present(const Image &backBuffer, PixelRect changed, const WindowMenu &menu) = 0;
  // Shows a back buffer that is the one presented last: only what the window lost (exposed,
  // resized, the menu strip) is drawn again.
  virtual void PresentKept(const Image &backBuffer, const WindowMenu &menu) {
    Present(backBuffer, {}, menu);
  }
  // Sleeps until a window event is waiting or timeoutMs have passed.
  virtual void WaitForEvent(int timeoutMs) = 0;

  // Opens the sound output and has it fed by the mixer from then on; false (and the reason
  // in *why) when there is none, and the game plays silently.
  virtual bool OpenAudio(AudioMixer &mixer, std::string *why) = 0;
  virtual void CloseAudio() = 0;

  virtual int64_t NowMs() = 0;
  virtual LocalDateTime LocalTime() = 0;
  virtual DisplayInfo Display() = 0;
  virtual std::vector<std::pair<int, int>> DisplayModes() = 0;

  virtual void SetTitle(const std::string &utf8) = 0;
  virtual void SetResizable(bool resizable) = 0;
  // The window shows the logical screen at this scale (the player may change it by resizing).
  virtual void SetExtendRate(double rate) = 0;
  virtual double ExtendRate() = 0;
  // Switches the window kind; the back buffer is width x height. false when refused.
  virtual bool SetWindowKind(WindowKind kind, int width, int height) = 0;
  virtual void SetCursorVisible(bool visible) = 0;
  // Shows a web address (UTF-8, already checked) in the desktop's browser without waiting
  // for it; false when that cannot be started.
  virtual bool OpenUrl(const std::string &address) = 0;
  // Puts a UTF-8 text on the desktop's clipboard. A backend without one keeps nothing.
  virtual void SetClipboardText(const std::string &utf8) {}
};

}  // namespace hotaru
