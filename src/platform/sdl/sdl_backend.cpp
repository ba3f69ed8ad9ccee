#include "platform/sdl/sdl_backend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "platform/sdl/scan_codes.h"

namespace hotaru {

SdlBackend::~SdlBackend() {
  Stop();
}

bool SdlBackend::Start(int width, int height, const WindowSettings &settings) {
  // The desktop finds hotaru's menu entry and icon for the window by this name (X11's
  // WM_CLASS, Wayland's app_id), which SDL reads when its video starts; a player's own
  // setting of either stays.
  setenv("SDL_VIDEO_X11_WMCLASS", HOTARU_APP_ID, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", HOTARU_APP_ID, 0);
  SDL_SetHint(SDL_HINT_APP_NAME, "hotaru");  // the sound's name in the desktop's mixer
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
  sdlStarted_ = true;
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  logicalW_ = width;
  logicalH_ = height;
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  int w = static_cast<int>(std::lround(width * settings.extendRate));
  int h = static_cast<int>(std::lround(height * settings.extendRate)) + MenuStrip::kHeight;
  window_ = SDL_CreateWindow(settings.titleUtf8.c_str(), SDL_WINDOWPOS_CENTERED,
                             SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) return false;
  if (!ChoosePresentPath()) return false;
  SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
  gamepads_.Start();  // without it the game is played with the mouse and keys only
  SDL_ShowWindow(window_);
  return true;
}

void SdlBackend::Stop() {
  CloseAudio();
  if (strip_) SDL_DestroyTexture(strip_);
  if (screen_) SDL_DestroyTexture(screen_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  strip_ = screen_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  gamepads_.CloseAll();
  if (sdlStarted_) SDL_Quit();  // also closes the desktop-bus connection SDL opened
  sdlStarted_ = false;
}

int SdlBackend::StripHeight() const {
  return kind_ == WindowKind::kWindowed && menuShown_ ? MenuStrip::kHeight : 0;
}

SdlBackend::Placement SdlBackend::Place() const {
  Placement p;
  int winW = 0, winH = 0;
  if (window_) SDL_GetWindowSize(window_, &winW, &winH);
  int top = StripHeight();
  int areaH = std::max(1, winH - top);
  int backW = std::max(1, textureW_ ? textureW_ : logicalW_);
  int backH = std::max(1, textureH_ ? textureH_ : logicalH_);
  p.scale = std::min(static_cast<double>(winW) / backW, static_cast<double>(areaH) / backH);
  if (p.scale <= 0) p.scale = 1.0;
  p.w = static_cast<int>(std::lround(backW * p.scale));
  p.h = static_cast<int>(std::lround(backH * p.scale));
  p.x = (winW - p.w) / 2;
  p.y = top + (areaH - p.h) / 2;
  return p;
}

void SdlBackend::FollowTextInput(const InputState &input) {
  if (input.textInputWanted) {
    const Placement p = Place();
    SDL_Rect field{p.x + static_cast<int>(input.textFieldX * p.scale),
                   p.y + static_cast<int>(input.textFieldY * p.scale),
                   static_cast<int>(input.textFieldWidth * p.scale),
                   static_cast<int>(input.textFieldHeight * p.scale)};
    SDL_SetTextInputRect(&field);
  }
  if (input.textInputWanted == textInputOn_) return;
  textInputOn_ = input.textInputWanted;
  if (textInputOn_) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void SdlBackend::WarpPointer(InputState &input) {
  if (!input.pad.pointerMoved) return;
  input.pad.pointerMoved = false;
  if (!window_) return;
  const Placement p = Place();
  // The middle of the logical pixel, so the motion this makes reads back as the same pixel.
  SDL_WarpMouseInWindow(window_, p.x + static_cast<int>((input.pointerX + 0.5) * p.scale),
                        p.y + static_cast<int>((input.pointerY + 0.5) * p.scale));
}

void SdlBackend::PumpEvents(InputState &input, WindowMenu &menu) {
  urlOpener_.Reap();
  FollowTextInput(input);
  WarpPointer(input);
  if (menu.Empty() == menuShown_) {
    // The strip appears or disappears: keep the logical screen's size in the window.
    double rate = ExtendRate();
    menuShown_ = !menu.Empty();
    if (kind_ == WindowKind::kWindowed) ResizeWindowFor(rate);
    stripDirty_ = true;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    ++input.events;
    if (gamepads_.Take(e, input)) continue;
    switch (e.type) {
      case SDL_QUIT:
        input.closeRequested = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.active = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.active = false;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) stripDirty_ = redrawAll_ = true;
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) redrawAll_ = true;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        int code = ScanCodeOfSdl(e.key.keysym.scancode);
        if (code > 0) {
          input.keys[static_cast<size_t>(code)] = e.type == SDL_KEYDOWN;
          if (e.type == SDL_KEYDOWN) input.pressedKeys[static_cast<size_t>(code)] = 1;
        }
        break;
      }
      case SDL_MOUSEMOTION: {
        Placement p = Place();
        int stripY = e.motion.y;
        if (StripHeight() > 0 && (stripY < StripHeight() || menuStrip_.Open())) {
          menuStrip_.Hover(menu, e.motion.x, stripY);
          stripDirty_ = true;
        }
        input.pointerX = static_cast<int>(std::floor((e.motion.x - p.x) / p.scale));
        input.pointerY = static_cast<int>(std::floor((e.motion.y - p.y) / p.scale));
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int bit = e.button.button == SDL_BUTTON_LEFT     ? kMouseLeft
                  : e.button.button == SDL_BUTTON_RIGHT  ? kMouseRight
                  : e.button.button == SDL_BUTTON_MIDDLE ? kMouseMiddle
                                                         : 0;
        if (e.type == SDL_MOUSEBUTTONDOWN && StripHeight() > 0 &&
            (e.button.y < StripHeight() || menuStrip_.Open()) &&
            menuStrip_.Press(menu, e.button.x, e.button.y)) {
          stripDirty_ = true;
          break;  // the menu took the press; the game never sees it
        }
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          input.buttons |= bit;
          input.pressedButtons |= bit;
        } else {
          input.buttons &= ~bit;
        }
        break;
      }
      case SDL_MOUSEWHEEL:
        input.wheel += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        break;
      case SDL_DROPFILE:
        if (e.drop.file) {
          input.droppedFiles.emplace_back(e.drop.file);
          SDL_free(e.drop.file);
        }
        break;
      case SDL_TEXTINPUT:
        input.committedText += e.text.text;
        input.composition.clear();
        break;
      case SDL_TEXTEDITING:
        input.composition = e.edit.text;
        break;
      default:
        break;
    }
  }
}

LocalDateTime SdlBackend::LocalTime() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  LocalDateTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  t.weekday = tm.tm_wday;
  return t;
}

DisplayInfo SdlBackend::Display() {
  DisplayInfo info;
  int index = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  if (index < 0) index = 0;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(index, &mode) == 0) {
    info.desktopWidth = mode.w;
    info.desktopHeight = mode.h;
    info.refreshRate = mode.refresh_rate > 1 ? mode.refresh_rate : 60;
  }
  SDL_Rect usable;
  info.workAreaHeight =
      SDL_GetDisplayUsableBounds(index, &usable) == 0 ? usable.h : info.desktopHeight;
  return info;
}

std::vector<std::pair<int, int>> SdlBackend::DisplayModes() {
  std::vector<std::pair<int, int>> modes;
  int index = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
  int count = SDL_GetNumDisplayModes(index);
  for (int i = 0; i < count && i < 1000; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(index, i, &mode) == 0) modes.emplace_back(mode.w, mode.h);
  }
  return modes;
}

void SdlBackend::SetTitle(const std::string &utf8) {
  if (window_) SDL_SetWindowTitle(window_, utf8.c_str());
}

void SdlBackend::SetResizable(bool resizable) {
  if (window_) SDL_SetWindowResizable(window_, resizable ? SDL_TRUE : SDL_FALSE);
}

void SdlBackend::ResizeWindowFor(double rate) {
  if (!window_) return;
  int backW = textureW_ ? textureW_ : logicalW_;
  int backH = textureH_ ? textureH_ : logicalH_;
  SDL_SetWindowSize(window_, static_cast<int>(std::lround(backW * rate)),
                    static_cast<int>(std::lround(backH * rate)) + StripHeight());
}

void SdlBackend::SetExtendRate(double rate) {
  if (rate > 0 && kind_ == WindowKind::kWindowed) ResizeWindowFor(rate);
}

double SdlBackend::ExtendRate() {
  return window_ ? Place().scale : 1.0;
}

bool SdlBackend::SetWindowKind(WindowKind kind, int width, int height) {
  if (!window_) return false;
  logicalW_ = width;
  logicalH_ = height;
  switch (kind) {
    case WindowKind::kWindowed:
      SDL_SetWindowFullscreen(window_, 0);
      SDL_SetWindowBordered(window_, SDL_TRUE);
      kind_ = kind;
      ResizeWindowFor(1.0);
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
      break;
    case WindowKind::kMaximised: {
      SDL_SetWindowFullscreen(window_, 0);
      SDL_SetWindowBordered(window_, SDL_FALSE);
      DisplayInfo d = Display();
      SDL_SetWindowSize(window_, d.desktopWidth, d.desktopHeight);
      SDL_SetWindowPosition(window_, 0, 0);
      kind_ = kind;
      break;
    }
    case WindowKind::kFullScreen:
      if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
      kind_ = kind;
      break;
  }
  stripDirty_ = redrawAll_ = true;
  return true;
}

void SdlBackend::SetCursorVisible(bool visible) {
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace hotaru
