// Characters (CHAR, DEL_CHAR): pictures placed freely in forty slots, each at the x its
// command gives (the picture's centre) and a y measured from the vertical placement rule.

#include <string>

#include "base/engine.h"
#include "graphics/graphics_state.h"
#include "graphics/picture_cache.h"
#include "graphics/scene.h"
#include "graphics/scene_values.h"
#include "graphics/sprite_slots.h"
#include "resources/text_utils.h"

namespace hotaru {
namespace {

constexpr int kLayoutTableEntries = 15;  // S55-S69 and S70-S84
constexpr int kEverySlot = 255;

// Slots below 15 are remembered in the layout tables; the others in a range of bank S
// that nothing else uses, so that a saved game keeps them too.
int RememberedXIndex(int slot) {
  return slot < kLayoutTableEntries ? S_SPRITE_LAYOUT_X + slot
                                    : S_CHARACTER_X + slot - kLayoutTableEntries;
}
int RememberedYIndex(int slot) {
  return slot < kLayoutTableEntries ? S_SPRITE_LAYOUT_Y + slot
                                    : S_CHARACTER_Y + slot - kLayoutTableEntries;
}

void EmptySlot(SpriteSlot &slot) {
  slot.layers = 0;
  slot.name.clear();
}

}  // namespace

SlotPosition RememberedPosition(Engine &e, int slot) {
  return {StoredPlace(e, RememberedXIndex(slot)), StoredPlace(e, RememberedYIndex(slot))};
}

void ShowCharacter(Engine &e, int slot, std::string_view name, int x, int y) {
  if (slot < 0 || slot >= kSpriteSlots) return;
  const std::string upper = UpperAscii(name);
  // An empty name would empty the sprite cache of every other character.
  if (upper.empty()) return;
  GraphicsState &g = e.graphics;
  const int index = LookupAged(e, g.spritePictures, upper, -1);
  if (index < 0) return;
  const AgedPicture &picture = g.spritePictures[static_cast<size_t>(index)];
  SpriteSlot &s = g.sprites[static_cast<size_t>(slot)];
  const int offset = VerticalOffset(e, picture.height);
  s.name = upper;
  s.width = picture.width;
  s.height = picture.height;
  s.halfWidth = picture.width / 2;
  s.anchorX = x;
  s.x = x - s.halfWidth;
  s.verticalOffset = offset;
  s.y = y + offset;
  s.centreY = s.y + picture.height / 2;
  s.layerIndex.fill(-1);
  s.layerIndex[0] = index;
  s.layers = 1;
  s.alpha = 255;
  s.zoom = 0;
  if (slot < kLayoutSprites) {
    GameState(e, S_SPRITE_MOTION_X + slot) = 0;
    GameState(e, S_SPRITE_MOTION_Y + slot) = 0;
  }
  g.spriteCount = -1;
  GameState(e, RememberedXIndex(slot)) = x;
  GameState(e, RememberedYIndex(slot)) = y;
}

void DeleteCharacter(Engine &e, int slot) {
  GraphicsState &g = e.graphics;
  if (slot == kEverySlot || slot == -1) {
    ClearSprites(e, 0);
    for (SpriteSlot &s : g.sprites) EmptySlot(s);
    return;
  }
  if (slot >= 0 && slot < kSpriteSlots) EmptySlot(g.sprites[static_cast<size_t>(slot)]);
}

}  // namespace hotaru
