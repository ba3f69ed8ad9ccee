// FACE: the speaker's face in the message window, a picture or a GRA entry of the
// character definitions (the face and a second layer over it), placed by the window's
// face settings.

#include <optional>
#include <string>
#include <vector>

#include "base/config_table.h"
#include "base/engine.h"
#include "graphics/graphics_state.h"
#include "graphics/picture_cache.h"
#include "graphics/picture_names.h"
#include "graphics/scene.h"
#include "graphics/scene_values.h"
#include "resources/text_utils.h"
#include "text/face.h"
#include "text/message_text.h"
#include "text/message_window.h"

namespace hotaru {
namespace {

constexpr size_t kFaceEntryLines = 2;  // the face and its second layer

void DeleteFaceGraphs(Engine &e) {
  FacePicture &f = e.graphics.face;
  if (f.graph >= 0) e.platform.graphs.Delete(f.graph);
  if (f.secondGraph >= 0) e.platform.graphs.Delete(f.secondGraph);
  f.graph = f.secondGraph = -1;
  f.softImage = f.secondSoftImage = -1;
}

struct FaceLayer {
  int softImage = -1;
  int graph = -1;
  int width = 0;
  int height = 0;
};

// The picture of name and a graph made from it; nothing when it cannot be loaded.
std::optional<FaceLayer> TakeLayer(Engine &e, const std::string &name) {
  if (name.empty()) return std::nullopt;
  CachedPictureRef picture = LookupPicture(e, name);
  if (picture.softImage < 0) return std::nullopt;
  const Image &image = *e.platform.softImages.Get(picture.softImage);
  return FaceLayer{picture.softImage, e.platform.graphs.FromSoftImage(image), picture.width,
                   picture.height};
}

// Where the face stands: horizontally by its base x (left edge, centre or right edge),
// vertically by the window (a GRA entry with its offsets from line 1).
void PlaceFace(Engine &e, bool entry, int dx, int dy, int width, int height) {
  const EngineSettings &s = e.settings;
  const int baseX = s.Bs(ConfigOffset("face", "base_x")),
            baseY = s.Bs(ConfigOffset("face", "base_y"));
  const int64_t windowY = GameState(e, S_WINDOW_Y);
  const int64_t windowBottom = windowY + WindowPictureHeight(e);
  FacePicture &f = e.graphics.face;
  switch (s.B(ConfigOffset("face", "horizontal_mode"))) {
    case 1:
      f.x = baseX + dx - width / 2;
      break;
    case 2:
      f.x = baseX + dx - width;
      break;
    default:
      f.x = baseX + dx;
      break;
  }
  int64_t y;
  if (entry) {
    switch (s.B(ConfigOffset("face", "vertical_mode"))) {
      case 1:
        y = windowY + baseY + dy - height / 2;
        break;
      case 2:
        y = windowBottom - baseY + dy;
        break;
      default:
        y = windowBottom + baseY + dy - height;
        break;
    }
  } else {
    switch (s.B(ConfigOffset("face", "vertical_mode"))) {
      case 1:
        y = windowBottom + baseY;
        break;
      case 2:
        y = windowBottom - baseY;
        break;
      default:
        y = windowBottom + baseY - height;
        break;
    }
  }
  f.y = Saturate(y);
}

}  // namespace

void ShowFace(Engine &e, std::string_view name, int effect) {
  FacePicture &f = e.graphics.face;
  const std::string upper = UpperAscii(name);
  std::optional<std::vector<std::string>> entry;
  if (upper.starts_with('#')) {
    entry = FindGraEntry(e.graphics.spriteGraList, upper, kFaceEntryLines);
    if (!entry) {
      ReportMissingGra(e, upper);
      return;
    }
  }
  f.name = upper;
  DeleteFaceGraphs(e);
  if (upper.empty()) {
    f.shown = 0;
    return;
  }
  const PictureLine face = entry
                               ? (entry->empty() ? PictureLine{} : ParsePictureLine(entry->front()))
                               : PictureLine{upper, 0, 0};
  if (std::optional<FaceLayer> layer = TakeLayer(e, face.name)) {
    f.softImage = layer->softImage;
    f.graph = layer->graph;
    f.shown = 1;
    const PictureLine second =
        entry && entry->size() > 1 ? ParsePictureLine((*entry)[1]) : PictureLine{};
    if (std::optional<FaceLayer> over = TakeLayer(e, second.name)) {
      f.secondSoftImage = over->softImage;
      f.secondGraph = over->graph;
      f.secondX = second.x;
      f.secondY = second.y;
      f.shown = 2;
    }
    PlaceFace(e, entry.has_value(), face.x, face.y, layer->width, layer->height);
    const bool narrows = e.settings.B(ConfigOffset("face", "narrows_text")) != 0;
    f.width = narrows ? layer->width : 0;
    if (narrows) SetFaceTextWidth(e, layer->width);
  } else {
    f.shown = 0;
    f.name.clear();
    f.width = 0;
    SetFaceTextWidth(e, 0);
  }
  f.alpha = 255;
  if (effect >= 0) startTransition(e, effect);
}

}  // namespace hotaru
