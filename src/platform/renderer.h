#pragma once
// The software renderer: every draw goes into the back buffer, a 32-bit image whose
// pixels stay opaque. Blending, stretching and rule drawing are defined in
// docs/rendering.md; both backends present the same bytes.

#include <cstdint>

#include "platform/graphs.h"
#include "platform/image.h"

namespace hotaru {

class Renderer {
 public:
  explicit Renderer(Graphs &graphs) : graphs_(graphs) {}

  void SetScreenSize(int width, int height);  // clears the back buffer to black
  Image &BackBuffer() { return back_; }
  const Image &BackBuffer() const { return back_; }

  // Blend alpha applied to every draw: 255 draws as the picture is, 0 draws nothing.
  void SetBlendAlpha(int alpha);
  int BlendAlpha() const { return blendAlpha_; }
  void SetBilinear(bool on) { bilinear_ = on; }
  bool Bilinear() const { return bilinear_; }

  int Clear();  // opaque black
  // trans: use the graph's alpha channel; otherwise the graph is drawn opaque.
  int Draw(int x, int y, int graph, bool trans);
  int DrawStretched(int x1, int y1, int x2, int y2, int graph, bool trans);
  int DrawRect(int x, int y, int srcX, int srcY, int width, int height, int graph, bool trans,
               bool mirror);
  // Draws the graph with a coverage taken from the rule graph: at border 0 the graph is
  // fully drawn, at 255 not at all, and pixels disappear in the order of their rule values.
  // range 1 gives a hard edge, 64 a soft one of 64 rule levels.
  int DrawThroughRule(int x, int y, int graph, bool trans, int ruleGraph, int border, int range);
  int DrawBox(int x1, int y1, int x2, int y2, uint32_t argb, bool fill);
  // Copies the back-buffer rectangle [x1, x2) x [y1, y2) into the graph's top-left corner.
  int CopyScreen(int x1, int y1, int x2, int y2, int graph);

 private:
  Graphs &graphs_;
  Image back_;
  int blendAlpha_ = 255;
  bool bilinear_ = false;
};

}  // namespace hotaru
