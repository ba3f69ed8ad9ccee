/*
 * Keeps a picture in two stages: loading fills only the soft image, and a separate call makes the
 * graph and size that drawing needs.
 */
#include "graphics/screen_picture.h"

#include "base/engine.h"
#include "graphics/picture_loading.h"

namespace hotaru {

ScreenPicture LoadScreenPicture(Engine &e, std::string_view name) {
  ScreenPicture p;
  p.softImage = LoadPicture(e, name);
  return p;
}

void MakeScreenGraph(Engine &e, ScreenPicture &p) {
  e.platform.graphs.Delete(p.graph);
  // Without a soft image the graph stays -1, which drawing skips, while width and height keep
  // their last values.
  p.graph = -1;
  if (const Image *image = e.platform.softImages.Get(p.softImage)) {
    p.width = image->width;
    p.height = image->height;
    p.graph = e.platform.graphs.FromSoftImage(*image);
  }
}

void FreeScreenPicture(Engine &e, ScreenPicture &p) {
  e.platform.graphs.Delete(p.graph);
  e.platform.softImages.Delete(p.softImage);
  p = ScreenPicture{};
}

void DrawScreenPicture(Engine &e, const ScreenPicture &p, int x, int y, int alpha) {
  if (p.graph < 0 || alpha <= 0) return;
  Renderer &r = e.platform.renderer;
  r.SetBlendAlpha(alpha);
  r.Draw(e.core.letterboxX + x, e.core.letterboxY + y, p.graph, true);
  // The blend alpha outlives this draw, so it returns to opaque.
  r.SetBlendAlpha(255);
}

}  // namespace hotaru
