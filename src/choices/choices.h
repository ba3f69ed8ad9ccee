#pragma once
// Choice menus and click maps.

#include <string_view>
#include <vector>

#include "platform/hot_spot_hop.h"

namespace hotaru {

struct Engine;

// A click in a menu or map: button 1 decides the hovered item, button 2 takes the block's
// "CANCEL" option when it has one.
void decideChoice(Engine &e, int buttons);
void hoverChoice(Engine &e);
void CloseChoice(Engine &e);
void CloseClickMap(Engine &e);
// The menu of the choice block the interpreter prepared (its table at the block depth).
void openChoice(Engine &e);
// The named click map; its areas are the options the interpreter marked visible.
void openClickMap(Engine &e, std::string_view name);
// Where the open menu's items or the map's areas are, in their order.
void ChoiceSpots(const Engine &e, std::vector<HotSpot> &spots);
void drawChoice(Engine &e);
void drawClickMap(Engine &e);
// For the scene snapshot: the open click map's base picture (a soft image, -1 none), and
// the open choice menu's items blended onto a soft image at their places.
int ClickMapPicture(const Engine &e);
void BlendChoiceItems(Engine &e, int softImage);
// Every graph was dropped: the open choice menu or click map makes its graphs again from
// their soft images.
void RestoreChoiceGraphs(Engine &e);
// The top of item i of n in a menu centred on centreY.
int ChoiceItemTop(int centreY, int i, int n, int height, int gap);

}  // namespace hotaru
