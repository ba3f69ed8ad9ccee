#pragma once
// What the sprite, character and restore operations share about sprite slots.

#include <string_view>

namespace hotaru {

struct Engine;

// The vertical placement rule: the offset of a picture's top edge from the slot's y.
int VerticalOffset(const Engine &e, int pictureHeight);

// The sprite and part caches emptied: their graphs deleted, names and ages cleared.
void EmptySpriteCaches(Engine &e);

// The layout slots below SpriteCount shown by their names, then the transition.
void ShowLayoutSlots(Engine &e, int effect);

// The place CHAR was last given for a slot (the reload of a saved game puts it there).
struct SlotPosition {
  int x = 0;
  int y = 0;
};
SlotPosition RememberedPosition(Engine &e, int slot);

// An object's graph made again from its name (none when it has no name or no picture).
void TakeObjectPicture(Engine &e, int object);

}  // namespace hotaru
