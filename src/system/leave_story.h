#pragma once
// What the confirmation panel's yes button starts when the player leaves the story: back
// to the title, or out of a recollection.

namespace hotaru {

struct Engine;

void ConfirmReturnToTitle(Engine &e);
void ConfirmEndRecollection(Engine &e);

}  // namespace hotaru
