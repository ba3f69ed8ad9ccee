#pragma once
// Choice menus and click maps.

namespace hotaru {

struct Engine;

void decideChoice(Engine &e, int buttons);
void hoverChoice(Engine &e);
void CloseChoice(Engine &e);
void CloseClickMap(Engine &e);
void drawChoice(Engine &e);
void drawClickMap(Engine &e);

}  // namespace hotaru
