// The scene's part of the snapshot: the scene rebuilt from soft images, without origin,
// shake, motion, alpha or zoom, for save thumbnails and the save and load screens.
// Everything is blended with blendSoftImage, so opaque white comes out as 254.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/engine.h"
#include "graphics/composition.h"
#include "graphics/graphics_state.h"
#include "graphics/picture_cache.h"
#include "graphics/picture_loading.h"
#include "graphics/picture_names.h"
#include "graphics/scene.h"
#include "graphics/soft_image_ops.h"
#include "resources/archives.h"
#include "resources/text_utils.h"

namespace hotaru {
namespace {

constexpr int kBackgroundOverlayLines = 4;  // lines 2-5 of a background entry

struct Snapshot {
  Engine &e;
  SoftImages &images;
  int handle;

  void Blend(int x, int y, int softImage) { blendSoftImage(images, handle, x, y, softImage); }

  void Objects(int layer) {
    for (int i = 0; i < kSceneObjects; ++i) {
      const int32_t *record = &GameState(e, S_OBJECTS + kObjectFields * i);
      if (record[kObjectLayer] == layer)
        Blend(record[kObjectX], record[kObjectY],
              e.graphics.objects[static_cast<size_t>(i)].softImage);
    }
  }

  // A colour name of 4 characters, and of 5 as the background loader reads it (the fifth
  // character is ignored there too), fills the snapshot.
  void Background() {
    const std::string &name = e.graphics.background.name;
    if (name.empty()) return;
    if (IsBackgroundColourName(name)) {
      FillSoftImageRect(images, handle, 0, 0, e.settings.GameWidth, e.settings.GameHeight,
                        SolidColour(name, false));
      return;
    }
    if (!name.starts_with('#')) {
      BlitSoftImage(images, handle, 0, 0, LookupPicture(e, name).softImage);
      return;
    }
    const std::vector<std::string> lines =
        FindGraEntry(e.graphics.bgGraList, name, 1 + kBackgroundOverlayLines)
            .value_or(std::vector<std::string>{});
    if (lines.empty()) return;
    const int base = LookupPicture(e, ParsePictureLine(lines[0]).name).softImage;
    BlitSoftImage(images, handle, 0, 0, base);
    for (size_t i = 1; i < lines.size(); ++i) {
      if (lines[i].empty()) continue;
      const PictureLine line = ParsePictureLine(lines[i]);
      const int overlay = LoadPicture(e, line.name);
      Blend(line.x, line.y, overlay);
      images.Delete(overlay);
    }
  }

  void Overlay() {
    const std::string name = UpperAscii(e.graphics.overlay.name);
    if (name.empty() || name == "OFF") return;
    if (!IsOverlayColourName(name)) {
      Blend(0, 0, LookupPicture(e, name).softImage);
      return;
    }
    const int colour = MakeColourImage(e, SolidColour(name, true));
    Blend(0, 0, colour);
    images.Delete(colour);
  }

  // Layout sprites are shown again first, so that a base or part whose cache slot was
  // freed since has its soft image back.
  void Sprites() {
    GraphicsState &g = e.graphics;
    if (g.spriteCount > 0) ShowSpritesAgain(e);
    const int slots = g.spriteCount == -1 ? kSpriteSlots : std::min(g.spriteCount, kLayoutSprites);
    for (int i = 0; i < slots; ++i) Sprite(g.sprites[static_cast<size_t>(i)], g.spriteCount > 0);
  }

  void Sprite(const SpriteSlot &slot, bool withParts) {
    const int base = slot.layerIndex[0];
    if (slot.layers < 1 || base < 0 || base >= kSpritePictureSlots) return;
    const int x = slot.x + slot.extraX, y = slot.y + slot.extraY;
    if (blendSoftImage(images, handle, x, y,
                       e.graphics.spritePictures[static_cast<size_t>(base)].softImage) ||
        !withParts)
      return;
    for (int layer = 1; layer < slot.layers && layer < kSpriteLayers; ++layer) {
      const int part = slot.layerIndex[static_cast<size_t>(layer)];
      if (part < 0 || part >= kPartPictureSlots) continue;
      const AgedPicture &picture = e.graphics.partPictures[static_cast<size_t>(part)];
      Blend(x + picture.x, y + picture.y, picture.softImage);
    }
  }
};

}  // namespace

void SnapshotSceneBelowWindow(Engine &e, int handle) {
  Snapshot s{e, e.platform.softImages, handle};
  s.Background();
  s.Overlay();
  s.Objects(1);
  s.Sprites();
}

void SnapshotObjects(Engine &e, int handle, int layer) {
  Snapshot s{e, e.platform.softImages, handle};
  s.Objects(layer);
}

void SnapshotFace(Engine &e, int handle) {
  const FacePicture &face = e.graphics.face;
  if (face.shown == 0) return;
  SoftImages &images = e.platform.softImages;
  blendSoftImage(images, handle, face.x, face.y, face.softImage);
  blendSoftImage(images, handle, face.x + face.secondX, face.y + face.secondY,
                 face.secondSoftImage);
}

}  // namespace hotaru
