// OVR: the picture laid over the whole screen, a picture of the archives or a colour with
// its own alpha.

#include <string>

#include "base/engine.h"
#include "graphics/graphics_state.h"
#include "graphics/picture_cache.h"
#include "graphics/picture_names.h"
#include "graphics/scene.h"
#include "resources/text_utils.h"

namespace hotaru {
namespace {

// A colour's soft image is the overlay's own and goes with the graph, while an archive picture's
// soft image belongs to the picture cache. That is why colourSoftImage has to stay -1 while an
// archive picture is shown.
void DeleteOverlayPicture(Engine &e) {
  OverlayPicture &o = e.graphics.overlay;
  if (o.graph >= 0) e.platform.graphs.Delete(o.graph);
  if (o.colourSoftImage >= 0) e.platform.softImages.Delete(o.colourSoftImage);
  o.graph = -1;
  o.colourSoftImage = -1;
}

int GraphOf(Engine &e, int softImage) {
  const Image *image = e.platform.softImages.Get(softImage);
  return image ? e.platform.graphs.FromSoftImage(*image) : -1;
}

}  // namespace

void ShowOverlay(Engine &e, std::string_view name, int effect) {
  OverlayPicture &o = e.graphics.overlay;
  o.name = std::string(name);
  const std::string upper = UpperAscii(name);
  if (upper.empty() || upper == "OFF") {
    DeleteOverlayPicture(e);
  } else if (IsOverlayColourName(upper)) {
    DeleteOverlayPicture(e);
    o.colourSoftImage = MakeColourImage(e, SolidColour(upper, true));
    o.graph = GraphOf(e, o.colourSoftImage);
  } else {
    CachedPictureRef picture = LookupPicture(e, upper);
    // A picture that cannot be loaded returns before the old overlay is deleted and before a
    // transition starts, so the old graph stays.
    if (picture.softImage < 0) return;
    DeleteOverlayPicture(e);
    o.graph = GraphOf(e, picture.softImage);
  }
  // The restoring callers pass -1, which puts the overlay back without a transition.
  if (effect >= 0) startTransition(e, effect);
}

}  // namespace hotaru
