#pragma once
// Pictures the title, dictionary, viewer and roll keep as a soft image with its graph.

#include <string_view>

namespace hotaru {

struct Engine;

// A picture a screen keeps: its soft image and the graph made from it.
struct ScreenPicture {
  int softImage = -1;
  int graph = -1;
};

// The named picture as the picture's soft image, without a graph yet.
ScreenPicture LoadScreenPicture(Engine &e, std::string_view name);
// The graph made again from the soft image (none without one).
void MakeScreenGraph(Engine &e, ScreenPicture &p);
void FreeScreenPicture(Engine &e, ScreenPicture &p);
// The picture drawn at a screen point (the letterbox origin added), honouring its alpha.
void DrawScreenPicture(Engine &e, const ScreenPicture &p, int x, int y, int alpha = 255);

}  // namespace hotaru
