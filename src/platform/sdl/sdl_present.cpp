// Showing frames in the SDL window: the present path chosen at start, the changed
// rectangle uploaded or copied, and the frame period kept.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/sdl/sdl_backend.h"

namespace hotaru {
namespace {

constexpr double kFramePeriodMs = 1000.0 / 60.0;
constexpr unsigned kGlRenderer = 0x1F01;  // glGetString's name for the driver's renderer

// Whether the OpenGL driver behind SDL's renderer draws on the CPU (Mesa's llvmpipe and
// softpipe, the software rasteriser): then SDL's renderer costs more than the window surface.
bool SoftwareOpenGl(const SDL_RendererInfo &info, std::string *driver) {
  std::string name = info.name ? info.name : "";
  if (name == "software") {
    *driver = "SDL's software renderer";
    return true;
  }
  if (name.rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char *(*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char *renderer = getString ? getString(kGlRenderer) : nullptr;
  if (!renderer) return false;
  *driver = reinterpret_cast<const char *>(renderer);
  for (const char *soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (driver->find(soft) != std::string::npos) return true;
  return false;
}

// Whether the kernel offers a GPU to draw with: a DRM render node. Without one, Mesa's
// OpenGL is software, and starting it only to find that out costs a start-up of its own.
bool HasRenderNode() {
  std::error_code ec;
  for (const auto &entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

// A 32-bit surface whose pixels are blue, green, red, x in memory, as the back buffer's.
bool SameLayoutAsBackBuffer(const SDL_Surface *s) {
  const SDL_PixelFormat *f = s->format;
  return f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000 && f->Gmask == 0x0000FF00 &&
         f->Bmask == 0x000000FF;
}

}  // namespace

bool SdlBackend::ChoosePresentPath() {
  std::string why;
  path_ = requestedPath_;
  if (path_ == PresentPath::kAuto && !HasRenderNode()) {
    path_ = PresentPath::kSurface;
    why = "no GPU: no render node in /dev/dri";
  } else if (path_ != PresentPath::kSurface) {
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    SDL_RendererInfo info;
    std::string driver;
    if (!renderer_) {
      why = "no accelerated renderer";
    } else if (SDL_GetRendererInfo(renderer_, &info) == 0 && SoftwareOpenGl(info, &driver)) {
      why = "no GPU: " + driver;
    }
    if (path_ == PresentPath::kAuto) {
      path_ = why.empty() ? PresentPath::kRenderer : PresentPath::kSurface;
      if (path_ == PresentPath::kSurface && renderer_) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
      }
    } else if (!renderer_) {
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
      if (!renderer_) return false;
    }
  } else if (why.empty()) {
    why = "asked for";
  }
  if (path_ == PresentPath::kSurface) {
    // Else SDL would itself put an OpenGL texture behind the window surface on X11.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (renderer_) {
    SDL_RendererInfo info;
    vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 &&
             (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
             std::abs(Display().refreshRate - 60) <= 1;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  }
  if (trace_) {
    if (path_ == PresentPath::kSurface)
      std::fprintf(stderr, "hotaru: frames go through the window surface (%s)\n", why.c_str());
    else
      std::fprintf(stderr, "hotaru: frames go through SDL's renderer%s%s\n",
                   vsync_ ? " with vsync" : "", why.empty() ? "" : (" (" + why + ")").c_str());
  }
  return true;
}

bool SdlBackend::StripNeedsDrawing(const WindowMenu &menu) const {
  if (StripHeight() == 0) return false;
  int winW = 0, winH = 0;
  SDL_GetWindowSize(window_, &winW, &winH);
  return stripDirty_ || menu.Version() != stripVersion_ || stripW_ != winW;
}

void SdlBackend::Present(const Image &backBuffer, PixelRect mayHaveChanged,
                         const WindowMenu &menu) {
  if (!window_ || backBuffer.Empty() || backBuffer.bytesPerPixel != 4) return;
  if (shown_.width != backBuffer.width || shown_.height != backBuffer.height) {
    redrawAll_ = true;
    textureW_ = backBuffer.width;
    textureH_ = backBuffer.height;
  }
  // Only where the renderer drew may the frame differ; what it drew again the same is left.
  PixelRect changed = redrawAll_ ? PixelRect{0, 0, backBuffer.width, backBuffer.height}
                                 : ChangedRect(shown_, backBuffer, mayHaveChanged);
  if (changed.Empty() && !StripNeedsDrawing(menu)) {
    PacePresent(false);  // nothing to show: the window keeps what it has
    return;
  }
  if (redrawAll_) {
    shown_ = backBuffer;
  } else {
    CopyRect(backBuffer, shown_, changed);
  }
  if (path_ == PresentPath::kSurface)
    PresentThroughSurface(backBuffer, menu, changed);
  else
    PresentThroughRenderer(backBuffer, menu, changed);
}

void SdlBackend::PresentKept(const Image &backBuffer, const WindowMenu &menu) {
  if (redrawAll_ || shown_.width != backBuffer.width || shown_.height != backBuffer.height ||
      StripNeedsDrawing(menu)) {
    Present(backBuffer, {0, 0, backBuffer.width, backBuffer.height}, menu);
    return;
  }
  PacePresent(false);
}

void SdlBackend::PresentThroughRenderer(const Image &backBuffer, const WindowMenu &menu,
                                        PixelRect changed) {
  if (!renderer_) return;
  int texW = 0, texH = 0;
  if (screen_) SDL_QueryTexture(screen_, nullptr, nullptr, &texW, &texH);
  if (!screen_ || texW != backBuffer.width || texH != backBuffer.height) {
    if (screen_) SDL_DestroyTexture(screen_);
    // ARGB8888 words are blue, green, red, alpha in memory on little-endian machines.
    screen_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                backBuffer.width, backBuffer.height);
    changed = {0, 0, backBuffer.width, backBuffer.height};
  }
  if (!screen_) return;
  SDL_Rect rect{changed.x, changed.y, changed.w, changed.h};
  if (!changed.Empty())
    SDL_UpdateTexture(screen_, &rect, backBuffer.Row(changed.y) + 4 * changed.x,
                      backBuffer.Pitch());
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  Placement p = Place();
  SDL_Rect dst{p.x, p.y, p.w, p.h};
  SDL_RenderCopy(renderer_, screen_, nullptr, &dst);

  if (StripHeight() > 0) {
    int winW = 0, winH = 0;
    SDL_GetWindowSize(window_, &winW, &winH);
    if (StripNeedsDrawing(menu)) {
      Image strip = menuStrip_.Render(menu, winW);
      if (strip_) SDL_DestroyTexture(strip_);
      strip_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                 strip.width, strip.height);
      if (strip_) SDL_UpdateTexture(strip_, nullptr, strip.pixels.data(), strip.Pitch());
      stripVersion_ = menu.Version();
      stripW_ = strip.width;
      stripH_ = strip.height;
      stripDirty_ = false;
    }
    SDL_Rect stripRect{0, 0, stripW_, stripH_};
    if (strip_) SDL_RenderCopy(renderer_, strip_, nullptr, &stripRect);
  }
  redrawAll_ = false;
  PacePresent(vsync_);
  SDL_RenderPresent(renderer_);
}

// The changed rectangle of the back buffer goes into the window's surface, scaled with
// nearest sampling (each window pixel shows the back-buffer pixel under its centre), and
// only that rectangle and a redrawn strip are handed to the window system.
void SdlBackend::PresentThroughSurface(const Image &backBuffer, const WindowMenu &menu,
                                       PixelRect changed) {
  SDL_Surface *surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  SDL_Rect updates[2];
  int updateCount = 0;
  Placement p = Place();
  if (redrawAll_) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    changed = {0, 0, backBuffer.width, backBuffer.height};
    stripDirty_ = true;
  }
  if (StripNeedsDrawing(menu)) {
    Image strip = menuStrip_.Render(menu, surface->w);
    const int rows = std::min(strip.height, surface->h);
    const int cols = std::min(strip.width, surface->w);
    for (int y = 0; y < rows && SameLayoutAsBackBuffer(surface); ++y)
      std::memcpy(static_cast<uint8_t *>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                  strip.Row(y), 4 * static_cast<size_t>(cols));
    stripVersion_ = menu.Version();
    stripW_ = strip.width;
    stripH_ = strip.height;
    stripDirty_ = false;
    updates[updateCount++] = {0, 0, cols, rows};
  }
  if (!changed.Empty()) {
    // The window pixels whose centres fall in the changed rectangle.
    const double scale = p.scale;
    int x0 = p.x + static_cast<int>(std::ceil(changed.x * scale - 0.5));
    int x1 = p.x + static_cast<int>(std::ceil((changed.x + changed.w) * scale - 0.5));
    int y0 = p.y + static_cast<int>(std::ceil(changed.y * scale - 0.5));
    int y1 = p.y + static_cast<int>(std::ceil((changed.y + changed.h) * scale - 0.5));
    x0 = std::clamp(x0, std::max(0, p.x), std::min(surface->w, p.x + p.w));
    x1 = std::clamp(x1, x0, std::min(surface->w, p.x + p.w));
    y0 = std::clamp(y0, std::max(0, p.y), std::min(surface->h, p.y + p.h));
    y1 = std::clamp(y1, y0, std::min(surface->h, p.y + p.h));
    if (SameLayoutAsBackBuffer(surface)) {
      for (int y = y0; y < y1; ++y) {
        int sy = std::clamp(static_cast<int>((y - p.y + 0.5) / scale), 0, backBuffer.height - 1);
        const uint32_t *src = reinterpret_cast<const uint32_t *>(backBuffer.Row(sy));
        uint32_t *dst = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(surface->pixels) +
                                                     static_cast<size_t>(y) * surface->pitch);
        if (scale == 1.0) {
          std::memcpy(dst + x0, src + (x0 - p.x), 4 * static_cast<size_t>(x1 - x0));
          continue;
        }
        for (int x = x0; x < x1; ++x)
          dst[x] =
              src[std::clamp(static_cast<int>((x - p.x + 0.5) / scale), 0, backBuffer.width - 1)];
      }
    } else {
      // An unusual window format: SDL converts while it scales the whole back buffer.
      SDL_Surface *back = SDL_CreateRGBSurfaceWithFormatFrom(
          const_cast<uint8_t *>(backBuffer.pixels.data()), backBuffer.width, backBuffer.height, 32,
          backBuffer.Pitch(), SDL_PIXELFORMAT_ARGB8888);
      if (back) {
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        SDL_Rect dst{p.x, p.y, p.w, p.h};
        SDL_BlitScaled(back, nullptr, surface, &dst);
        SDL_FreeSurface(back);
        if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
        x0 = std::max(0, p.x), y0 = std::max(0, p.y);
        x1 = std::min(surface->w, p.x + p.w), y1 = std::min(surface->h, p.y + p.h);
      }
    }
    if (x1 > x0 && y1 > y0) updates[updateCount++] = {x0, y0, x1 - x0, y1 - y0};
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (redrawAll_) {
    updates[0] = {0, 0, surface->w, surface->h};
    updateCount = 1;
  }
  redrawAll_ = false;
  PacePresent(false);
  if (updateCount > 0) SDL_UpdateWindowSurfaceRects(window_, updates, updateCount);
}

// The game is timed for 60 frames a second; without a 60 Hz vertical blank to wait for,
// the frame period is kept by sleeping.
void SdlBackend::PacePresent(bool waitsForVsync) {
  uint64_t now = SDL_GetPerformanceCounter();
  double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  if (!waitsForVsync && lastPresentTicks_ != 0) {
    double elapsedMs = static_cast<double>(now - lastPresentTicks_) * 1000.0 / freq;
    if (elapsedMs < kFramePeriodMs) SDL_Delay(static_cast<Uint32>(kFramePeriodMs - elapsedMs));
    now = SDL_GetPerformanceCounter();
  }
  lastPresentTicks_ = now;
}

}  // namespace hotaru
