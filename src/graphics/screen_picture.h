#pragma once
// Pictures the screens and panels keep: a soft image they draw or load into and the graph
// the frame shows, made again whenever the image changed or every graph was dropped.

#include <string_view>

namespace hotaru {

struct Engine;

// A picture a screen keeps: its soft image and the graph made from it.
struct ScreenPicture {
  int softImage = -1;
  int graph = -1;
  int width = 0;  // of the soft image when the graph was last made
  int height = 0;
};

// The named picture as the picture's soft image, without a graph yet.
ScreenPicture LoadScreenPicture(Engine &e, std::string_view name);
// The graph made again from the soft image (none without one), and the image's size.
void MakeScreenGraph(Engine &e, ScreenPicture &p);
void FreeScreenPicture(Engine &e, ScreenPicture &p);
// The picture drawn at a screen point (the letterbox origin added), honouring its alpha.
void DrawScreenPicture(Engine &e, const ScreenPicture &p, int x, int y, int alpha = 255);

}  // namespace hotaru
