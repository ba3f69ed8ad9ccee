#pragma once
// The pictures of the save and load screens: the screens over a capture of the game, the
// slot cards and the hovered slot's thumbnail.

namespace hotaru {

struct Engine;

void LoadScreenPictures(Engine &e);  // of the screen's mode; the card images made
void FreeScreenPictures(Engine &e);
// The page's slots read again from the save folder and every card drawn.
void ShowSavePage(Engine &e, int page);
// Card i of the current page drawn from its slot's caption (and thumbnail).
void DrawSlotCard(Engine &e, int card);
// The thumbnail of the slot (0: none) as the preview.
void ShowPreview(Engine &e, int slot);
// What the pointer is over (a hovered id, 0 none) and the slot of the card under it.
int SaveScreenHitTest(Engine &e, int *cardSlot);

}  // namespace hotaru
