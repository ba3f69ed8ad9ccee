/*
 * Answers picture names with decoded soft images kept in one cache filled in turn, and makes the
 * graphs of the age caches from them. LookupAged asks LookupPicture only when its own slots lack
 * the name; LookupPicture then searches, trims to the budget, loads, tints and stores. Soft images
 * belong to the picture cache and graphs to the aged slots, so a returned handle may be deleted by
 * a later look-up.
 */
#include "graphics/picture_cache.h"

#include "base/engine.h"
#include "graphics/graphics_state.h"
#include "graphics/picture_loading.h"
#include "graphics/scene.h"
#include "script/report.h"
#include "script/script_messages.h"

namespace hotaru {
namespace {

constexpr int kAgeWhenUsed = 10;
// Entries beyond this are never searched: the insert position wraps to 0 instead.
constexpr int kLastCountedEntry = kPictureCacheEntries - 1;
// A tinted picture is stored under a name no look-up asks for.
constexpr const char *kTintedName = "$$$$$";

// The size is wiped with the rest, so totalKb has to be corrected before this call or reset after
// it.
void DeleteEntry(Engine &e, CachedPicture &entry) {
  if (entry.softImage >= 0) e.platform.softImages.Delete(entry.softImage);
  entry = CachedPicture{};
}

void EmptyCache(Engine &e) {
  PictureCache &c = e.graphics.pictures;
  // Walks the whole array, not just the first count entries, because the last entry can hold a
  // picture without being counted.
  for (CachedPicture &entry : c.entries) DeleteEntry(e, entry);
  c.count = 0;
  c.insertPosition = 0;
  c.totalKb = 0;
}

void ClearAged(Engine &e, std::span<AgedPicture> slots) {
  for (AgedPicture &slot : slots) FreeAgedSlot(e, slot);
}

// Drops the oldest entry: the one next to be overwritten, or entry 0 when the position stands at
// the end. With position 2 of 5, entry 2 goes, 3 and 4 move down, and position 2 then holds the
// next oldest.
void EvictOne(Engine &e) {
  PictureCache &c = e.graphics.pictures;
  int victim = c.insertPosition < c.count ? c.insertPosition : 0;
  c.totalKb -= c.entries[static_cast<size_t>(victim)].sizeKb;
  DeleteEntry(e, c.entries[static_cast<size_t>(victim)]);
  for (int i = victim; i + 1 < c.count; ++i)
    c.entries[static_cast<size_t>(i)] = std::move(c.entries[static_cast<size_t>(i + 1)]);
  c.entries[static_cast<size_t>(c.count - 1)] = CachedPicture{};
  --c.count;
  c.insertPosition = std::min(c.insertPosition, c.count);
}

// The colour filter: mode 0 tints a grey picture with the three factors, mode 1 scales each
// channel by its factor; alpha stays.
void Tint(Image &image, int filter) {
  const int fb = filter & 255, fg = (filter >> 8) & 255, fr = (filter >> 16) & 255;
  const int mode = (filter >> 24) & 7;
  if (mode > 1) return;
  for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
    uint8_t *p = &image.pixels[i];
    if (mode == 0) {
      // Grey 60 with factor 128 becomes 128 x 60 >> 8 = 30. The shift divides by 256, so even
      // factor 255 darkens a little, 60 to 59.
      int m = (p[0] + p[1] + p[2]) / 3;
      p[0] = static_cast<uint8_t>(fb * m >> 8);
      p[1] = static_cast<uint8_t>(fg * m >> 8);
      p[2] = static_cast<uint8_t>(fr * m >> 8);
    } else {
      p[0] = static_cast<uint8_t>(p[0] * fb >> 8);
      p[1] = static_cast<uint8_t>(p[1] * fg >> 8);
      p[2] = static_cast<uint8_t>(p[2] * fr >> 8);
    }
  }
}

}  // namespace

// The soft image is left alone, as the picture cache owns it.
void FreeAgedSlot(Engine &e, AgedPicture &slot) {
  if (slot.graph >= 0) e.platform.graphs.Delete(slot.graph);
  slot = AgedPicture{};
}

CachedPictureRef LookupPicture(Engine &e, std::string_view name) {
  PictureCache &c = e.graphics.pictures;
  const int filter = GameState(e, S_COLOUR_FILTER);
  // The graphs in the age caches came from pictures with the old filter, so they go together with
  // the soft images.
  if (filter != c.lastColourFilter) {
    EmptyCache(e);
    ClearAged(e, e.graphics.partPictures);
    ClearAged(e, e.graphics.background.overlayCache);
    ClearAged(e, e.graphics.spritePictures);
    c.lastColourFilter = filter;
  }
  if (name.empty()) {
    EmptyCache(e);
    return {};
  }
  if (filter == 0) {
    for (int i = 0; i < c.count; ++i) {
      const CachedPicture &entry = c.entries[static_cast<size_t>(i)];
      if (entry.name == name) return {entry.softImage, entry.width, entry.height};
    }
  }
  // Trimming comes before loading, so a picture is not evicted by its own look-up, and the total
  // may exceed the budget until the next load.
  const int budget =
      e.vars.G[PS_SMALL_PICTURE_CACHE] != 0 ? kPictureCacheSmallBudgetKb : kPictureCacheBudgetKb;
  while (c.count > 0 && (c.totalKb > budget || c.count > kLastCountedEntry)) EvictOne(e);

  int handle = LoadPicture(e, name);
  if (handle < 0) {
    ScriptReport(e, kReportRuntime,
                 script_message::kMissingPictureHead + std::string(name) +
                     script_message::kMissingPictureTail);
    return {};
  }
  Image *image = e.platform.softImages.Get(handle);
  if (filter != 0) Tint(*image, filter);

  CachedPicture &slot = c.entries[static_cast<size_t>(c.insertPosition)];
  c.totalKb -= slot.sizeKb;
  DeleteEntry(e, slot);
  slot.name = filter != 0 ? std::string(kTintedName) : std::string(name);
  slot.softImage = handle;
  slot.width = image->width;
  slot.height = image->height;
  // 800 x 600 counts as 1875 KB; the 64-bit product keeps large sizes from overflowing.
  slot.sizeKb = static_cast<int>(static_cast<int64_t>(image->width) * image->height * 4 / 1024);
  c.totalKb += slot.sizeKb;
  // Appending moves count and position together. The last entry is filled but not counted, and the
  // position wraps to 0, from where older pictures are overwritten in turn.
  if (c.insertPosition == c.count) {
    if (c.insertPosition >= kLastCountedEntry) {
      c.insertPosition = 0;
    } else {
      ++c.count;
      ++c.insertPosition;
    }
  } else {
    ++c.insertPosition;
  }
  return {slot.softImage, slot.width, slot.height};
}

void EmptyPictureCache(Engine &e) {
  LookupPicture(e, "");
}

int LookupAged(Engine &e, std::span<AgedPicture> slots, std::string_view name, int emptyAnswer) {
  if (name.empty()) {
    ClearAged(e, slots);
    return emptyAnswer;
  }
  for (AgedPicture &slot : slots) {
    if (slot.age == 0) continue;
    if (--slot.age == 0) FreeAgedSlot(e, slot);
  }
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].age > 0 && slots[i].name == name) {
      slots[i].age = kAgeWhenUsed;
      return static_cast<int>(i);
    }
  }
  // Free slots have age 0 and win; otherwise the slot nearest to expiry is replaced, the first on
  // a tie: ages 4, 9, 4 choose slot 0.
  size_t chosen = 0;
  for (size_t i = 1; i < slots.size(); ++i)
    if (slots[i].age < slots[chosen].age) chosen = i;
  CachedPictureRef picture = LookupPicture(e, name);
  if (picture.softImage < 0) return -1;
  AgedPicture &slot = slots[chosen];
  if (slot.graph >= 0) e.platform.graphs.Delete(slot.graph);
  const Image *image = e.platform.softImages.Get(picture.softImage);
  slot.graph = e.platform.graphs.FromSoftImage(*image);
  slot.name = std::string(name);
  slot.softImage = picture.softImage;
  slot.width = picture.width;
  slot.height = picture.height;
  slot.age = kAgeWhenUsed;
  return static_cast<int>(chosen);
}

}  // namespace hotaru
