/*
 * Turns each drawing call into a DrawOp record and makes that record by blending rows of 32-bit
 * pixels into the back buffer. The public draws check their arguments and pass the record to
 * Submit, which makes it, keeps it or does both, as frame_ says; Make then picks the routine for
 * its kind. EndFrame compares the kept list with the last frame's and replays it with clip_ set to
 * each differing rectangle in turn. The routines that make draws share clip_ and drawAlpha_, so
 * clip_ has to be back at the whole screen before a draw is made outside that replay.
 */
#include "platform/renderer.h"

#include <algorithm>
#include <cstring>

#include "platform/blend.h"

namespace hotaru {

namespace {

// Offsets i in [first, end) along one axis; every draw reduces its clipping to these, so
// the row loops never test a bound.
struct Range {
  int64_t first, end;
  bool Empty() const { return first >= end; }
  // Meaningful only once Empty() is ruled out: an empty range may have its end well below first.
  int Count() const { return static_cast<int>(end - first); }
};

// The offsets i in [0, length) for which pos + i lies in [low, high).
Range Inside(int64_t pos, int64_t length, int64_t low, int64_t high) {
  // With pos -5, length 20 and the bounds 0 and 10 this gives {5, 15}: offsets 5 to 14 land on 0
  // to 9. The sums are 64-bit, so a position near the ends of int cannot overflow.
  return {std::max<int64_t>(0, low - pos), std::min<int64_t>(length, high - pos)};
}

Range Intersect(Range a, Range b) {
  return {std::max(a.first, b.first), std::min(a.end, b.end)};
}

// The alpha is stored in the record, so a later SetBlendAlpha does not alter a draw that is still
// waiting.
DrawOp NewOp(DrawOp::Kind kind, bool trans, int alpha) {
  DrawOp op;
  op.kind = kind;
  op.trans = trans;
  op.alpha = static_cast<uint8_t>(alpha);
  return op;
}

}  // namespace

Renderer::Renderer(Graphs &graphs) : graphs_(graphs) {
  // A kept draw holds a graph's number and version, not its pixels, so it has to be made while the
  // graph still looks as it did when it was drawn.
  graphs_.SetBeforeChange([this] {
    if (frame_ == FrameState::kKept) DrawKeptInFull();
  });
}

Renderer::~Renderer() {
  // The hook captures this and must not outlive it. The graphs in turn have to outlive the
  // renderer.
  graphs_.SetBeforeChange(nullptr);
}

void Renderer::SetScreenSize(int width, int height) {
  if (!ValidImageSize(width, height)) return;
  back_ = Image::Make32(width, height, false);
  // Screen() reads the size of back_, so the new image has to be in place first, and Clear needs
  // the new clip to fill all of it.
  clip_ = Screen();
  // The new buffer holds nothing of the last frame, so the next one may not be compared with it.
  lastDrawsShown_ = false;
  changedSincePresent_ = Screen();
  Clear();
}

void Renderer::SetBlendAlpha(int alpha) {
  blendAlpha_ = std::clamp(alpha, 0, 255);
}

Image &Renderer::BackBufferForWriting() {
  // Naming no area marks the whole screen as written; outside a frame that leaves the next one
  // nothing to save by comparison.
  return BackBufferForWriting(Screen());
}

Image &Renderer::BackBufferForWriting(PixelRect area) {
  area = Intersection(area, Screen());
  if (frame_ == FrameState::kOutside) {
    // EndFrame adds these rectangles to the differences, so the next frame's draws are made again
    // over the foreign pixels.
    writtenArea_.Add(area);
  } else {
    // Pixels written among the draws are part of this frame but not of its draws: the next
    // frame cannot be compared with it.
    if (frame_ == FrameState::kKept) DrawKeptInFull();
    writtenInFrame_ = true;
  }
  changedSincePresent_ = Union(changedSincePresent_, area);
  return back_;
}

PixelRect Renderer::TakeChangedArea() {
  const PixelRect changed = changedSincePresent_;
  changedSincePresent_ = {};
  return changed;
}

void Renderer::BeginFrame() {
  if (frame_ != FrameState::kOutside) return;
  draws_.clear();
  // The mode is chosen here for the whole frame; SetComposeByDifference called in the middle of
  // one takes effect at the next.
  frame_ = byDifference_ ? FrameState::kKept : FrameState::kDrawn;
}

void Renderer::EndFrame() {
  if (frame_ == FrameState::kOutside) return;
  if (frame_ == FrameState::kKept) {
    // Only a frame that begins by clearing the screen, after one that did, may keep the
    // pixels where nothing differs: the same draws over them make them again.
    const bool clears = !draws_.empty() && draws_.front().kind == DrawOp::Kind::kClear;
    ChangedArea area;
    if (clears && lastDrawsShown_) {
      AddDifferences(lastDraws_, draws_, area);
      for (PixelRect r : writtenArea_.Rects()) area.Add(r);
    } else {
      // Without a clear at the start, or without a known last frame under it, the draws have to be
      // made over the whole screen.
      area.Add(Screen());
    }
    lastFrameInFull_ = area.Rects().size() == 1 && area.Rects()[0] == Screen();
    // Each rectangle gets the list in its original order. When only differences are made, the list
    // starts with the clear, so translucent draws blend over fresh black and not over their own
    // result from the last frame.
    for (PixelRect rect : area.Rects()) {
      clip_ = rect;
      for (const DrawOp &op : draws_)
        if (!Intersection(op.area, rect).Empty()) Make(op);
    }
    // Draws made outside a frame, or at once inside one, rely on the full clip.
    clip_ = Screen();
    changedSincePresent_ = Union(changedSincePresent_, area.Bounds());
  } else {
    changedSincePresent_ = Screen();
    lastFrameInFull_ = true;
  }
  frame_ = FrameState::kOutside;
  // Swapping keeps the storage of both lists for reuse. The older list stays in draws_ until
  // BeginFrame empties it.
  lastDraws_.swap(draws_);
  lastDrawsShown_ = !writtenInFrame_;
  writtenInFrame_ = false;
  writtenArea_.Clear();
}

// The list is not emptied, because EndFrame still hands it on for the next comparison. Callers
// test for kKept first: a second run would blend the same translucent draws twice.
void Renderer::DrawKeptInFull() {
  frame_ = FrameState::kDrawn;
  for (const DrawOp &op : draws_) Make(op);
}

int Renderer::Submit(const DrawOp &op) {
  if (op.area.Empty()) return 0;  // wholly off the screen: changes nothing
  switch (frame_) {
    case FrameState::kOutside:
      Make(op);
      // Such a draw lies on top of the last frame and belongs to no list, so the next frame is
      // made in full.
      lastDrawsShown_ = false;
      changedSincePresent_ = Union(changedSincePresent_, op.area);
      break;
    case FrameState::kKept:
      draws_.push_back(op);
      break;
    case FrameState::kDrawn:
      // Recorded even though it is made at once, so that the next frame has a complete list to
      // compare with.
      draws_.push_back(op);
      Make(op);
      break;
  }
  return 0;
}

int Renderer::Clear() {
  // Alpha 255 is fixed here, so the current blend alpha does not weaken a clear.
  DrawOp op = NewOp(DrawOp::Kind::kClear, false, 255);
  op.area = Screen();
  return Submit(op);
}

// Null stands for a missing graph, a rule graph or an image that is not 4 bytes per pixel; the row
// loops step by 4 bytes and depend on this check.
const Graph *Renderer::Picture(int graph) const {
  const Graph *g = graphs_.Get(graph);
  if (!g || g->rule || !g->image.WellFormed() || g->image.bytesPerPixel != 4) return nullptr;
  return g;
}

void Renderer::BlendSpan(uint8_t *dst, const uint8_t *src, int count, bool trans,
                         const uint8_t *coverage) {
  // With full alpha and nothing that varies per pixel, blending would only reproduce the source,
  // so the row is copied.
  if (!trans && !coverage && drawAlpha_ == 255) {
    CopyRowOpaque(dst, src, count);
    return;
  }
  uint8_t *alpha = Room(rowAlpha_, static_cast<size_t>(count));
  if (trans) {
    SourceAlphas(alpha, src, count, drawAlpha_);
  } else {
    std::memset(alpha, drawAlpha_, static_cast<size_t>(count));
  }
  // Comes after both branches, since it works on the alphas already in the row.
  if (coverage) ScaleAlphas(alpha, coverage, count);
  BlendRow(dst, src, alpha, count);
}

int Renderer::Draw(int x, int y, int graph, bool trans) {
  const Graph *picture = Picture(graph);
  if (!picture) return -1;
  return DrawRect(x, y, 0, 0, picture->image.width, picture->image.height, graph, trans, false);
}

int Renderer::DrawRect(int x, int y, int srcX, int srcY, int width, int height, int graph,
                       bool trans, bool mirror) {
  const Graph *picture = Picture(graph);
  if (!picture) return -1;
  // Tested after the graph, so a missing graph answers -1 even when nothing would be drawn.
  if (blendAlpha_ == 0 || width <= 0 || height <= 0) return 0;
  DrawOp op = NewOp(DrawOp::Kind::kRect, trans, blendAlpha_);
  op.mirror = mirror;
  op.x = x;
  op.y = y;
  // For this kind a and b carry the source corner, c and d the size; other kinds put other values
  // in the same fields.
  op.a = srcX;
  op.b = srcY;
  op.c = width;
  op.d = height;
  op.graph = graph;
  // The same graph number can stand for other pixels by the next frame, so the version goes with
  // it.
  op.graphVersion = picture->version;
  // This is the full destination on the screen, even where the source rectangle leaves the
  // picture; MakeRect narrows it further.
  op.area = ClipToScreen(x, y, int64_t{x} + width, int64_t{y} + height, back_.width, back_.height);
  return Submit(op);
}

void Renderer::MakeRect(const DrawOp &op, const Image &picture) {
  const int x = op.x, y = op.y, srcX = op.a, srcY = op.b, width = op.c, height = op.d;
  // Destination column x + i shows source column srcX + i, or srcX + width - 1 - i when
  // mirrored; row y + j shows source row srcY + j.
  const int64_t mirroredFirst = static_cast<int64_t>(srcX) + width - picture.width;
  // With srcX 2, width 10 and a picture 8 wide, the mirrored range is {4, 12}. Cut to the ten
  // destination offsets it leaves 4 to 9, which show source columns 7 down to 2.
  const Range sourceColumns = op.mirror ? Range{mirroredFirst, static_cast<int64_t>(srcX) + width}
                                        : Inside(srcX, width, 0, picture.width);
  const Range cols = Intersect(Inside(x, width, clip_.x, clip_.x + clip_.w), sourceColumns);
  const Range rows = Intersect(Inside(y, height, clip_.y, clip_.y + clip_.h),
                               Inside(srcY, height, 0, picture.height));
  if (cols.Empty() || rows.Empty()) return;

  const int count = cols.Count();
  uint8_t *reversed = op.mirror ? Room(rowPixels_, static_cast<size_t>(count) * 4) : nullptr;
  for (int64_t j = rows.first; j < rows.end; ++j) {
    uint8_t *dst = back_.Row(static_cast<int>(y + j)) + (x + cols.first) * 4;
    const uint8_t *sourceRow = picture.Row(static_cast<int>(srcY + j));
    const uint8_t *src;
    if (op.mirror) {
      // The last visible offset shows the leftmost source column, so the run starts at srcX +
      // width - cols.end: 2 + 10 - 10 = 2 in the example above.
      ReverseRow(reversed, sourceRow + (srcX + width - cols.end) * 4, count);
      src = reversed;
    } else {
      src = sourceRow + (srcX + cols.first) * 4;
    }
    BlendSpan(dst, src, count, op.trans, nullptr);
  }
}

int Renderer::DrawStretched(int x1, int y1, int x2, int y2, int graph, bool trans) {
  const Graph *picture = Picture(graph);
  if (!picture) return -1;
  if (blendAlpha_ == 0 || x1 == x2 || y1 == y2) return 0;
  const Image &image = picture->image;
  const int64_t left = std::min(x1, x2), top = std::min(y1, y2);
  // Taken in 64 bits, because two int corners can lie farther apart than an int can hold.
  const int64_t width = std::abs(static_cast<int64_t>(x2) - x1);
  const int64_t height = std::abs(static_cast<int64_t>(y2) - y1);
  // At its own size and unmirrored, the picture needs no sampling and goes as a plain rectangle.
  if (width == image.width && height == image.height && x1 < x2 && y1 < y2)
    return DrawRect(x1, y1, 0, 0, image.width, image.height, graph, trans, false);
  DrawOp op = NewOp(DrawOp::Kind::kStretch, trans, blendAlpha_);
  op.bilinear = bilinear_;
  op.x = x1;
  op.y = y1;
  // The corners are stored unsorted, because MakeStretch reads the mirroring from their order.
  op.a = x2;
  op.b = y2;
  op.graph = graph;
  op.graphVersion = picture->version;
  op.area = ClipToScreen(left, top, left + width, top + height, back_.width, back_.height);
  return Submit(op);
}

void Renderer::MakeStretch(const DrawOp &op, const Image &picture) {
  StretchArea area;
  // With corners 10 and 4 the draw is mirrored, left is 4 and width 6, so it covers columns 4 to
  // 9.
  area.mirrorX = op.a < op.x;
  area.mirrorY = op.b < op.y;
  area.left = std::min(op.x, op.a);
  area.top = std::min(op.y, op.b);
  area.width = std::abs(static_cast<int64_t>(op.a) - op.x);
  area.height = std::abs(static_cast<int64_t>(op.b) - op.y);
  const Range cols = Inside(area.left, area.width, clip_.x, clip_.x + clip_.w);
  const Range rows = Inside(area.top, area.height, clip_.y, clip_.y + clip_.h);
  if (cols.Empty() || rows.Empty()) return;
  // Samples are computed from offsets within the whole destination, so a draw replayed in a small
  // clip gives the same pixels there as a full one.
  area.firstColumn = static_cast<int>(cols.first);
  area.columns = cols.Count();
  area.firstRow = static_cast<int>(rows.first);
  area.rows = rows.Count();
  // Without scaling every sample falls on a pixel centre, where both filters agree.
  const bool scaled = area.width != picture.width || area.height != picture.height;
  if (op.bilinear && scaled) {
    StretchBilinear(picture, area, op.trans);
  } else {
    StretchNearest(picture, area, op.trans);
  }
}

int Renderer::DrawThroughRule(int x, int y, int graph, bool trans, int ruleGraph, int border,
                              int range) {
  const Graph *picture = Picture(graph);
  const Graph *rule = graphs_.Get(ruleGraph);
  if (!picture || !rule || !rule->rule || !rule->image.WellFormed() ||
      rule->image.bytesPerPixel != 1)
    return -1;
  if (blendAlpha_ == 0) return 0;
  DrawOp op = NewOp(DrawOp::Kind::kRule, trans, blendAlpha_);
  op.x = x;
  op.y = y;
  op.a = std::clamp(border, 0, 255);
  // At least 1, because MakeRule divides by it.
  op.b = std::clamp(range, 1, 255);
  op.graph = graph;
  op.graphVersion = picture->version;
  op.rule = ruleGraph;
  op.ruleVersion = rule->version;
  op.area = ClipToScreen(x, y, int64_t{x} + picture->image.width,
                         int64_t{y} + picture->image.height, back_.width, back_.height);
  return Submit(op);
}

void Renderer::MakeRule(const DrawOp &op, const Image &picture, const Image &ruleImage) {
  const int x = op.x, y = op.y, border = op.a, range = op.b;
  // The threshold runs from -range (everything covered) at border 0 to 255 (nothing) at
  // border 255; a rule value that far or farther above it is fully covered.
  const int threshold = border * (255 + range) / 255 - range;
  uint8_t coverageOf[256];
  for (int v = 0; v < 256; ++v)
    coverageOf[v] = static_cast<uint8_t>(std::clamp((v - threshold) * 255 / range, 0, 255));

  const Range cols = Inside(x, picture.width, clip_.x, clip_.x + clip_.w);
  const Range rows = Inside(y, picture.height, clip_.y, clip_.y + clip_.h);
  if (cols.Empty() || rows.Empty()) return;

  // A rule of another size is stretched over the graph, nearest rule pixel.
  const int64_t gw = picture.width, gh = picture.height;
  const int count = cols.Count();
  int *ruleColumn = Room(columnSource_, static_cast<size_t>(count));
  // Takes the rule column under the centre of the graph column. With a rule 4 wide over a graph 10
  // wide, offset 7 gives 15 * 4 / 20 = 3, and the last offset, 9, also gives 3, so the index stays
  // inside the rule.
  for (int k = 0; k < count; ++k)
    ruleColumn[k] = static_cast<int>((2 * (cols.first + k) + 1) * ruleImage.width / (2 * gw));
  uint8_t *coverage = Room(rowCoverage_, static_cast<size_t>(count));
  for (int64_t j = rows.first; j < rows.end; ++j) {
    const uint8_t *ruleRow =
        ruleImage.Row(static_cast<int>((2 * j + 1) * ruleImage.height / (2 * gh)));
    for (int k = 0; k < count; ++k) coverage[k] = coverageOf[ruleRow[ruleColumn[k]]];
    BlendSpan(back_.Row(static_cast<int>(y + j)) + (x + cols.first) * 4,
              picture.Row(static_cast<int>(j)) + cols.first * 4, count, op.trans, coverage);
  }
}

// A rectangle whose end does not exceed its start draws nothing; MakeBox counts on that for thin
// boxes.
void Renderer::FillRect(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint32_t argb) {
  const Range cols = Inside(x1, x2 - x1, clip_.x, clip_.x + clip_.w);
  const Range rows = Inside(y1, y2 - y1, clip_.y, clip_.y + clip_.h);
  if (cols.Empty() || rows.Empty()) return;
  const int count = cols.Count();
  uint8_t *colour = Room(rowPixels_, static_cast<size_t>(count) * 4);
  // BlendSpan may copy these pixels as they are, and the back buffer has to stay opaque.
  const uint32_t opaque = argb | 0xFF000000u;
  for (int k = 0; k < count; ++k) std::memcpy(colour + 4 * k, &opaque, 4);
  for (int64_t j = rows.first; j < rows.end; ++j)
    BlendSpan(back_.Row(static_cast<int>(y1 + j)) + (x1 + cols.first) * 4, colour, count, false,
              nullptr);
}

int Renderer::DrawBox(int x1, int y1, int x2, int y2, uint32_t argb, bool fill) {
  // Unlike DrawStretched, reversed corners draw nothing here.
  if (blendAlpha_ == 0 || x2 <= x1 || y2 <= y1) return 0;
  DrawOp op = NewOp(DrawOp::Kind::kBox, false, blendAlpha_);
  op.fill = fill;
  op.x = x1;
  op.y = y1;
  op.a = x2;
  op.b = y2;
  op.argb = argb;
  op.area = ClipToScreen(x1, y1, x2, y2, back_.width, back_.height);
  return Submit(op);
}

void Renderer::MakeBox(const DrawOp &op) {
  if (op.fill) {
    FillRect(op.x, op.y, op.a, op.b, op.argb);
    return;
  }
  // The four sides share no pixel, so a translucent outline is even all round.
  const int64_t top = op.y, bottom = static_cast<int64_t>(op.b) - 1;
  const int64_t left = op.x, right = static_cast<int64_t>(op.a) - 1;
  // A box from (0, 0) to (4, 3) gets 4 pixels on top, 4 at the bottom and 1 on each side, 10 in
  // all. In a box one pixel high the bottom is skipped and the sides come out empty.
  FillRect(left, top, right + 1, top + 1, op.argb);
  if (bottom > top) FillRect(left, bottom, right + 1, bottom + 1, op.argb);
  FillRect(left, top + 1, left + 1, bottom, op.argb);
  if (right > left) FillRect(right, top + 1, right + 1, bottom, op.argb);
}

void Renderer::Make(const DrawOp &op) {
  drawAlpha_ = op.alpha;
  switch (op.kind) {
    case DrawOp::Kind::kClear:
      // Fills the clip and not the screen, so a replayed clear touches only the rectangle being
      // rebuilt.
      FillRect(clip_.x, clip_.y, int64_t{clip_.x} + clip_.w, int64_t{clip_.y} + clip_.h,
               0xFF000000u);
      return;
    case DrawOp::Kind::kBox:
      MakeBox(op);
      return;
    default:
      break;
  }
  // A kept draw's graphs are as they were when it came: a change to one makes the frame's
  // kept draws first.
  const Graph *picture = Picture(op.graph);
  if (!picture) return;
  if (op.kind == DrawOp::Kind::kRect) {
    MakeRect(op, picture->image);
  } else if (op.kind == DrawOp::Kind::kStretch) {
    MakeStretch(op, picture->image);
  } else if (const Graph *rule = graphs_.Get(op.rule)) {
    MakeRule(op, picture->image, rule->image);
  }
}

int Renderer::CopyScreen(int x1, int y1, int x2, int y2, int graph) {
  const Graph *found = graphs_.Get(graph);
  if (!found || found->rule || !found->image.WellFormed() || found->image.bytesPerPixel != 4 ||
      x2 <= x1 || y2 <= y1)
    return -1;
  // The frame so far must be in the back buffer before it is read.
  if (frame_ == FrameState::kKept) DrawKeptInFull();
  // Graph pixel (i, j) receives back-buffer pixel (x1 + i, y1 + j).
  Image &image = graphs_.Modify(graph)->image;
  // Offsets have to lie inside both images; graph pixels beyond the overlap keep their values.
  const Range cols =
      Intersect(Inside(x1, static_cast<int64_t>(x2) - x1, 0, back_.width), Range{0, image.width});
  const Range rows =
      Intersect(Inside(y1, static_cast<int64_t>(y2) - y1, 0, back_.height), Range{0, image.height});
  // A rectangle wholly off the screen is no error: it answers 0 and copies nothing.
  if (cols.Empty() || rows.Empty()) return 0;
  for (int64_t j = rows.first; j < rows.end; ++j)
    CopyRowOpaque(image.Row(static_cast<int>(j)) + cols.first * 4,
                  back_.Row(static_cast<int>(y1 + j)) + (x1 + cols.first) * 4, cols.Count());
  return 0;
}

}  // namespace hotaru
