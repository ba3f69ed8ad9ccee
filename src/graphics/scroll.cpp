// SCROLL: a picture taller or wider than the screen moves across it, frame by frame,
// before the script goes on.

#include <algorithm>
#include <string>

#include "base/engine.h"
#include "base/window_menu.h"
#include "graphics/graphics_state.h"
#include "graphics/picture_cache.h"
#include "graphics/scene.h"
#include "resources/text_utils.h"
#include "script/picture_unlocks.h"

namespace hotaru {
namespace {

constexpr int kFastestSpeed = 5;  // 32 pixels a frame

int Approach(int value, int target, int step) {
  return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

// The background becomes what the scroll ends on; its name and soft image stay, so that a
// restore or a saved game shows the background as it was before.
void ShowEndOnBackground(Engine &e, int picture, int width, int height, int x, int y) {
  SoftImages &images = e.platform.softImages;
  int view = images.Make(e.settings.GameWidth, e.settings.GameHeight);
  if (view < 0) return;
  images.Blit(picture, 0, 0, width, height, view, x, y);
  BackgroundLayer &bg = e.graphics.background;
  if (bg.graph >= 0) e.platform.graphs.Delete(bg.graph);
  bg.graph = e.platform.graphs.FromSoftImage(*images.Get(view));
  images.Delete(view);
}

}  // namespace

void ScrollPicture(Engine &e, std::string_view name, int direction, int speed) {
  const std::string upper = UpperAscii(name);
  UnlockPicture(e, upper);
  if (upper.empty() || direction < 0 || direction > 3) return;
  CachedPictureRef picture = LookupPicture(e, upper);
  if (picture.softImage < 0) return;

  const int screenWidth = e.settings.GameWidth, screenHeight = e.settings.GameHeight;
  const int step = 1 << std::clamp(speed, 0, kFastestSpeed);
  int x = 0, y = 0, endX = 0, endY = 0;
  switch (direction) {
    case 0:
      y = screenHeight - picture.height;
      break;
    case 1:
      x = screenWidth - picture.width;
      break;
    case 2:
      endY = screenHeight - picture.height;
      break;
    default:
      endX = screenWidth - picture.width;
      break;
  }
  ShowEndOnBackground(e, picture.softImage, picture.width, picture.height, endX, endY);

  Platform &p = e.platform;
  UpdateWindowMenu(e, 3);
  int graph = p.graphs.FromSoftImage(*p.softImages.Get(picture.softImage));
  for (;;) {
    p.renderer.Clear();
    p.renderer.SetBlendAlpha(255);
    p.renderer.Draw(e.core.letterboxX + x, e.core.letterboxY + y, graph, false);
    p.Present();
    if (x == endX && y == endY) break;
    if (p.ProcessMessages() == -1) break;
    if ((p.input.buttons | p.input.pressedButtons) != 0) break;
    x = Approach(x, endX, step);
    y = Approach(y, endY, step);
  }
  p.graphs.Delete(graph);
  UpdateWindowMenu(e, 0);
}

}  // namespace hotaru
