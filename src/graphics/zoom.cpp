/*
 * Keeps the pictures and numbers of a background zoom. ZoomBackground turns a zoom order into
 * state, centre, factor and per-frame steps in bank S; StartZoomOnBackground then takes up a
 * requested zoom and builds the zoom picture from the background on show. ReplaceZoomPicture
 * rebuilds that picture for another background, drawing on a small set of sources reused in turn.
 * The flattened soft image is the working copy and the graph is made from it, so each change to
 * the image is followed by MakeZoomGraph.
 */
#include "graphics/zoom.h"

#include <algorithm>

#include "base/engine.h"
#include "graphics/graphics_state.h"
#include "graphics/picture_cache.h"
#include "graphics/picture_loading.h"
#include "graphics/picture_names.h"
#include "graphics/scene.h"
#include "graphics/scene_values.h"
#include "graphics/soft_image_ops.h"
#include "resources/archives.h"

namespace hotaru {
namespace {

// Centres and zoom factors are fixed-point numbers with 256 as one: pixel 320 is held as 81920.
constexpr int kFixedOne = 256;

// Both handles go back to -1, so a second call deletes nothing.
void FreeZoomPicture(Engine &e) {
  BgZoomPictures &z = e.graphics.zoom;
  if (z.graph >= 0) e.platform.graphs.Delete(z.graph);
  if (z.softImage >= 0) e.platform.softImages.Delete(z.softImage);
  z.graph = -1;
  z.softImage = -1;
}

void MakeZoomGraph(Engine &e) {
  BgZoomPictures &z = e.graphics.zoom;
  if (z.graph >= 0) e.platform.graphs.Delete(z.graph);
  const Image *image = e.platform.softImages.Get(z.softImage);
  z.graph = image ? e.platform.graphs.FromSoftImage(*image) : -1;
}

// The source of that name, or the picture loaded into the next source in turn; -1 when it
// cannot be loaded (the sources stay as they were).
int SourceImage(Engine &e, const std::string &name) {
  // A loaded picture stays owned by its slot, which a later load may reuse; callers copy from the
  // returned handle and must not delete it.
  BgZoomPictures &z = e.graphics.zoom;
  for (const ZoomSource &source : z.sources)
    if (source.softImage >= 0 && source.name == name) return source.softImage;
  int loaded = LoadPicture(e, name);
  if (loaded < 0) return -1;
  ZoomSource &slot = z.sources[static_cast<size_t>(z.nextSource)];
  if (slot.softImage >= 0) e.platform.softImages.Delete(slot.softImage);
  slot.softImage = loaded;
  slot.name = name;
  e.platform.softImages.Size(loaded, &slot.width, &slot.height);
  z.nextSource = (z.nextSource + 1) % kZoomSources;
  return loaded;
}

}  // namespace

void FreeZoomSources(Engine &e) {
  BgZoomPictures &z = e.graphics.zoom;
  for (ZoomSource &source : z.sources) {
    if (source.softImage >= 0) e.platform.softImages.Delete(source.softImage);
    source = ZoomSource{};
  }
  z.nextSource = 0;
}

// Zeroing the centre matters for the next zoom, since StartZoomOnBackground reads 0, 0 as no
// centre given.
void EndZoom(Engine &e) {
  GameState(e, S_ZOOM_STATE) = kZoomOff;
  GameState(e, S_ZOOM) = 0;
  GameState(e, S_ZOOM_FRAMES) = 0;
  GameState(e, S_ZOOM_CENTRE_X) = 0;
  GameState(e, S_ZOOM_CENTRE_Y) = 0;
  FreeZoomPicture(e);
  FreeZoomSources(e);
}

bool ReplaceZoomPicture(Engine &e, const std::string &base, const std::vector<std::string> &lines) {
  if (base.empty()) return false;
  const int source = SourceImage(e, base);
  if (source < 0) return false;
  SoftImages &images = e.platform.softImages;
  BgZoomPictures &z = e.graphics.zoom;
  int width = 0, height = 0, zoomWidth = -1, zoomHeight = -1;
  images.Size(source, &width, &height);
  images.Size(z.softImage, &zoomWidth, &zoomHeight);
  // A picture of the same size is copied over the old one in place; another size needs a new
  // image. Either way the source itself stays without overlays and can serve again.
  if (width == zoomWidth && height == zoomHeight) {
    BlitSoftImage(images, z.softImage, 0, 0, source);
  } else {
    if (z.softImage >= 0) images.Delete(z.softImage);
    z.softImage = CopySoftImage(images, source);
  }
  for (const std::string &line : lines) {
    if (line.empty()) continue;
    PictureLine picture = ParsePictureLine(line);
    CachedPictureRef overlay = LookupPicture(e, picture.name);
    if (overlay.softImage >= 0)
      blendSoftImage(images, z.softImage, picture.x, picture.y, overlay.softImage);
  }
  MakeZoomGraph(e);
  return true;
}

void StartZoomOnBackground(Engine &e, std::string_view base, bool colour) {
  int32_t &state = GameState(e, S_ZOOM_STATE);
  if (state == kZoomEnding) {
    EndZoom(e);
    return;
  }
  if (state != kZoomRequested && state != kZoomActive) return;
  state = kZoomActive;
  const BackgroundLayer &bg = e.graphics.background;
  // With no centre given the zoom aims at the middle: a background 640 wide gives 640 * 256 / 2 =
  // 81920, pixel 320.
  if (GameState(e, S_ZOOM_CENTRE_X) == 0 && GameState(e, S_ZOOM_CENTRE_Y) == 0) {
    GameState(e, S_ZOOM_CENTRE_X) = bg.width * kFixedOne / 2;
    GameState(e, S_ZOOM_CENTRE_Y) = bg.height * kFixedOne / 2;
  }
  GameState(e, S_ZOOM_SOURCE_WIDTH) = bg.width;
  GameState(e, S_ZOOM_SOURCE_HEIGHT) = bg.height;
  GameState(e, S_ZOOM_FRAMES) = 0;

  SoftImages &images = e.platform.softImages;
  BgZoomPictures &z = e.graphics.zoom;
  FreeZoomPicture(e);
  FreeZoomSources(e);
  // Loaded afresh rather than shared with the picture cache: the zoom keeps it as long as
  // it runs, whatever the cache evicts.
  z.softImage = colour ? CopySoftImage(images, bg.colourSoftImage) : LoadPicture(e, base);
  if (z.softImage >= 0) {
    ZoomSource &first = z.sources[0];
    // Copied before the overlays are blended in, so the source holds the base picture alone.
    first.softImage = CopySoftImage(images, z.softImage);
    first.name = std::string(base);
    images.Size(z.softImage, &first.width, &first.height);
  }
  for (int i = 0; i < kMaxBgOverlays; ++i)
    if (const AgedPicture *overlay = bg.OverlayInUse(i))
      blendSoftImage(images, z.softImage, overlay->x, overlay->y, overlay->softImage);
  MakeZoomGraph(e);
}

void ZoomBackground(Engine &e, int zoom, int timeMs, int x, int y) {
  int32_t &state = GameState(e, S_ZOOM_STATE);
  int32_t &centreX = GameState(e, S_ZOOM_CENTRE_X), &centreY = GameState(e, S_ZOOM_CENTRE_Y);
  int32_t &targetX = GameState(e, S_ZOOM_TARGET_X), &targetY = GameState(e, S_ZOOM_TARGET_Y);
  int32_t &factor = GameState(e, S_ZOOM), &frames = GameState(e, S_ZOOM_FRAMES);
  if (zoom == 0) {
    // Still drawn until the next background ends it.
    if (state == kZoomRequested || state == kZoomActive) state = kZoomEnding;
    FreeZoomSources(e);
    return;
  }
  // Without a running zoom and without a duration the values are only stored; the next
  // StartZoomOnBackground makes the pictures.
  if (timeMs == 0 && state != kZoomActive) {
    centreX = targetX = x * kFixedOne;
    centreY = targetY = y * kFixedOne;
    factor = zoom * kFixedOne;
    state = kZoomRequested;
    return;
  }
  // A move still under way jumps to its target centre first, so the new one starts from there.
  if (frames > 0) {
    centreX = targetX;
    centreY = targetY;
  }
  // In an active zoom 0, 0 means keep the present centre.
  if (state == kZoomActive && x == 0 && y == 0) {
    targetX = centreX;
    targetY = centreY;
  } else {
    targetX = x * kFixedOne;
    targetY = y * kFixedOne;
  }
  int n = 0;
  if (!e.core.SkipMode) {
    // Whole milliseconds per frame, at least 1 to avoid dividing by zero. With a divisor of 60 a
    // frame is 16 ms, and 500 ms gives 31 frames. In skip mode n stays 0 and the end values are
    // set at once.
    n = timeMs / std::max(1, 1000 / RefreshDivisor(e));
  }
  if (n > 1) {
    // The differences are taken in 64 bits so they cannot overflow. Division drops the remainder:
    // from 256 to 512 in 31 frames the step is 8, which adds up to 248.
    GameState(e, S_ZOOM_STEP_X) = Saturate((int64_t{targetX} - centreX) / n);
    GameState(e, S_ZOOM_STEP_Y) = Saturate((int64_t{targetY} - centreY) / n);
    GameState(e, S_ZOOM_STEP) = Saturate((int64_t{zoom} * kFixedOne - factor) / n);
    frames = n;
  } else {
    centreX = targetX;
    centreY = targetY;
    factor = zoom * kFixedOne;
    frames = 0;
  }
}

}  // namespace hotaru
