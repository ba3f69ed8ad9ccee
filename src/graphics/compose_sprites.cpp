// Sprites: the layout sprites with their parts, in the draw order S50 chooses, or the
// characters in index order, each with its alpha and zoom.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "base/engine.h"
#include "graphics/composition.h"
#include "graphics/graphics_state.h"
#include "graphics/picture_cache.h"
#include "script/report.h"
#include "script/script_messages.h"

namespace hotaru {
namespace {

// Draw orders of n = 2-5 layout sprites for S50 = 0-4: which sprites end up in front.
// Grep "SPRITE ORDERS" in docs/composition.md if you change one.
constexpr int kOrderCount = 5;
constexpr std::array<std::array<std::array<int8_t, kLayoutSprites>, 4>, kOrderCount> kOrders{{
    {{{0, 1}, {0, 2, 1}, {0, 3, 1, 2}, {0, 4, 1, 3, 2}}},
    {{{1, 0}, {2, 1, 0}, {0, 3, 2, 1}, {0, 4, 3, 2, 1}}},
    {{{0, 1}, {0, 1, 2}, {0, 3, 1, 2}, {0, 4, 1, 2, 3}}},
    {{{1, 0}, {2, 1, 0}, {3, 2, 1, 0}, {4, 3, 2, 1, 0}}},
    {{{0, 1}, {0, 1, 2}, {0, 1, 2, 3}, {0, 1, 2, 3, 4}}},
}};

// Ages a picture gets when drawn: the caches keep what is on screen.
constexpr int kSpriteAgeDrawn = 4;
constexpr int kPartAgeDrawn = 8;
constexpr int kPartAgeRetried = 9;

int32_t S(const Engine &e, int index) {
  return GameState(e, index);
}

AgedPicture *SpritePicture(Engine &e, int index) {
  if (index < 0 || index >= kSpritePictureSlots) return nullptr;
  return &e.graphics.spritePictures[static_cast<size_t>(index)];
}

AgedPicture *PartPicture(Engine &e, int index) {
  if (index < 0 || index >= kPartPictureSlots) return nullptr;
  return &e.graphics.partPictures[static_cast<size_t>(index)];
}

void MarkDrawn(AgedPicture &picture, int age) {
  if (picture.age != 0) picture.age = age;
}

// A part whose graph was lost is taken from the picture cache again and drawn once more.
void RetryPart(Engine &e, int x, int y, AgedPicture &part) {
  // A copy: a change of colour filter makes the look-up clear the part cache.
  const std::string name = part.name;
  ScriptReport(e, kReportRuntime, script_message::kRetryReport + name);
  const CachedPictureRef picture = LookupPicture(e, name);
  part.softImage = picture.softImage;
  part.width = picture.width;
  part.height = picture.height;
  part.age = kPartAgeRetried;
  e.platform.graphs.Delete(part.graph);
  const Image *image = e.platform.softImages.Get(picture.softImage);
  part.graph = image ? e.platform.graphs.FromSoftImage(*image) : -1;
  e.platform.renderer.Draw(x + part.x, y + part.y, part.graph, true);
}

void DrawLayoutSprite(Engine &e, SceneOrigin origin, int slotIndex) {
  const SpriteSlot &slot = e.graphics.sprites[static_cast<size_t>(slotIndex)];
  if (slot.layers < 1) return;
  Renderer &r = e.platform.renderer;
  r.SetBlendAlpha(S(e, S_SPRITE_MOTION_ALPHA + slotIndex) / 256);
  const int x =
      ScreenCoordinate(int64_t{origin.x} + slot.x + (S(e, S_SPRITE_MOTION_X + slotIndex) >> 8));
  const int y =
      ScreenCoordinate(int64_t{origin.y} + slot.y + (S(e, S_SPRITE_MOTION_Y + slotIndex) >> 8));
  AgedPicture *base = SpritePicture(e, slot.layerIndex[0]);
  if (!base) return;
  MarkDrawn(*base, kSpriteAgeDrawn);
  if (r.Draw(x, y, base->graph, true) != 0) return;
  for (int layer = 1; layer < slot.layers && layer < kSpriteLayers; ++layer) {
    AgedPicture *part = PartPicture(e, slot.layerIndex[static_cast<size_t>(layer)]);
    if (!part) continue;
    if (r.Draw(x + part->x, y + part->y, part->graph, true) == 0) {
      MarkDrawn(*part, kPartAgeDrawn);
    } else if (!part->name.empty()) {
      RetryPart(e, x, y, *part);
    }
  }
}

void DrawLayoutSprites(Engine &e) {
  const SceneOrigin origin = ShakenOrigin(e);
  const int count = std::min(e.graphics.spriteCount, kLayoutSprites);
  const int order = S(e, S_SPRITE_ORDER);
  if (count < 2 || order < 0 || order >= kOrderCount) {
    for (int i = 0; i < count; ++i) DrawLayoutSprite(e, origin, i);
    return;
  }
  const auto &sequence = kOrders[static_cast<size_t>(order)][static_cast<size_t>(count - 2)];
  for (int i = 0; i < count; ++i) DrawLayoutSprite(e, origin, sequence[static_cast<size_t>(i)]);
}

// A zoomed character is stretched about its anchor and vertical centre.
void DrawCharacter(Engine &e, SceneOrigin origin, const SpriteSlot &slot) {
  AgedPicture *base = SpritePicture(e, slot.layerIndex[0]);
  if (slot.layers < 1 || !base) return;
  Renderer &r = e.platform.renderer;
  r.SetBlendAlpha(slot.alpha);
  MarkDrawn(*base, kSpriteAgeDrawn);
  if (slot.zoom == 0) {
    r.Draw(origin.x + slot.x + slot.extraX, origin.y + slot.y + slot.extraY, base->graph, true);
    return;
  }
  const int64_t width = int64_t{slot.width} * slot.zoom / 100;
  const int64_t height = int64_t{slot.height} * slot.zoom / 100;
  const int64_t left = int64_t{origin.x} + slot.anchorX - width / 2;
  const int64_t top = int64_t{origin.y} + slot.centreY - height / 2;
  r.DrawStretched(ScreenCoordinate(left), ScreenCoordinate(top), ScreenCoordinate(left + width),
                  ScreenCoordinate(top + height), base->graph, true);
}

}  // namespace

void DrawSprites(Engine &e) {
  if (e.graphics.spriteCount > 0) {
    DrawLayoutSprites(e);
  } else if (e.graphics.spriteCount == -1) {
    const SceneOrigin origin = ShakenOrigin(e);
    for (const SpriteSlot &slot : e.graphics.sprites) DrawCharacter(e, origin, slot);
  }
  e.platform.renderer.SetBlendAlpha(255);
}

}  // namespace hotaru
