/*
 * Keeps graphs of sprite parts in slots found again by name. Every named request ages all the
 * slots in use, and a miss makes a graph from the picture LookupPicture gives; the slot owns that
 * graph, the picture cache the soft image.
 */
#include "graphics/part_cache.h"

#include "base/engine.h"
#include "graphics/graphics_state.h"
#include "graphics/picture_cache.h"
#include "script/report.h"
#include "script/script_messages.h"

namespace hotaru {
namespace {}  // namespace

int LookupPart(Engine &e, std::string_view name) {
  auto &slots = e.graphics.partPictures;
  if (name.empty()) {
    for (AgedPicture &slot : slots)
      if (slot.age != 0) FreeAgedSlot(e, slot);
    return -1;
  }
  int target = -1;
  for (size_t i = 0; i < slots.size(); ++i) {
    AgedPicture &slot = slots[i];
    // A part set to 39 reaches 0 in the 39th request after its last use, and its slot can become
    // the target in that same request.
    if (slot.age != 0 && --slot.age == 0) FreeAgedSlot(e, slot);
    if (slot.age == 0 && target < 0) target = static_cast<int>(i);
  }
  if (target < 0) {
    ScriptReport(e, kReportRuntime, script_message::kNoFreeSlot);
    return -1;
  }
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].age != 0 && slots[i].name == name) {
      slots[i].age = kPartAgeWhenUsed;
      return static_cast<int>(i);
    }
  }
  CachedPictureRef picture = LookupPicture(e, name);
  if (picture.softImage < 0) return -1;
  AgedPicture &slot = slots[static_cast<size_t>(target)];
  FreeAgedSlot(e, slot);
  slot.graph = e.platform.graphs.FromSoftImage(*e.platform.softImages.Get(picture.softImage));
  slot.name = std::string(name);
  slot.softImage = picture.softImage;
  slot.width = picture.width;
  slot.height = picture.height;
  slot.age = kPartAgeWhenUsed;
  return target;
}

}  // namespace hotaru
