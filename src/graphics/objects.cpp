// Picture objects (OBJ_SET, OBJ_DEL): thirty-two pictures placed anywhere on one of three
// drawing layers. Their numbers live in bank S (S200-S455), their pictures here.

#include "base/engine.h"
#include "graphics/graphics_state.h"
#include "graphics/picture_cache.h"
#include "graphics/scene.h"
#include "graphics/scene_values.h"
#include "graphics/sprite_slots.h"
#include "resources/text_utils.h"

namespace hotaru {
namespace {

constexpr int kMiddleLayer = 2;  // over the sprites, under the message window
constexpr int kEveryObject = 255;

void DeleteOne(Engine &e, int object) {
  SceneObjectPictures &o = e.graphics.objects[static_cast<size_t>(object)];
  int32_t &layer = ObjectField(e, object, kObjectLayer);
  // A hidden object's graph stays until it is set again, as the record had it.
  if (layer != 0 && o.graph >= 0) {
    e.platform.graphs.Delete(o.graph);
    o.graph = -1;
  }
  layer = 0;
  o.name.clear();
}

}  // namespace

void TakeObjectPicture(Engine &e, int object) {
  SceneObjectPictures &o = e.graphics.objects[static_cast<size_t>(object)];
  if (o.graph >= 0) e.platform.graphs.Delete(o.graph);
  o.graph = -1;
  o.softImage = -1;
  if (o.name.empty()) return;
  CachedPictureRef picture = LookupPicture(e, o.name);
  if (picture.softImage < 0) return;
  o.softImage = picture.softImage;
  o.graph = e.platform.graphs.FromSoftImage(*e.platform.softImages.Get(picture.softImage));
}

void SetObject(Engine &e, int object, std::string_view name, int x, int y, int) {
  if (object < 0 || object >= kSceneObjects) return;
  ObjectField(e, object, kObjectLayer) = kMiddleLayer;
  ObjectField(e, object, kObjectX) = x;
  ObjectField(e, object, kObjectY) = y;
  ObjectField(e, object, kObjectAlpha) = 255;
  for (int field = kObjectFurtherFirst; field <= kObjectFurtherLast; ++field)
    ObjectField(e, object, field) = 0;
  e.graphics.objects[static_cast<size_t>(object)].name = UpperAscii(name);
  TakeObjectPicture(e, object);
}

void DeleteObject(Engine &e, int object) {
  if (object == kEveryObject || object == -1) {
    for (int i = 0; i < kSceneObjects; ++i) DeleteOne(e, i);
  } else if (object >= 0 && object < kSceneObjects) {
    DeleteOne(e, object);
  }
}

}  // namespace hotaru
