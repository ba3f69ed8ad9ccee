// BG, GRA and BGKEEP: the background picture, a solid colour, or a GRA entry of the
// background definitions with up to four overlays.

#include <optional>
#include <string>
#include <vector>

#include "base/engine.h"
#include "graphics/graphics_state.h"
#include "graphics/picture_cache.h"
#include "graphics/picture_names.h"
#include "graphics/scene.h"
#include "graphics/scene_values.h"
#include "graphics/zoom.h"
#include "resources/text_utils.h"
#include "script/picture_unlocks.h"

namespace hotaru {
namespace {

// A background entry: the base picture and four more lines of overlays. An empty line
// stands for no overlay but takes its place among the five.
constexpr size_t kBackgroundEntryLines = 1 + kMaxBgOverlays;

void ReplaceBackgroundGraph(Engine &e, int softImage, int width, int height) {
  BackgroundLayer &bg = e.graphics.background;
  if (bg.graph >= 0) e.platform.graphs.Delete(bg.graph);
  const Image *image = e.platform.softImages.Get(softImage);
  bg.graph = image ? e.platform.graphs.FromSoftImage(*image) : -1;
  bg.softImage = image ? softImage : -1;
  bg.width = image ? width : 0;
  bg.height = image ? height : 0;
}

void ClearOverlayCache(Engine &e) {
  LookupAged(e, e.graphics.background.overlayCache, "", 0);
}

bool ShowColour(Engine &e, const std::string &name) {
  BackgroundLayer &bg = e.graphics.background;
  bg.colourSoftImage = MakeColourImage(e, SolidColour(name, false));
  ClearOverlayCache(e);
  ReplaceBackgroundGraph(e, bg.colourSoftImage, e.settings.GameWidth, e.settings.GameHeight);
  return bg.graph >= 0;
}

bool ShowEntry(Engine &e, const std::string &base, const std::vector<std::string> &lines) {
  BackgroundLayer &bg = e.graphics.background;
  CachedPictureRef picture = base.empty() ? CachedPictureRef{} : LookupPicture(e, base);
  // A tinted picture is a new image every time, even when it was tinted the same way; the
  // same picture again needs its graph made again when every graph was dropped.
  if (picture.softImage != bg.softImage || GameState(e, S_COLOUR_FILTER) != 0 || bg.graph == -1)
    ReplaceBackgroundGraph(e, picture.softImage, picture.width, picture.height);
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    PictureLine overlay = ParsePictureLine(lines[i]);
    int slot = LookupAged(e, bg.overlayCache, overlay.name, 0);
    // A picture that does not load is left out rather than listed as an overlay to draw.
    if (slot < 0) continue;
    bg.overlayCache[static_cast<size_t>(slot)].x = overlay.x;
    bg.overlayCache[static_cast<size_t>(slot)].y = overlay.y;
    bg.overlaySlots[static_cast<size_t>(bg.overlayCount++)] = slot;
  }
  return picture.softImage >= 0;
}

bool ShowPicture(Engine &e, const std::string &name) {
  BackgroundLayer &bg = e.graphics.background;
  CachedPictureRef picture = LookupPicture(e, name);
  if (picture.softImage < 0) {
    ReplaceBackgroundGraph(e, -1, 0, 0);
    return false;
  }
  // The same picture again needs its graph made again when every graph was dropped.
  if (picture.softImage != bg.softImage || bg.graph == -1) {
    ClearOverlayCache(e);
    ReplaceBackgroundGraph(e, picture.softImage, picture.width, picture.height);
  }
  return true;
}

}  // namespace

void ShowBackground(Engine &e, std::string_view name, int effect, bool keepSprites) {
  GraphicsState &g = e.graphics;
  const std::string upper = UpperAscii(name);
  std::optional<std::vector<std::string>> entry;
  if (upper.starts_with('#')) {
    entry = FindGraEntry(g.bgGraList, upper, kBackgroundEntryLines);
    if (!entry) {
      // Reported, and the scene stays as it was: nothing is cleared, nothing starts.
      ReportMissingGra(e, upper);
      return;
    }
  }
  if (!keepSprites && g.spriteCount > 0) ClearSprites(e, 0);
  BackgroundLayer &bg = g.background;
  bg.name = upper;
  if (upper.empty()) return;
  if (bg.colourSoftImage >= 0) e.platform.softImages.Delete(bg.colourSoftImage);
  bg.colourSoftImage = -1;
  UnlockPicture(e, upper);

  const std::string base =
      entry ? (entry->empty() ? std::string() : ParsePictureLine(entry->front()).name) : upper;
  int32_t &zoomState = GameState(e, S_ZOOM_STATE);
  if (zoomState == kZoomActive) {
    if (g.zoom.graph >= 0) e.platform.graphs.Delete(g.zoom.graph);
    g.zoom.graph = -1;
    if (upper.starts_with('S')) {
      EndZoom(e);
    } else if (ReplaceZoomPicture(e, base,
                                  entry && entry->size() > 1
                                      ? std::vector<std::string>(entry->begin() + 1, entry->end())
                                      : std::vector<std::string>{})) {
      if (effect >= 0) startTransition(e, effect);
      return;
    }
  }

  bg.overlayCount = 0;
  const bool colour = IsBackgroundColourName(upper);
  bool loaded;
  if (colour) {
    loaded = ShowColour(e, upper);
  } else if (entry) {
    loaded = ShowEntry(e, base, *entry);
  } else {
    loaded = ShowPicture(e, upper);
  }
  if (!loaded && (zoomState == kZoomRequested || zoomState == kZoomActive)) zoomState = kZoomEnding;
  StartZoomOnBackground(e, base, colour);
  if (effect >= 0) startTransition(e, effect);
}

}  // namespace hotaru
