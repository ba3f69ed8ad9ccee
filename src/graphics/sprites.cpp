// Layout sprites (SPR): up to five pictures side by side, each a picture or a GRA entry of
// the character definitions with up to six parts; and the commands that move, fade and
// zoom a sprite slot.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/config_table.h"
#include "base/engine.h"
#include "graphics/graphics_state.h"
#include "graphics/part_cache.h"
#include "graphics/picture_cache.h"
#include "graphics/picture_names.h"
#include "graphics/scene.h"
#include "graphics/scene_values.h"
#include "graphics/sprite_slots.h"
#include "resources/text_utils.h"

namespace hotaru {
namespace {

// A sprite entry: the base picture and up to six parts.
constexpr size_t kSpriteEntryLines = kSpriteLayers;
constexpr int kMotionAlphaShown = 255 * 256;
constexpr int kOpaque = 255;

// Layout positions of n sprites are SpriteLayoutX[start(n)] onwards: 0, 0, 1, 3, 6, 10.
int LayoutStart(int count) {
  return count * (count - 1) / 2;
}

SpriteSlot &Slot(Engine &e, int slot) {
  return e.graphics.sprites[static_cast<size_t>(slot)];
}

void ResetMotion(Engine &e, int slot) {
  GameState(e, S_SPRITE_MOTION_ALPHA + slot) = kMotionAlphaShown;
  GameState(e, S_SPRITE_MOTION_X + slot) = 0;
  GameState(e, S_SPRITE_MOTION_Y + slot) = 0;
}

// The base picture of a slot; false when it cannot be loaded (the slot is then empty).
bool TakeBase(Engine &e, SpriteSlot &slot, std::string_view name) {
  const int index = name.empty() ? -1 : LookupAged(e, e.graphics.spritePictures, name, -1);
  slot.layerIndex.fill(-1);
  if (index < 0) {
    slot.layers = 0;
    return false;
  }
  const AgedPicture &base = e.graphics.spritePictures[static_cast<size_t>(index)];
  slot.layerIndex[0] = index;
  slot.layers = 1;
  slot.width = base.width;
  slot.height = base.height;
  return true;
}

// Line 1 of the entry is the base with its offsets from the layout position, lines 2-7
// the parts with theirs from the base.
void ShowEntryOnSlot(Engine &e, SpriteSlot &slot, int anchor,
                     const std::vector<std::string> &lines) {
  const PictureLine base = lines.empty() ? PictureLine{} : ParsePictureLine(lines.front());
  if (!TakeBase(e, slot, base.name)) return;
  const int offset = VerticalOffset(e, slot.height);
  slot.x = anchor + base.x - slot.width / 2;
  slot.y = offset + base.y;
  // So that POS_SPR and ZOOM_SPR place the entry as SPR did, its base offsets included.
  slot.anchorX = anchor;
  slot.halfWidth = slot.width / 2 - base.x;
  slot.verticalOffset = offset + base.y;
  slot.centreY = slot.y + slot.height / 2;
  for (size_t j = 1; j < lines.size(); ++j) {
    const PictureLine part = ParsePictureLine(lines[j]);
    // An empty line is a part left out (an entry generated for a part without a file).
    const int index = part.name.empty() ? -1 : LookupPart(e, part.name);
    slot.layerIndex[j] = index;
    if (index >= 0) {
      e.graphics.partPictures[static_cast<size_t>(index)].x = part.x;
      e.graphics.partPictures[static_cast<size_t>(index)].y = part.y;
    }
    slot.layers = static_cast<int>(j) + 1;
  }
}

void ShowPictureOnSlot(Engine &e, SpriteSlot &slot, int anchor) {
  if (!TakeBase(e, slot, slot.name)) return;
  const int offset = VerticalOffset(e, slot.height);
  slot.anchorX = anchor;
  slot.halfWidth = slot.width / 2;
  slot.x = anchor - slot.halfWidth;
  slot.verticalOffset = offset;
  slot.y = offset;
  slot.centreY = offset + slot.height / 2;
}

void ShowLayoutSlot(Engine &e, int i, int count) {
  SpriteSlot &slot = Slot(e, i);
  if (slot.name.empty()) {
    slot.layers = 0;
    return;
  }
  std::optional<std::vector<std::string>> entry;
  if (slot.name.starts_with('#')) {
    entry = FindGraEntry(e.graphics.spriteGraList, slot.name, kSpriteEntryLines);
    if (!entry) {
      ReportMissingGra(e, slot.name);
      return;
    }
  }
  const int anchor = StoredPlace(e, S_SPRITE_LAYOUT_X + LayoutStart(count) + i);
  slot.alpha = kOpaque;
  slot.zoom = 0;
  ResetMotion(e, i);
  if (entry) {
    ShowEntryOnSlot(e, slot, anchor, *entry);
  } else {
    ShowPictureOnSlot(e, slot, anchor);
  }
}

bool ValidSlot(int slot) {
  return slot >= 0 && slot < kSpriteSlots;
}

}  // namespace

int VerticalOffset(const Engine &e, int pictureHeight) {
  switch (e.settings.B(ConfigOffset("characters", "vertical_mode"))) {
    case 1:
      return 0;
    case 2:
      return e.settings.verticalBaseLine -
             pictureHeight * e.settings.B(ConfigOffset("characters", "vertical_percent")) / 100;
    default:
      return e.settings.GameHeight - pictureHeight;  // standing on the bottom edge
  }
}

void EmptySpriteCaches(Engine &e) {
  for (AgedPicture &slot : e.graphics.spritePictures) FreeAgedSlot(e, slot);
  for (AgedPicture &slot : e.graphics.partPictures) FreeAgedSlot(e, slot);
}

void ShowLayoutSlots(Engine &e, int effect) {
  GraphicsState &g = e.graphics;
  if (g.spriteCount < 0 || g.spriteCount > kLayoutSprites) g.spriteCount = 0;
  for (int i = 0; i < g.spriteCount; ++i) ShowLayoutSlot(e, i, g.spriteCount);
  if (effect < 0) return;
  startTransition(e, effect);
  // A sprite change does not hold back a script that waits only for the other effects.
  if (e.core.EffectState != 0) e.core.EffectState = 3;
}

void ShowSprites(Engine &e, int effect, std::span<const std::string> names) {
  GraphicsState &g = e.graphics;
  const int count = static_cast<int>(std::min(names.size(), static_cast<size_t>(kLayoutSprites)));
  for (int i = 0; i < count; ++i)
    if (names[static_cast<size_t>(i)] != "-")
      Slot(e, i).name = UpperAscii(names[static_cast<size_t>(i)]);
  if (g.spriteCount == -1) EmptySpriteCaches(e);  // the characters go
  g.spriteCount = count;
  ShowLayoutSlots(e, effect);
}

void ClearSprites(Engine &e, int effect) {
  EmptySpriteCaches(e);
  e.graphics.spriteCount = 0;
  if (effect >= 0) startTransition(e, effect);
}

void PlaceSprite(Engine &e, int slot, int x, int y, int) {
  if (!ValidSlot(slot)) return;
  SpriteSlot &s = Slot(e, slot);
  s.anchorX = x;
  s.x = x - s.halfWidth;
  s.y = y + s.verticalOffset;
  s.centreY = s.y + s.height / 2;
}

void SetSpriteAlpha(Engine &e, int slot, int alpha) {
  if (ValidSlot(slot)) Slot(e, slot).alpha = std::clamp(alpha, 0, kOpaque);
}

void ZoomSprite(Engine &e, int slot, int percent) {
  if (ValidSlot(slot)) Slot(e, slot).zoom = percent;
}

void BringSprites(Engine &e, int, std::span<const int> zooms256) {
  const size_t count = std::min(zooms256.size(), static_cast<size_t>(kSpriteSlots));
  for (size_t i = 0; i < count; ++i) e.graphics.sprites[i].zoom = zooms256[i];
}

}  // namespace hotaru
