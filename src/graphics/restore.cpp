// The scene's graphs made again after they were all dropped, the scene emptied for a new
// script, and the scene put back after a saved game was loaded.

#include "base/engine.h"
#include "graphics/graphics_state.h"
#include "graphics/picture_cache.h"
#include "graphics/scene.h"
#include "graphics/sprite_slots.h"
#include "graphics/zoom.h"

namespace hotaru {
namespace {

void RemoveFace(Engine &e) {
  FacePicture &f = e.graphics.face;
  if (f.graph >= 0) e.platform.graphs.Delete(f.graph);
  if (f.secondGraph >= 0) e.platform.graphs.Delete(f.secondGraph);
  f = FacePicture{};
}

}  // namespace

void ResetGraphicSlots(Engine &e) {
  e.graphics = GraphicsState{};
}

void DropSceneGraphs(Engine &e) {
  GraphicsState &g = e.graphics;
  g.background.graph = -1;
  g.transition.captureGraph = -1;
  g.transition.ruleGraph = -1;
  // The slots keep their layer indices: the sprites stay unseen until shown again.
  for (AgedPicture &slot : g.spritePictures) slot = AgedPicture{};
  for (AgedPicture &slot : g.partPictures) slot = AgedPicture{};
  for (AgedPicture &slot : g.background.overlayCache) slot = AgedPicture{};
  for (int i = 0; i < kSceneObjects; ++i) TakeObjectPicture(e, i);
}

void ShowSceneAgain(Engine &e) {
  GraphicsState &g = e.graphics;
  g.background.softImage = -1;  // so that the background is taken as a new picture
  ShowBackground(e, g.background.name, -1, true);
  ShowSpritesAgain(e);
  ShowOverlay(e, g.overlay.name, -1);
}

void ShowSpritesAgain(Engine &e) {
  GraphicsState &g = e.graphics;
  EmptySpriteCaches(e);
  if (g.spriteCount != -1) {
    ShowLayoutSlots(e, -1);
    return;
  }
  for (SpriteSlot &slot : g.sprites) {
    if (slot.layers == 0) continue;
    const int index = slot.name.empty() ? -1 : LookupAged(e, g.spritePictures, slot.name, -1);
    slot.layerIndex[0] = index;
    if (index < 0) slot.layers = 0;
  }
}

void ClearSceneForScript(Engine &e) {
  GraphicsState &g = e.graphics;
  EndZoom(e);
  EmptySpriteCaches(e);
  g.spriteCount = 0;
  for (SpriteSlot &slot : g.sprites) {
    slot.layers = 0;
    slot.name.clear();
  }
  DeleteObject(e, 255);
  RemoveFace(e);
}

void PlaceSceneAfterLoad(Engine &e) {
  GraphicsState &g = e.graphics;
  ShowBackground(e, g.background.name, -1, true);
  ShowOverlay(e, g.overlay.name, -1);
  if (g.spriteCount == -1) {
    for (int i = 0; i < kSpriteSlots; ++i) {
      SpriteSlot &slot = g.sprites[static_cast<size_t>(i)];
      slot.layers = 0;
      if (slot.name.empty()) continue;
      const SlotPosition at = RememberedPosition(e, i);
      ShowCharacter(e, i, slot.name, at.x, at.y);
    }
  } else {
    ShowLayoutSlots(e, -1);
  }
  for (int i = 0; i < kSceneObjects; ++i) TakeObjectPicture(e, i);
}

void ResetScene(Engine &e, int) {
  EmptyPictureCache(e);
}

}  // namespace hotaru
