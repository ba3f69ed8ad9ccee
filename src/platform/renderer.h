#pragma once
// The software renderer: every draw goes into the back buffer, a 32-bit image whose
// pixels stay opaque. Blending, stretching and rule drawing are defined in
// docs/rendering.md; both backends present the same bytes.
//
// A frame composed between BeginFrame and EndFrame is made by difference: its draws are
// kept, compared with the last frame's, and made only inside the rectangles where the two
// differ; the back buffer ends exactly as if every draw had been made in full.

#include <cstdint>
#include <vector>

#include "platform/changed_rect.h"
#include "platform/draw_list.h"
#include "platform/graphs.h"
#include "platform/image.h"

namespace hotaru {

class Renderer {
 public:
  explicit Renderer(Graphs &graphs);
  Renderer(const Renderer &) = delete;
  Renderer &operator=(const Renderer &) = delete;
  ~Renderer();

  // Recreates the back buffer, opaque black; an invalid size leaves it as it was.
  void SetScreenSize(int width, int height);
  const Image &BackBuffer() const { return back_; }
  // For writing into the back buffer other than by drawing: whoever does keeps its alpha at
  // 255 (the draws rely on an opaque destination, and a captured frame is drawn without its
  // alpha), and says where it writes, or nothing for anywhere.
  Image &BackBufferForWriting();
  Image &BackBufferForWriting(PixelRect area);

  // A frame's composition, by difference unless that is turned off (then every draw is made
  // in full as it comes). Pixels are the same either way.
  void BeginFrame();
  void EndFrame();
  void SetComposeByDifference(bool on) { byDifference_ = on; }
  // Whether the last frame was made in full: the first, one after pixels were written
  // around the draws, one that read the screen or changed a graph while it was composed.
  bool LastFrameInFull() const { return lastFrameInFull_; }
  // The part of the back buffer that may differ from when this was last asked (at the last
  // present), as one rectangle; empty when nothing was drawn since.
  PixelRect TakeChangedArea();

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
  // A stretched draw's destination rectangle and the part of it inside the clip.
  struct StretchArea {
    int64_t left, top, width, height;
    bool mirrorX, mirrorY;
    int firstColumn, columns, firstRow, rows;  // visible part, relative to (left, top)
  };

  // Outside a frame draws are made at once; inside one they are kept until EndFrame
  // (kKept), or kept and made at once when the frame is made in full (kDrawn): after
  // something read the back buffer or changed a graph in the middle of the frame.
  enum class FrameState { kOutside, kKept, kDrawn };

  template <typename T>
  static T *Room(std::vector<T> &row, size_t count) {
    if (row.size() < count) row.resize(count);
    return row.data();
  }

  const Graph *Picture(int graph) const;
  PixelRect Screen() const { return {0, 0, back_.width, back_.height}; }

  // A draw as it comes: made, kept, or both, by the frame's state.
  int Submit(const DrawOp &op);
  // Makes the draws kept so far of a frame in full, which is then drawn in full.
  void DrawKeptInFull();
  // Makes one draw within the clip.
  void Make(const DrawOp &op);
  void MakeRect(const DrawOp &op, const Image &picture);
  void MakeStretch(const DrawOp &op, const Image &picture);
  void MakeRule(const DrawOp &op, const Image &picture, const Image &rule);
  void MakeBox(const DrawOp &op);

  // Blends count source pixels into the back buffer at dst with the draw's alpha, the
  // graph's alpha when trans is set, and a rule coverage per pixel when one is given.
  void BlendSpan(uint8_t *dst, const uint8_t *src, int count, bool trans, const uint8_t *coverage);
  void FillRect(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint32_t argb);
  void StretchNearest(const Image &picture, const StretchArea &area, bool trans);
  void StretchBilinear(const Image &picture, const StretchArea &area, bool trans);

  Graphs &graphs_;
  Image back_;
  int blendAlpha_ = 255;
  bool bilinear_ = false;

  int drawAlpha_ = 255;  // the alpha of the draw being made
  PixelRect clip_;       // where the draw being made may change pixels

  bool byDifference_ = true;
  FrameState frame_ = FrameState::kOutside;
  std::vector<DrawOp> draws_, lastDraws_;
  // Whether the back buffer holds what lastDraws_ make, but for the pixels of writtenArea_.
  bool lastDrawsShown_ = false;
  ChangedArea writtenArea_;      // since the last frame
  bool writtenInFrame_ = false;  // among the draws of the frame being composed
  bool lastFrameInFull_ = true;
  PixelRect changedSincePresent_;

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
