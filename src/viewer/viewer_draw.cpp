// Drawing a viewer page: its base picture, the unlock count in the digit strip's digits,
// the scene caption, the hotspots lit from the over picture as the pointer passes, and the
// music page's pulsing track.

#include <algorithm>
#include <string>

#include "base/engine.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "viewer/viewer.h"
#include "viewer/viewer_internal.h"

namespace hotaru {
namespace {

constexpr int kLit = 16;
constexpr int kPulseCycle = 64;
constexpr int kPercentPlaces = 3;
constexpr int kStreamPlaying = 1;
constexpr int kStreamPaused = 2;

// The hotspot's rectangle cut from a page picture.
void DrawFrom(Engine &e, const ScreenPicture &lit, int id, int alpha) {
  const ViewerRect rect = HotspotRect(e, id);
  if (!rect.Given() || lit.graph < 0 || alpha <= 0) return;
  Renderer &r = e.platform.renderer;
  r.SetBlendAlpha(alpha);
  r.DrawRect(e.core.letterboxX + rect.left, e.core.letterboxY + rect.top, rect.left, rect.top,
             rect.right - rect.left, rect.bottom - rect.top, lit.graph, true, false);
  r.SetBlendAlpha(255);
}

// A hovered or fading hotspot is lit from the extra picture when the page has one.
void DrawLit(Engine &e, int id, int alpha) {
  const ViewerState &v = e.viewer;
  DrawFrom(e, v.extra.graph >= 0 ? v.extra : v.over, id, alpha);
}

void DrawNumber(Engine &e, int value, int places, ViewerPoint at) {
  const ScreenPicture &strip = e.viewer.digits;
  int width = 0, height = 0;
  if (strip.graph < 0 || e.platform.graphs.Size(strip.graph, &width, &height) < 0) return;
  const int digitHeight = height / 10;
  const std::string text = ViewerNumberText(value, places);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    e.platform.renderer.DrawRect(e.core.letterboxX + at.x + static_cast<int>(i) * width,
                                 e.core.letterboxY + at.y, 0, (text[i] - '0') * digitHeight, width,
                                 digitHeight, strip.graph, true, false);
  }
}

void DrawCounts(Engine &e) {
  const ViewerState &v = e.viewer;
  if ((v.type != kPicturePage && v.type != kScenePage) || !v.countAt.Given()) return;
  if (!v.totalAt.Given()) {
    DrawNumber(e, ViewerPercentage(v.unlockedTotal, v.total), kPercentPlaces, v.countAt);
    return;
  }
  const int places =
      std::clamp(static_cast<int>(std::to_string(std::max(v.total, 0)).size()), 1, 4);
  DrawNumber(e, v.unlockedTotal, places, v.countAt);
  DrawNumber(e, v.total, places, v.totalAt);
}

void DrawHotspots(Engine &e) {
  ViewerState &v = e.viewer;
  for (int id = kHotItemFirst; id < kHotSelector; ++id) {
    int &level = v.highlight[static_cast<size_t>(id)];
    if (id == v.hovered) {
      level = kLit;
      DrawLit(e, id, 255);
    } else if (level > 0) {
      DrawLit(e, id, kLit * level);
      level = v.fadeType == 0 ? level - 1 : 0;
    }
  }
  // The current set's tab is the over picture's, also beside an extra picture.
  if (v.setTabs[static_cast<size_t>(v.currentSet)].Given())
    DrawFrom(e, v.over, kHotSetTab + v.currentSet, 255);
}

void DrawMusicState(Engine &e) {
  const ViewerState &v = e.viewer;
  const int track = CurrentBgm(e);
  if (track >= 1 && track <= kMaxViewerItems) {
    const int f = v.frameCounter % kPulseCycle;
    DrawLit(e, track, 8 * (f < kPulseCycle / 2 ? f : kPulseCycle - 1 - f));
  }
  const int state = e.sound.stream.musicState;
  if (state == kStreamPlaying) DrawLit(e, kHotPlay, 255);
  if (state == kStreamPaused) DrawLit(e, kHotPause, 255);
}

}  // namespace

int ViewerPercentage(int unlocked, int total) {
  return total > 0 ? static_cast<int>(int64_t{unlocked} * 100 / total) : 0;
}

std::string ViewerNumberText(int value, int places) {
  std::string digits = std::to_string(std::max(value, 0));
  if (static_cast<int>(digits.size()) > places)
    digits = digits.substr(digits.size() - static_cast<size_t>(places));
  return std::string(static_cast<size_t>(places) - digits.size(), ' ') + digits;
}

void DrawViewer(Engine &e) {
  ViewerState &v = e.viewer;
  if (!v.open) return;
  ++v.frameCounter;
  if (v.show.active) {
    DrawPictureItem(e);
    return;
  }
  if (v.type == kCharacterPage) {
    DrawCharViewer(e);
    return;
  }
  DrawScreenPicture(e, v.base, 0, 0);
  if (v.hidden) return;
  DrawCounts(e);
  if (v.type == kScenePage && v.caption.Given())
    DrawScreenPicture(e, v.captionImage, v.caption.left, v.caption.top);
  DrawHotspots(e);
  if (v.type == kMusicPage) DrawMusicState(e);
}

}  // namespace hotaru
