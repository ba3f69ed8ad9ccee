// A picture item on show: its pictures one click at a time, the first growing out of its
// thumbnail; pictures that pan across the screen, shown at actual size or fitted to the
// screen's width, and composed pictures of the background definitions.

#include <algorithm>

#include "base/engine.h"
#include "graphics/graphics_state.h"
#include "graphics/picture_loading.h"
#include "graphics/picture_names.h"
#include "graphics/soft_image_ops.h"
#include "script/picture_unlocks.h"
#include "viewer/viewer_internal.h"

namespace hotaru {
namespace {

constexpr int kVerticalPanStep = 4;
constexpr int kHorizontalPanStep = 8;
constexpr int kMaxMovesPerFrame = 500;
constexpr size_t kComposedLines = 3;  // a base picture and two overlays

const ViewerItem &ShownItem(const ViewerState &v) {
  return v.sets[static_cast<size_t>(v.currentSet)].items[static_cast<size_t>(v.show.item)];
}

// "#" names are entries of the background definitions: a base and overlays at their places.
int LoadComposed(Engine &e, const std::string &name) {
  std::optional<std::vector<std::string>> entry =
      FindGraEntry(e.graphics.bgGraList, name, kComposedLines);
  if (!entry || entry->empty()) return -1;
  const int base = LoadPicture(e, ParsePictureLine(entry->front()).name);
  for (size_t i = 1; i < entry->size() && base >= 0; ++i) {
    if ((*entry)[i].empty()) continue;
    const PictureLine overlay = ParsePictureLine((*entry)[i]);
    const int picture = LoadPicture(e, overlay.name);
    blendSoftImage(e.platform.softImages, base, overlay.x, overlay.y, picture);
    e.platform.softImages.Delete(picture);
  }
  return base;
}

// The pan's start and end on its axis, and the step per frame.
void StartPan(Engine &e, PictureOnShow &s) {
  const int W = e.settings.GameWidth, H = e.settings.GameHeight;
  s.x = 0;
  s.y = 0;
  switch (s.pan) {
    case kPanUp:
      s.y = H - s.height;
      s.panEndY = 0;
      break;
    case kPanDown:
      s.x = W - s.width;
      s.panEndX = 0;
      break;
    case kPanRight:
      s.panEndY = H - s.height;
      break;
    case kPanLeft:
      s.panEndX = W - s.width;
      break;
    default:
      break;
  }
  if (s.pan == kPanUp || s.pan == kPanRight) s.panEndX = 0;
  if (s.pan == kPanDown || s.pan == kPanLeft) s.panEndY = 0;
  s.panMoving = true;
}

// One frame of the pan; it ends when it reaches or passes its end, so a picture smaller
// than the screen, which starts past its end, does not pan for ever.
void AdvancePan(PictureOnShow &s) {
  if (!s.panMoving) return;
  int *position = &s.y;
  int end = s.panEndY;
  int step = kVerticalPanStep;
  switch (s.pan) {
    case kPanUp:
      break;
    case kPanDown:
      position = &s.x;
      end = s.panEndX;
      step = kHorizontalPanStep;
      break;
    case kPanRight:
      step = -kVerticalPanStep;
      break;
    default:
      position = &s.x;
      end = s.panEndX;
      step = -kHorizontalPanStep;
      break;
  }
  *position += step;
  if (step > 0 ? *position >= end : *position <= end) {
    *position = end;
    s.panMoving = false;
  }
}

// Moves the point drawn at the screen's centre so that the scaled picture leaves no gap at
// an edge. An axis on which the scaled picture is smaller than the screen stays centred:
// closing one gap there would only open the other.
void CloseGaps(Engine &e, PictureOnShow &s) {
  const int W = e.settings.GameWidth, H = e.settings.GameHeight;
  const int64_t z = s.zoom1000;
  const bool fitsX = s.width * z / 1000 >= W, fitsY = s.height * z / 1000 >= H;
  for (int moves = 0; moves < kMaxMovesPerFrame; ++moves) {
    const int64_t left = W / 2 - s.centreX * z / 1000;
    const int64_t top = H / 2 - s.centreY * z / 1000;
    const int64_t right = W / 2 + (s.width - s.centreX) * z / 1000;
    const int64_t bottom = H / 2 + (s.height - s.centreY) * z / 1000;
    if (fitsX && left > 0) {
      ++s.centreX;
    } else if (fitsY && top > 0) {
      ++s.centreY;
    } else if (fitsX && right < W) {
      --s.centreX;
    } else if (fitsY && bottom < H) {
      --s.centreY;
    } else {
      break;
    }
  }
}

// The next unlocked picture of the item from the current field; false when the item ends.
bool TakeNextPicture(Engine &e) {
  ViewerState &v = e.viewer;
  PictureOnShow &s = v.show;
  const std::vector<std::string> fields = ItemPictureFields(ShownItem(v).line, v.thumbnailFirst);
  // Each field once at most: an item whose pictures are all locked or missing ends.
  for (size_t tries = 0; tries <= fields.size(); ++tries) {
    if (s.field >= static_cast<int>(fields.size())) {
      if (!v.loop || fields.empty()) return false;
      s.field = 0;
    }
    const MarkedName marked = ReadMarkedName(fields[static_cast<size_t>(s.field)]);
    ++s.field;
    if (!PictureUnlocked(e, marked.name)) continue;
    const int image =
        marked.name.starts_with('#') ? LoadComposed(e, marked.name) : LoadPicture(e, marked.name);
    if (image < 0) continue;  // a picture that did not load is skipped
    FreeScreenPicture(e, s.picture);
    s.picture.softImage = image;
    MakeScreenGraph(e, s.picture);
    e.platform.softImages.Size(image, &s.width, &s.height);
    s.pan = marked.pan;
    s.size = marked.size;
    s.x = s.y = 0;
    s.panMoving = false;
    if (s.pan != kNoPan) StartPan(e, s);
    s.zoom1000 = s.size == kFitWidth ? e.settings.GameWidth * 1000 / std::max(s.width, 1) : 1000;
    s.centreX = s.width / 2;
    s.centreY = s.height / 2;
    return true;
  }
  return false;
}

}  // namespace

void StartPictureItem(Engine &e, int item) {
  ViewerState &v = e.viewer;
  PictureOnShow &s = v.show;
  s = PictureOnShow{};
  s.item = item;
  s.active = true;
  s.field = v.loop ? ShownItem(v).resumeField : 0;
  s.growFrame = 1;
  if (!TakeNextPicture(e)) ClosePictureItem(e);
}

void ShowPictureItem(Engine &e) {
  PictureOnShow &s = e.viewer.show;
  if (!s.active) return;
  if (s.panMoving) {
    if (s.pan == kPanUp || s.pan == kPanRight)
      s.y = s.panEndY;
    else
      s.x = s.panEndX;
    s.panMoving = false;
    return;
  }
  s.growFrame = 0;
  if (!TakeNextPicture(e)) ClosePictureItem(e);
}

void ClosePictureItem(Engine &e) {
  ViewerState &v = e.viewer;
  PictureOnShow &s = v.show;
  if (s.active && !v.sets.empty()) {
    ViewerItem &item = v.sets[static_cast<size_t>(v.currentSet)].items[static_cast<size_t>(s.item)];
    item.resumeField = s.field;
  }
  FreeScreenPicture(e, s.picture);
  s = PictureOnShow{};
}

void DrawPictureItem(Engine &e) {
  ViewerState &v = e.viewer;
  PictureOnShow &s = v.show;
  if (s.picture.graph < 0) return;
  Renderer &r = e.platform.renderer;
  const int ox = e.core.letterboxX, oy = e.core.letterboxY;
  const int W = e.settings.GameWidth, H = e.settings.GameHeight;
  r.SetBlendAlpha(255);
  if (s.growFrame >= 1 && s.growFrame <= kGrowFrames) {
    const int a = s.growFrame;
    const ViewerPoint at = v.itemAt[static_cast<size_t>(s.item)];
    const int x = std::max(at.x, 0), y = std::max(at.y, 0);
    const int w = v.thumbWidth, h = v.thumbHeight;
    r.DrawStretched(ox + (kGrowFrames - a) * x / kGrowFrames,
                    oy + (kGrowFrames - a) * y / kGrowFrames,
                    ox + (W - x - w) * a / kGrowFrames + x + w,
                    oy + (H - y - h) * a / kGrowFrames + y + h, s.picture.graph, false);
    ++s.growFrame;
    return;
  }
  if (s.pan != kNoPan) {
    AdvancePan(s);
    r.Draw(ox + s.x, oy + s.y, s.picture.graph, false);
    return;
  }
  if (s.size != kPlainSize) {
    CloseGaps(e, s);
    const int64_t z = s.zoom1000;
    const int left = static_cast<int>(W / 2 - s.centreX * z / 1000);
    const int top = static_cast<int>(H / 2 - s.centreY * z / 1000);
    r.DrawStretched(ox + left, oy + top, ox + left + static_cast<int>(s.width * z / 1000),
                    oy + top + static_cast<int>(s.height * z / 1000), s.picture.graph, false);
    return;
  }
  r.Draw(ox, oy, s.picture.graph, false);
}

}  // namespace hotaru
