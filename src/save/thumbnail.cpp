// The thumbnail of a save: a prepared picture "thm1_" + the background's name, else the
// picture SAVE_THMB named, else the scene as the player sees it, scaled to the configured
// size by taking the nearest pixel.

#include "base/engine.h"
#include "graphics/graphics_state.h"
#include "graphics/picture_loading.h"
#include "save/save_files.h"
#include "save/save_internal.h"
#include "script/script_state.h"

namespace hotaru {
namespace {

// Destination pixel (x, y) takes source pixel (x * (sw * unit / w) / unit, ...): the step is
// kept in fixed point of `unit`, as the pictures (256) and the scene (16) were sampled.
void Scale(const Image &source, int w, int h, int unit, std::vector<uint8_t> &out) {
  if (source.bytesPerPixel != 4 || source.Empty()) return;
  const int64_t stepX = int64_t{source.width} * unit / w;
  const int64_t stepY = int64_t{source.height} * unit / h;
  for (int y = 0; y < h; ++y) {
    const int64_t sy = std::min<int64_t>(y * stepY / unit, source.height - 1);
    for (int x = 0; x < w; ++x) {
      const int64_t sx = std::min<int64_t>(x * stepX / unit, source.width - 1);
      const uint8_t *p = source.Row(static_cast<int>(sy)) + sx * 4;
      uint8_t *d = out.data() +
                   (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
      std::copy_n(p, 4, d);
    }
  }
}

bool ScalePicture(Engine &e, const std::string &name, int w, int h, std::vector<uint8_t> &out) {
  if (name.empty()) return false;
  const int handle = LoadPicture(e, name);
  const Image *picture = e.platform.softImages.Get(handle);
  const bool made = picture && picture->bytesPerPixel == 4 && !picture->Empty();
  if (made) Scale(*picture, w, h, 256, out);
  e.platform.softImages.Delete(handle);
  return made;
}

}  // namespace

std::vector<uint8_t> MakeThumbnail(Engine &e) {
  const int w = ThumbnailWidth(e);
  const int h = ThumbnailHeight(e);
  std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  if (out.empty()) return out;
  if (ScalePicture(e, "thm1_" + e.graphics.background.name, w, h, out)) return out;
  if (ScalePicture(e, e.script.message.thumbnail, w, h, out)) return out;
  takeSceneSnapshot(e);
  if (const Image *scene = e.platform.softImages.Get(e.graphics.snapshot))
    Scale(*scene, w, h, 16, out);
  return out;
}

}  // namespace hotaru
