#pragma once
// The one cache of decoded pictures that backgrounds, sprites, objects and faces share, and
// the age caches that keep graphs of pictures in use.

#include <span>
#include <string_view>

#include "graphics/graphics_state.h"

namespace hotaru {

struct Engine;

struct CachedPictureRef {
  int softImage = -1;  // owned by the cache: make graphs from it, never delete it
  int width = 0;
  int height = 0;
};

// The picture of name (upper-cased by the caller), decoded once and kept while the budget
// allows; softImage -1 when it cannot be loaded. An empty name empties the cache. While the
// colour filter S15 is set, every look-up loads the picture afresh and tints it.
CachedPictureRef LookupPicture(Engine &e, std::string_view name);

// An age cache (name -> slot): a slot not asked for during ten requests is freed. An empty
// name clears every slot and answers `emptyAnswer`; otherwise the slot index, or -1 when
// the picture cannot be loaded.
int LookupAged(Engine &e, std::span<AgedPicture> slots, std::string_view name, int emptyAnswer);

// Frees one aged slot: its graph deleted, name and age cleared.
void FreeAgedSlot(Engine &e, AgedPicture &slot);

}  // namespace hotaru
