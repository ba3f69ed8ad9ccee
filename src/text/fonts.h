#pragma once
// The message font, its pre-rendered glyph set and the system screens' small font.

namespace hotaru {

struct Engine;

void CreateTextBuffers(Engine &e);
void chooseFont(Engine &e);
void BuildSmallFont(Engine &e);

}  // namespace hotaru
