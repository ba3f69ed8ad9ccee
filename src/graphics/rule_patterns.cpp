// Rule images the engine makes itself (MAKE_MASK and the effects 14-24): 8-bit pictures
// whose values give the order in which the old frame dissolves.

#include <algorithm>
#include <cstring>

#include "base/engine.h"
#include "base/random.h"
#include "graphics/graphics_state.h"
#include "graphics/transition.h"

namespace hotaru {
namespace {

constexpr int kDiagonalBlock = 40;

uint8_t RandomByte(Engine &e) {
  return static_cast<uint8_t>(NextRandom(e) % 256);
}

// value(i) = i x 255 / size for every second line i, written both from the near and from the
// far edge, so the pattern closes in from both edges to the middle.
void EdgesInward(Image &image, bool columns) {
  const int size = columns ? image.width : image.height;
  for (int i = 0; i < size; i += 2) {
    const uint8_t value = static_cast<uint8_t>(i * 255 / size);
    for (int line : {i, size - 1 - i}) {
      if (columns) {
        for (int y = 0; y < image.height; ++y) image.Row(y)[line] = value;
      } else {
        std::memset(image.Row(line), value, static_cast<size_t>(image.width));
      }
    }
  }
}

// A block reaching past the image is cut at its edges; one wholly outside draws nothing.
void FillBlock(Image &image, int x, int y, int w, int h, uint8_t value) {
  const int right = std::min(x + w, image.width), bottom = std::min(y + h, image.height);
  if (x >= right) return;
  for (int row = y; row < bottom; ++row)
    std::memset(image.Row(row) + x, value, static_cast<size_t>(right - x));
}

void RandomPixels(Engine &e, Image &image) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) image.Row(y)[x] = RandomByte(e);
}

void RandomBlocks(Engine &e, Image &image, int side) {
  for (int y = 0; y < image.height; y += side)
    for (int x = 0; x < image.width; x += side) FillBlock(image, x, y, side, side, RandomByte(e));
}

void RandomRows(Engine &e, Image &image) {
  for (int y = 0; y < image.height; ++y) FillBlock(image, 0, y, image.width, 1, RandomByte(e));
}

// Pattern 6 spends a number on every second row from the bottom before the rows of
// pattern 7 overwrite them: the same look, another place in the random sequence.
void RandomRowsAfterDraws(Engine &e, Image &image) {
  for (int y = image.height - 1; y >= 0; y -= 2)
    FillBlock(image, 0, y, image.width, 1, RandomByte(e));
  RandomRows(e, image);
}

// Blocks along the diagonals from the top-left corner: diagonal i (blocks with column +
// row = i) gets i x 255 / n.
void Diagonals(Image &image) {
  const int n = (image.width + image.height) / kDiagonalBlock;
  const int rows = image.height / kDiagonalBlock;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < rows && i - j >= 0; ++j)
      FillBlock(image, (i - j) * kDiagonalBlock, j * kDiagonalBlock, kDiagonalBlock, kDiagonalBlock,
                static_cast<uint8_t>(i * 255 / n));
}

// Strips of width / 255 pixels (at least one), each the value of its left edge.
void Gradient(Image &image) {
  const int step = std::max(1, image.width / 255);
  for (int x = 0; x < image.width; x += step)
    FillBlock(image, x, 0, step, image.height, static_cast<uint8_t>(x * 255 / image.width));
}

}  // namespace

void BuildRulePattern(Engine &e, int pattern) {
  SoftImages &images = e.platform.softImages;
  TransitionState &t = e.graphics.transition;
  images.Delete(t.ruleSoftImage);
  t.ruleSoftImage =
      images.Make(e.settings.GameWidth, e.settings.GameHeight, SoftImageKind::kPaletted8);
  Image *image = images.Get(t.ruleSoftImage);
  if (!image) return;
  for (uint32_t i = 0; i < 256; ++i) image->palette[i] = 0xFF000000u | i * 0x010101u;
  switch (pattern) {
    case 0:
      EdgesInward(*image, false);
      break;
    case 1:
      EdgesInward(*image, true);
      break;
    case 2:
      RandomPixels(e, *image);
      break;
    case 3:
      RandomBlocks(e, *image, 4);
      break;
    case 4:
      RandomBlocks(e, *image, 16);
      break;
    case 5:
      RandomBlocks(e, *image, 64);
      break;
    case 6:
      RandomRowsAfterDraws(e, *image);
      break;
    case 7:
      RandomRows(e, *image);
      break;
    case 8:
      Diagonals(*image);
      break;
    case 9:
      Gradient(*image);
      break;
    default:
      break;
  }
}

void ReplaceRuleGraph(Engine &e) {
  TransitionState &t = e.graphics.transition;
  e.platform.graphs.Delete(t.ruleGraph);
  const Image *image = e.platform.softImages.Get(t.ruleSoftImage);
  t.ruleGraph = image ? e.platform.graphs.RuleFromSoftImage(*image) : -1;
}

}  // namespace hotaru
