#pragma once
// What the confirmation panel's yes button starts that the system menus own.

namespace hotaru {

struct Engine;

void ConfirmReturnToTitle(Engine &e);
void ConfirmEndRecollection(Engine &e);

}  // namespace hotaru
