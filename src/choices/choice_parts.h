#pragma once
// What the choice menus and the click maps share.

namespace hotaru {

struct Engine;
struct ChoiceItem;

// The item's text graphs from its soft images.
void MakeItemGraphs(Engine &e, ChoiceItem &item);
// Every item's graphs and soft images deleted, and the frame graphs; no items, none hovered.
void CloseChoiceItems(Engine &e);
void RestoreClickMapGraphs(Engine &e);

}  // namespace hotaru
