#pragma once
// The software renderer: every draw goes into the back buffer, a 32-bit image whose
// pixels stay opaque. Blending, stretching and rule drawing are defined in
// docs/rendering.md; both backends present the same bytes.

#include <cstdint>
#include <vector>

#include "platform/graphs.h"
#include "platform/image.h"

namespace hotaru {

class Renderer {
 public:
  explicit Renderer(Graphs &graphs) : graphs_(graphs) {}

  // Recreates the back buffer, opaque black; an invalid size leaves it as it was.
  void SetScreenSize(int width, int height);
  // Whoever writes into the back buffer directly keeps its alpha at 255: the draws rely on
  // an opaque destination, and a captured frame is drawn without its alpha.
  Image &BackBuffer() { return back_; }
  const Image &BackBuffer() const { return back_; }

  // Blend alpha applied to every draw: 255 draws as the picture is, 0 draws nothing.
  // Values outside 0-255 are clamped.
  void SetBlendAlpha(int alpha);
  int BlendAlpha() const { return blendAlpha_; }
  void SetBilinear(bool on) { bilinear_ = on; }
  bool Bilinear() const { return bilinear_; }

  int Clear();  // opaque black
  // trans: use the graph's alpha channel; otherwise the graph is drawn opaque.
  // A rule graph is not a picture: drawing one answers -1.
  int Draw(int x, int y, int graph, bool trans);
  // Stretches the graph over [x1, x2) x [y1, y2); x2 < x1 or y2 < y1 mirror that axis.
  int DrawStretched(int x1, int y1, int x2, int y2, int graph, bool trans);
  // Draws the graph's rectangle at (srcX, srcY) of width x height at (x, y); mirror flips
  // it horizontally within that rectangle.
  int DrawRect(int x, int y, int srcX, int srcY, int width, int height, int graph, bool trans,
               bool mirror);
  // Draws the graph with a coverage taken from the rule graph: at border 0 the graph is
  // fully drawn, at 255 not at all, and pixels disappear in the order of their rule values.
  // range 1 gives a hard edge, 64 a soft one of 64 rule levels. border is clamped to 0-255,
  // range to 1-255.
  int DrawThroughRule(int x, int y, int graph, bool trans, int ruleGraph, int border, int range);
  // [x1, x2) x [y1, y2) in the colour's red, green and blue with the blend alpha (the
  // colour's own alpha byte is not used); fill false draws the one-pixel outline.
  int DrawBox(int x1, int y1, int x2, int y2, uint32_t argb, bool fill);
  // Copies the back-buffer rectangle [x1, x2) x [y1, y2) into the graph's top-left corner.
  // -1 for a missing or rule graph or an empty rectangle.
  int CopyScreen(int x1, int y1, int x2, int y2, int graph);

 private:
  // A stretched draw's destination rectangle and the part of it inside the back buffer.
  struct StretchArea {
    int64_t left, top, width, height;
    bool mirrorX, mirrorY;
    int firstColumn, columns, firstRow, rows;  // visible part, relative to (left, top)
  };

  template <typename T>
  static T *Room(std::vector<T> &row, size_t count) {
    if (row.size() < count) row.resize(count);
    return row.data();
  }

  const Image *Picture(int graph) const;
  // Blends count source pixels into the back buffer at dst with the blend alpha, the
  // graph's alpha when trans is set, and a rule coverage per pixel when one is given.
  void BlendSpan(uint8_t *dst, const uint8_t *src, int count, bool trans, const uint8_t *coverage);
  void FillRect(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint32_t argb);
  void StretchNearest(const Image &picture, const StretchArea &area, bool trans);
  void StretchBilinear(const Image &picture, const StretchArea &area, bool trans);

  Graphs &graphs_;
  Image back_;
  int blendAlpha_ = 255;
  bool bilinear_ = false;

  // Work rows reused from draw to draw, so that composing a frame does not allocate.
  std::vector<uint8_t> rowPixels_;    // source pixels gathered for one destination row
  std::vector<uint8_t> rowAlpha_;     // effective alpha of each pixel of that row
  std::vector<uint8_t> rowCoverage_;  // rule coverage of each pixel of that row
  std::vector<int> columnSource_;     // source column of each visible destination column
  std::vector<int> tapLeft_, tapRight_, tapWeight_;  // bilinear taps per destination column
  std::vector<uint64_t> expandedRow_;                // one source row, 16 bits per channel
  std::vector<uint16_t> filteredRows_[2];  // two source rows filtered horizontally, 4 per pixel
};

}  // namespace hotaru
