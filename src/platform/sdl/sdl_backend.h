#pragma once
// A real window through SDL2: the back buffer is shown scaled into the window below the
// menu strip, letterboxed when the shapes differ, either through a streaming texture of
// SDL's accelerated renderer or through the window's surface (PresentPath). A frame that
// changed nothing is not shown again; otherwise only the changed rectangle is uploaded.

#include <SDL.h>

#include "platform/backend.h"
#include "platform/changed_rect.h"
#include "platform/menu_strip.h"
#include "platform/sdl/sdl_gamepads.h"
#include "platform/url_opener.h"

namespace hotaru {

class SdlBackend final : public Backend {
 public:
  // With `trace`, the present path chosen at start is named on stderr.
  explicit SdlBackend(PresentPath path = PresentPath::kAuto, bool trace = false)
      : requestedPath_(path), trace_(trace) {}
  ~SdlBackend() override;

  bool Start(int width, int height, const WindowSettings &settings) override;
  void Stop() override;
  void PumpEvents(InputState &input, WindowMenu &menu) override;
  void Present(const Image &backBuffer, PixelRect changed, const WindowMenu &menu) override;
  void PresentKept(const Image &backBuffer, const WindowMenu &menu) override;
  void WaitForEvent(int timeoutMs) override { SDL_WaitEventTimeout(nullptr, timeoutMs); }

  bool OpenAudio(AudioMixer &mixer, std::string *why) override;
  void CloseAudio() override;

  int64_t NowMs() override { return static_cast<int64_t>(SDL_GetTicks64()); }
  LocalDateTime LocalTime() override;
  DisplayInfo Display() override;
  std::vector<std::pair<int, int>> DisplayModes() override;

  void SetTitle(const std::string &utf8) override;
  void SetResizable(bool resizable) override;
  void SetExtendRate(double rate) override;
  double ExtendRate() override;
  bool SetWindowKind(WindowKind kind, int width, int height) override;
  void SetCursorVisible(bool visible) override;
  bool OpenUrl(const std::string &address) override { return urlOpener_.Open(address); }
  void SetClipboardText(const std::string &utf8) override { SDL_SetClipboardText(utf8.c_str()); }

 private:
  // Where the logical screen lands in the window: scale and top-left corner.
  struct Placement {
    double scale = 1.0;
    int x = 0, y = 0, w = 0, h = 0;
  };
  Placement Place() const;
  int StripHeight() const;
  void ResizeWindowFor(double rate);
  // Sleeps out the rest of the frame period unless the present will wait for the vertical
  // blank.
  void PacePresent(bool waitsForVsync);
  // Opens the renderer, or leaves it closed for the window surface; false on failure.
  bool ChoosePresentPath();
  void PresentThroughRenderer(const Image &backBuffer, const WindowMenu &menu, PixelRect changed);
  void PresentThroughSurface(const Image &backBuffer, const WindowMenu &menu, PixelRect changed);
  bool StripNeedsDrawing(const WindowMenu &menu) const;

  SDL_Window *window_ = nullptr;
  SDL_Renderer *renderer_ = nullptr;
  SDL_Texture *screen_ = nullptr;
  SDL_Texture *strip_ = nullptr;
  int textureW_ = 0, textureH_ = 0;
  int logicalW_ = 0, logicalH_ = 0;
  uint32_t stripVersion_ = ~0u;
  int stripW_ = 0, stripH_ = 0;
  bool menuShown_ = false;
  bool stripDirty_ = true;
  WindowKind kind_ = WindowKind::kWindowed;
  MenuStrip menuStrip_;
  bool vsync_ = false;
  PresentPath requestedPath_;
  PresentPath path_ = PresentPath::kRenderer;
  bool trace_ = false;
  Image shown_;            // the back buffer as the window shows it
  bool redrawAll_ = true;  // the window lost what it showed (exposed, resized, first frame)
  uint64_t lastPresentTicks_ = 0;
  bool sdlStarted_ = false;
  // SDL starts with text input on; it is on only while the engine has a text field open,
  // so that the input method does not take the keys of the game.
  bool textInputOn_ = true;
  void FollowTextInput(const InputState &input);
  // The engine moved the pointer onto a hot spot for the gamepad: the mouse goes there.
  void WarpPointer(InputState &input);
  SdlGamepads gamepads_;
  SDL_AudioDeviceID audioDevice_ = 0;
  AudioMixer *mixer_ = nullptr;
  UrlOpener urlOpener_;
};

}  // namespace hotaru
