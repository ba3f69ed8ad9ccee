// The software renderer: the blend rule, every draw with its clipping, rule drawing, boxes,
// screen copies and the handle rules. Expected pixels are worked out by hand; pictures are
// written as letters so that a draw's placement reads as a picture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/blend.h"
#include "platform/graphs.h"
#include "platform/renderer.h"
#include "platform/soft_images.h"
#include "support/plain_bytes.h"

namespace hotaru {
namespace {

// The colour of a cleared back buffer, which Read shows as '.'.
constexpr uint32_t kBlack = 0xFF000000u;

// Letter c is the opaque colour whose blue byte is c, so that it reads back unambiguously.
uint32_t Letter(char c) {
  // The cast to uint8_t keeps a negative char from sign-extending into the other colour bytes.
  return kBlack | static_cast<uint8_t>(c);
}

// One screen with its own graph store. A handle made by Picture, Letters or Rule belongs to this
// scene's graphs, so tests that compare two scenes build the picture in both.
struct Scene {
  // Must stay declared before the renderer, which is constructed with a reference to it: members
  // are built in declaration order and destroyed in reverse.
  Graphs graphs;
  Renderer renderer{graphs};

  Scene(int width, int height) { renderer.SetScreenSize(width, height); }

  // The colours run row by row and there must be at least width * height of them. In a picture 3
  // wide, index 4 lands at x = 4 % 3 = 1, y = 4 / 3 = 1.
  int Picture(int width, int height, const std::vector<uint32_t> &argb) {
    Image image = Image::Make32(width, height, true);
    for (int i = 0; i < width * height; ++i) image.SetPixel(i % width, i / width, argb[i]);
    return graphs.FromSoftImage(image);
  }

  // The width comes from the first row, so there must be at least one row and all rows need the
  // same length.
  int Letters(const std::vector<std::string> &rows) {
    std::vector<uint32_t> argb;
    for (const std::string &row : rows)
      for (char c : row) argb.push_back(Letter(c));
    return Picture(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), argb);
  }

  // Builds an 8-bit image whose pixels are the rule values. Palette entry v is the grey of level
  // v, so index and brightness agree: entry 128 is 0xFF808080. The values replace the pixel array
  // as a whole, so exactly width * height of them are needed.
  int Rule(int width, int height, const std::vector<uint8_t> &values) {
    Image image = Image::Make8(width, height);
    for (int v = 0; v < 256; ++v) image.palette[v] = kBlack | v * 0x010101u;
    image.pixels.assign(values.begin(), values.end());
    return graphs.RuleFromSoftImage(image);
  }

  uint32_t At(int x, int y) const { return renderer.BackBuffer().Pixel(x, y); }
  // Writes straight into the back buffer without blending, so a test can set up the destination
  // pixels a draw will land on.
  void Set(int x, int y, uint32_t argb) { renderer.BackBufferForWriting().SetPixel(x, y, argb); }

  // The back buffer as letters: '.' black, '?' any colour that is no letter.
  std::vector<std::string> Read() const {
    const Image &back = renderer.BackBuffer();
    std::vector<std::string> rows;
    for (int y = 0; y < back.height; ++y) {
      std::string row;
      for (int x = 0; x < back.width; ++x) {
        const uint32_t p = back.Pixel(x, y);
        // Black has to be tested first: it also passes the letter test, with a blue byte of 0, and
        // would end up as a NUL character in the row.
        row += p == kBlack ? '.' : (p & 0xFFFFFF00u) == kBlack ? char(p & 0xFF) : '?';
      }
      rows.push_back(row);
    }
    return rows;
  }

  // Looks at the alpha byte alone, the fourth of each four-byte pixel, so it starts at index 3 and
  // steps by 4.
  bool Opaque() const {
    const Image &back = renderer.BackBuffer();
    for (size_t i = 3; i < back.pixels.size(); i += 4)
      if (back.pixels[i] != 255) return false;
    return true;
  }
};

using Rows = std::vector<std::string>;

TEST(Blend, Div255RoundsEveryProductToNearest) {
  for (uint32_t a = 0; a < 256; ++a)
    for (uint32_t b = 0; b < 256; ++b) {
      const uint32_t x = a * b;
      // (2x + 255) / 510 is x / 255 plus one half, rounded down, in whole numbers. For x = 127 it
      // is 509 / 510 = 0, for x = 128 it is 511 / 510 = 1. The loops cover each product of two
      // bytes.
      ASSERT_EQ(Div255(x), (2 * x + 255) / 510) << a << " * " << b;
    }
}

TEST(Blend, UnpremultiplyIsWithinOneLevelAndInRange) {
  for (uint32_t a = 1; a < 256; ++a)
    for (uint32_t p = 0; p <= a; ++p) {
      const uint32_t c = Unpremultiply(p, a);
      // This is 255 * p / a rounded to nearest. For p = 50 and a = 64 it is 25564 / 128 = 199.
      const uint32_t exact = (510 * p + a) / (2 * a);
      ASSERT_LE(c, exact + 1) << p << " / " << a;
      // Written as c + 1 >= exact because these are unsigned: exact - 1 would wrap around when
      // exact is 0.
      ASSERT_GE(c + 1, exact) << p << " / " << a;
      ASSERT_LE(c, 255u);
      ASSERT_LE(p * kUnpremultiplyScale[a] + 128, 65535u) << "the row kernel works in 16 bits";
    }
  for (uint32_t c = 0; c < 256; ++c) EXPECT_EQ(Unpremultiply(c, 255), c);
  // Alpha 0 has no straight colour; the answer is 0 instead of a division by zero.
  EXPECT_EQ(Unpremultiply(0, 0), 0u);
}

TEST(Blend, UnpremultiplyRowKeepsAlpha) {
  // Four pixels with alpha as the last byte. In the first, 50 * 255 / 64 = 199.2 gives 199 and 17
  // * 255 / 64 = 67.7 gives 68. The second has a colour equal to its alpha (191), which becomes
  // 255. The transparent and the opaque pixel stay as they are.
  std::vector<uint8_t> pixels = {50, 0, 17, 64, 150, 191, 0, 191, 0, 0, 0, 0, 9, 8, 7, 255};
  UnpremultiplyRow(pixels.data(), 4);
  EXPECT_EQ(pixels,
            (std::vector<uint8_t>{199, 0, 68, 64, 200, 255, 0, 191, 0, 0, 0, 0, 9, 8, 7, 255}));
}

TEST(Blend, OnePixelOverAnother) {
  struct Case {
    const char *name;
    uint32_t source, destination;
    int blendAlpha;
    bool trans;
    uint32_t expected;
  };
  // Without trans the source's own alpha counts as 255; with it, that alpha is multiplied by the
  // blend alpha. For "source times blend alpha", Div255(128 * 128) = 64, and red is (200 * 64 + 32
  // * 191) / 255 = 74.2, so 0x4A. With blend alpha alone, red is (200 * 128 + 32 * 127) / 255 =
  // 116.3, so 0x74.
  const std::vector<Case> cases = {
      {"source alpha", 0x80C86432u, kBlack, 255, true, 0xFF643219u},
      {"alpha ignored without trans", 0x80C86432u, kBlack, 255, false, 0xFFC86432u},
      {"blend alpha without trans", 0x80C86432u, 0xFF204060u, 128, false, 0xFF745249u},
      {"source times blend alpha", 0x80C86432u, 0xFF204060u, 128, true, 0xFF4A4954u},
      {"transparent source", 0x00C86432u, 0xFF204060u, 255, true, 0xFF204060u},
      {"opaque source", 0xFFC86432u, 0xFF204060u, 255, true, 0xFFC86432u},
      {"blend alpha 0", 0xFFC86432u, 0xFF204060u, 0, false, 0xFF204060u},
      {"alpha 1 rounds up", 0x01FFFFFFu, kBlack, 255, true, 0xFF010101u},
      {"alpha 254", 0xFEFFFFFFu, kBlack, 255, true, 0xFFFEFEFEu},
      {"white over white stays white", 0x7FFFFFFFu, 0xFFFFFFFFu, 255, true, 0xFFFFFFFFu},
  };
  for (const Case &c : cases) {
    Scene scene(1, 1);
    scene.Set(0, 0, c.destination);
    scene.renderer.SetBlendAlpha(c.blendAlpha);
    EXPECT_EQ(scene.renderer.Draw(0, 0, scene.Picture(1, 1, {c.source}), c.trans), 0);
    EXPECT_EQ(scene.At(0, 0), c.expected) << c.name;
  }
}

// Rows long enough for whole transparent, opaque and mixed runs and a ragged tail, drawn
// at an offset so that the runs do not start at the row's start.
TEST(Blend, LongRowsFollowThePerPixelRule) {
  // Gives 64 transparent pixels, 64 opaque ones and 75 of mixed alpha.
  const int width = 203;
  std::vector<uint32_t> source(width);
  for (int i = 0; i < width; ++i) {
    const uint32_t alpha = i < 64 ? 0 : i < 128 ? 255 : static_cast<uint32_t>(i * 37) % 256;
    source[i] = alpha << 24 | static_cast<uint32_t>(i * 0x010305) % 0x1000000;
  }
  // At 200 the opaque run is no longer a plain copy: its alpha becomes Div255(255 * 200) = 200 and
  // the destination shows through.
  for (int blendAlpha : {255, 200}) {
    Scene scene(width + 5, 1);
    for (int x = 0; x < width + 5; ++x) scene.Set(x, 0, kBlack | (x * 0x0A0B0C) % 0x1000000);
    // A copy, not a reference, because the expected values need the destination as it was before
    // the draw.
    const Image before = scene.renderer.BackBuffer();
    scene.renderer.SetBlendAlpha(blendAlpha);
    scene.renderer.Draw(3, 0, scene.Picture(width, 1, source), true);
    for (int i = 0; i < width; ++i) {
      // The rounding order is part of the rule: the two alphas are combined and rounded first,
      // then source and destination are summed and divided once per channel. Rounding the two
      // products separately could differ by a level.
      const uint32_t a = Div255((source[i] >> 24) * blendAlpha);
      uint32_t expected = kBlack;
      for (int shift : {0, 8, 16}) {
        const uint32_t s = (source[i] >> shift) & 0xFF,
                       d = (before.Pixel(i + 3, 0) >> shift) & 0xFF;
        expected |= Div255(s * a + d * (255 - a)) << shift;
      }
      ASSERT_EQ(scene.At(i + 3, 0), expected) << "pixel " << i << " blend " << blendAlpha;
    }
  }
}

TEST(Draw, PlacesAndClipsThePicture) {
  struct Case {
    const char *name;
    int x, y;
    Rows expected;
  };
  // The 3 x 3 picture meets a 5 x 4 screen. At (3, 2) two columns and two rows remain, "ab" and
  // "de". A draw entirely off the screen shows nothing but still returns 0.
  const std::vector<Case> cases = {
      {"inside", 1, 1, {".....", ".abc.", ".def.", ".ghi."}},
      {"top-left off screen", -1, -1, {"ef...", "hi...", ".....", "....."}},
      {"bottom-right off screen", 3, 2, {".....", ".....", "...ab", "...de"}},
      {"left of the screen", -3, 0, {".....", ".....", ".....", "....."}},
      {"right of the screen", 5, 0, {".....", ".....", ".....", "....."}},
      {"below the screen", 0, 4, {".....", ".....", ".....", "....."}},
  };
  for (const Case &c : cases) {
    Scene scene(5, 4);
    EXPECT_EQ(scene.renderer.Draw(c.x, c.y, scene.Letters({"abc", "def", "ghi"}), false), 0);
    EXPECT_EQ(scene.Read(), c.expected) << c.name;
  }
}

TEST(DrawRect, DrawsAClippedAndOptionallyMirroredPart) {
  struct Case {
    const char *name;
    int x, y, srcX, srcY, w, h;
    bool mirror;
    Rows expected;
  };
  // Source pixels outside the picture leave their place empty instead of moving the rest. With
  // srcX = -1 the first column is blank and "ab" starts at x = 1. Mirrored from srcX = 1, the
  // absent fourth column falls on x = 0, followed by c and b.
  const std::vector<Case> cases = {
      {"inner part", 0, 0, 1, 1, 2, 2, false, {"ef...", "hi...", "....."}},
      {"part past the picture", 1, 0, 2, 1, 3, 3, false, {".f...", ".i...", "....."}},
      {"part before the picture", 0, 0, -1, 0, 3, 1, false, {".ab..", ".....", "....."}},
      {"mirrored", 0, 0, 0, 0, 3, 2, true, {"cba..", "fed..", "....."}},
      {"mirrored part past the picture", 0, 0, 1, 0, 3, 1, true, {".cb..", ".....", "....."}},
      {"mirrored, clipped by the screen", -1, 0, 0, 0, 3, 1, true, {"ba...", ".....", "....."}},
      {"mirrored at the right edge", 3, 2, 0, 2, 3, 1, true, {".....", ".....", "...ih"}},
      {"empty", 0, 0, 0, 0, 0, 2, false, {".....", ".....", "....."}},
  };
  for (const Case &c : cases) {
    Scene scene(5, 3);
    const int graph = scene.Letters({"abc", "def", "ghi"});
    EXPECT_EQ(scene.renderer.DrawRect(c.x, c.y, c.srcX, c.srcY, c.w, c.h, graph, false, c.mirror),
              0);
    EXPECT_EQ(scene.Read(), c.expected) << c.name;
  }
}

TEST(DrawStretched, NearestTakesThePixelUnderEachCentre) {
  struct Case {
    const char *name;
    Rows picture;
    int x1, y1, x2, y2;
    Rows expected;
  };
  // Destination pixel i takes source pixel floor((i + 0.5) * source size / destination size). For
  // 3 to 5 the positions are 0.3, 0.9, 1.5, 2.1 and 2.7, hence "aabcc". The second corner is
  // exclusive, and swapped corners mirror or flip: from 9 to 3, "abc" becomes "ccbbaa" on columns
  // 3 to 8, of which a screen 6 wide shows "ccb".
  const std::vector<Case> cases = {
      {"doubled", {"ab"}, 0, 0, 4, 1, {"aabb..", "......"}},
      {"3 to 5", {"abc"}, 0, 0, 5, 2, {"aabcc.", "aabcc."}},
      {"3 to 1", {"abc", "def", "ghi"}, 1, 1, 2, 2, {"......", ".e...."}},
      {"mirrored", {"ab"}, 4, 0, 0, 1, {"bbaa..", "......"}},
      {"flipped", {"a", "b"}, 0, 2, 1, 0, {"b.....", "a....."}},
      {"clipped left", {"ab"}, -2, 0, 2, 1, {"bb....", "......"}},
      {"clipped right, mirrored", {"abc"}, 9, 0, 3, 1, {"...ccb", "......"}},
      {"same size", {"ab", "cd"}, 1, 0, 3, 2, {".ab...", ".cd..."}},
      {"empty", {"ab"}, 2, 0, 2, 1, {"......", "......"}},
  };
  for (const Case &c : cases) {
    Scene scene(6, 2);
    EXPECT_EQ(scene.renderer.DrawStretched(c.x1, c.y1, c.x2, c.y2, scene.Letters(c.picture), false),
              0);
    EXPECT_EQ(scene.Read(), c.expected) << c.name;
  }
}

TEST(DrawStretched, BilinearInterpolatesBetweenPixelCentres) {
  // Two pixels, 0 and 201, stretched to four: the samples lie at -0.25 (clamped), 0.25,
  // 0.75 and 1.25 (clamped) source pixels, so 201 * 64 / 256 = 50.25 and
  // 201 * 192 / 256 = 150.75, rounded.
  const std::vector<uint32_t> expected = {kBlack, 0xFF323232u, 0xFF979797u, 0xFFC9C9C9u};
  struct Case {
    const char *name;
    int width, height, x1, y1, x2, y2;
    bool reversed;
  };
  // The same two colours run once across and once down, so both axes must use the same weights;
  // the swapped corners must give the same four values in reverse.
  const std::vector<Case> cases = {
      {"across", 2, 1, 0, 0, 4, 1, false},
      {"down", 1, 2, 0, 0, 1, 4, false},
      {"across, mirrored", 2, 1, 4, 0, 0, 1, true},
      {"down, flipped", 1, 2, 0, 4, 1, 0, true},
  };
  for (const Case &c : cases) {
    Scene scene(4, 4);
    scene.renderer.SetBilinear(true);
    const int graph = scene.Picture(c.width, c.height, {kBlack, 0xFFC9C9C9u});
    EXPECT_EQ(scene.renderer.DrawStretched(c.x1, c.y1, c.x2, c.y2, graph, false), 0);
    for (int i = 0; i < 4; ++i) {
      // The four samples lie along x for the 2 x 1 picture and along y for the 1 x 2 one.
      const int x = c.width == 2 ? i : 0, y = c.width == 2 ? 0 : i;
      EXPECT_EQ(scene.At(x, y), expected[c.reversed ? 3 - i : i]) << c.name << " pixel " << i;
    }
  }
}

TEST(DrawStretched, BilinearMixesFourNeighbours) {
  // 2 x 2 to 4 x 4: destination (1, 2) samples source (0.25, 0.75).
  Scene scene(4, 4);
  scene.renderer.SetBilinear(true);
  // Black and blue are the upper row, green and red the lower one.
  const int graph = scene.Picture(2, 2, {0xFF000000u, 0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u});
  scene.renderer.DrawStretched(0, 0, 4, 4, graph, false);
  // Across, rounded to 8 bits: upper row blue 255 * 64 / 256 = 63.75 -> 64; lower row green
  // 255 * 192 / 256 = 191.25 -> 191 and red 63.75 -> 64. Down at 0.75: blue 64 * 64 / 256
  // = 16, green 191 * 192 / 256 = 143.25 -> 143, red 64 * 192 / 256 = 48.
  EXPECT_EQ(scene.At(1, 2), 0xFF308F10u);
}

TEST(DrawStretched, BilinearWeighsColoursByAlpha) {
  Scene scene(4, 1);
  // Grey 100 as the destination, so that the blend over it can be told from the interpolation.
  for (int x = 0; x < 4; ++x) scene.Set(x, 0, 0xFF646464u);
  scene.renderer.SetBilinear(true);
  // A transparent white beside an opaque red: the white must not show in the blend.
  scene.renderer.DrawStretched(0, 0, 4, 1, scene.Picture(2, 1, {0x00FFFFFFu, 0xFFC80000u}), true);
  // Pixel 1: red 50 and alpha 64 premultiplied, red 199 straight, blended at 64.
  // Pixel 2: red 150 and alpha 191 premultiplied, red 200 straight, blended at 191.
  EXPECT_EQ(scene.At(0, 0), 0xFF646464u);
  // Red is (199 * 64 + 100 * 191) / 255 = 124.8, so 0x7D. Green and blue get nothing from the
  // source: 100 * 191 / 255 = 74.9, so 0x4B. White leaking in from the transparent pixel would
  // raise both.
  EXPECT_EQ(scene.At(1, 0), 0xFF7D4B4Bu);
  // Red is (200 * 191 + 100 * 64) / 255 = 174.9, so 0xAF; green and blue are 100 * 64 / 255 =
  // 25.1, so 0x19.
  EXPECT_EQ(scene.At(2, 0), 0xFFAF1919u);
  EXPECT_EQ(scene.At(3, 0), 0xFFC80000u);
}

// A picture with varied alpha so that an exact match means every pixel took the same path.
std::vector<uint32_t> Varied(int width, int height) {
  // The pattern depends on the index alone, so two scenes that ask for the same size get identical
  // pictures.
  std::vector<uint32_t> argb(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < argb.size(); ++i)
    argb[i] = static_cast<uint32_t>(i * 2654435761u) ^ static_cast<uint32_t>(i << 20);
  return argb;
}

TEST(DrawStretched, SameSizeIsDraw) {
  for (bool bilinear : {false, true})
    for (bool trans : {false, true}) {
      Scene drawn(12, 9), stretched(12, 9);
      const int a = drawn.Picture(7, 5, Varied(7, 5));
      const int b = stretched.Picture(7, 5, Varied(7, 5));
      drawn.renderer.SetBlendAlpha(180);
      stretched.renderer.SetBlendAlpha(180);
      stretched.renderer.SetBilinear(bilinear);
      drawn.renderer.Draw(-2, 3, a, trans);
      // From (-2, 3) to (5, 8) is 7 x 5, the picture's own size, so even the bilinear path must
      // return the source pixels unchanged, clipped at the left edge as Draw clips them.
      stretched.renderer.DrawStretched(-2, 3, 5, 8, b, trans);
      EXPECT_EQ(drawn.renderer.BackBuffer().pixels, stretched.renderer.BackBuffer().pixels)
          << "bilinear " << bilinear << " trans " << trans;
      drawn.renderer.DrawRect(4, 1, 0, 0, 7, 5, a, trans, true);
      // Corners 11 and 4 mirror the picture onto columns 4 to 10, the place where DrawRect puts
      // it. Both scenes still hold the first draw, so the blend runs over equal, non-black pixels.
      stretched.renderer.DrawStretched(11, 1, 4, 6, b, trans);
      EXPECT_EQ(drawn.renderer.BackBuffer().pixels, stretched.renderer.BackBuffer().pixels)
          << "mirrored, bilinear " << bilinear << " trans " << trans;
    }
}

// Clipping must not move the picture: what stays visible of a stretched draw that runs off
// the screen is the same as that part of the whole draw on a larger screen.
TEST(DrawStretched, ClippingKeepsEverySample) {
  struct Case {
    int x1, y1, x2, y2;
  };
  // The third rectangle is mirrored, the fourth flipped, and the last covers the whole small
  // screen and runs past it on each side.
  const std::vector<Case> cases = {
      {-7, -3, 13, 11}, {5, 4, 31, 23}, {17, -5, -9, 12}, {3, 19, 14, -2}, {-30, -30, 40, 40}};
  for (bool bilinear : {false, true})
    for (const Case &c : cases) {
      // The widest rectangle, -30 to 40, becomes 10 to 80 after the shift. The large screen is 96
      // x 92, so nothing is clipped there and it can serve as the reference.
      const int margin = 40;
      Scene small(16, 12), large(16 + 2 * margin, 12 + 2 * margin);
      small.renderer.SetBilinear(bilinear);
      large.renderer.SetBilinear(bilinear);
      small.renderer.DrawStretched(c.x1, c.y1, c.x2, c.y2, small.Picture(5, 4, Varied(5, 4)), true);
      large.renderer.DrawStretched(c.x1 + margin, c.y1 + margin, c.x2 + margin, c.y2 + margin,
                                   large.Picture(5, 4, Varied(5, 4)), true);
      for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
          ASSERT_EQ(small.At(x, y), large.At(x + margin, y + margin))
              << "bilinear " << bilinear << " rect " << c.x1 << "," << c.y1 << "-" << c.x2 << ","
              << c.y2 << " at " << x << "," << y;
    }
}

TEST(DrawStretched, BilinearOfAFlatPictureIsFlat) {
  Scene scene(23, 17);
  scene.renderer.SetBilinear(true);
  const int graph = scene.Picture(3, 2, std::vector<uint32_t>(6, 0xFF5A7B9Cu));
  // Mirrored from 22 to 0, the picture covers columns 0 to 21; column 22 is the excluded edge and
  // must stay black. The stretch sizes are no multiples of 3 and 2, so the weights vary, yet
  // mixing equal colours must not drift by a level.
  scene.renderer.DrawStretched(22, 0, 0, 17, graph, true);
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 22; ++x) ASSERT_EQ(scene.At(x, y), 0xFF5A7B9Cu) << x << "," << y;
  EXPECT_EQ(scene.At(22, 0), kBlack);
}

TEST(DrawThroughRule, CoverageFollowsBorderAndRange) {
  // White over black shows the coverage itself.
  struct Case {
    int border, range;
    std::vector<uint8_t> expected;  // for rule values 0, 64, 128, 255
  };
  // Range 1 is a hard edge, range 64 a ramp: at border 128 the rule value 128 is fully shown with
  // the first but gets 127 with the second. Border 0 shows everything and 255 nothing, even for
  // rule value 255. Borders outside that span act like the nearer end, as -20 and 300 show.
  const std::vector<Case> cases = {
      {0, 1, {255, 255, 255, 255}},  {128, 1, {0, 0, 255, 255}},      {255, 1, {0, 0, 0, 0}},
      {0, 64, {255, 255, 255, 255}}, {128, 64, {0, 0, 127, 255}},     {255, 64, {0, 0, 0, 0}},
      {100, 64, {0, 11, 255, 255}},  {-20, 64, {255, 255, 255, 255}}, {300, 1, {0, 0, 0, 0}},
  };
  for (const Case &c : cases) {
    Scene scene(4, 1);
    const int rule = scene.Rule(4, 1, {0, 64, 128, 255});
    const int white = scene.Picture(4, 1, std::vector<uint32_t>(4, 0xFFFFFFFFu));
    EXPECT_EQ(scene.renderer.DrawThroughRule(0, 0, white, false, rule, c.border, c.range), 0);
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(scene.At(x, 0), kBlack | c.expected[x] * 0x010101u)
          << "border " << c.border << " range " << c.range << " value " << x;
  }
}

// Sweeps the border over a ramp of all 256 rule values and checks the order instead of exact
// levels: raising the border must never raise a pixel's coverage, and a higher rule value must
// never show less than a lower one.
TEST(DrawThroughRule, LowRuleValuesVanishFirst) {
  for (int range : {1, 64}) {
    std::vector<uint8_t> ramp(256);
    for (int v = 0; v < 256; ++v) ramp[v] = static_cast<uint8_t>(v);
    // Starts at full coverage, the highest level, so the first border has a bound to be compared
    // with.
    std::vector<uint32_t> previous(256, 255);
    for (int border = 0; border <= 255; ++border) {
      // A new scene per border gives each draw a black background; on a kept one the white of
      // earlier borders would remain and hide the drop in coverage.
      Scene scene(256, 1);
      const int white = scene.Picture(256, 1, std::vector<uint32_t>(256, 0xFFFFFFFFu));
      scene.renderer.DrawThroughRule(0, 0, white, false, scene.Rule(256, 1, ramp), border, range);
      for (int v = 0; v < 256; ++v) {
        const uint32_t shown = scene.At(v, 0) & 0xFF;
        if (border == 0) {
          ASSERT_EQ(shown, 255u) << v;
        }
        if (border == 255) {
          ASSERT_EQ(shown, 0u) << v;
        }
        ASSERT_LE(shown, previous[v]) << "border " << border << " value " << v;
        if (v > 0) {
          ASSERT_GE(shown, scene.At(v - 1, 0) & 0xFF) << "border " << border;
        }
        previous[v] = shown;
      }
    }
  }
}

TEST(DrawThroughRule, CombinesWithAlphaAndStretchesTheRule) {
  Scene scene(4, 4);
  // A 2 x 2 rule over a 4 x 4 picture: each rule value covers a 2 x 2 quadrant.
  const int rule = scene.Rule(2, 2, {0, 200, 200, 0});
  const int picture = scene.Picture(4, 4, std::vector<uint32_t>(16, 0x80FFFFFFu));
  scene.renderer.SetBlendAlpha(200);
  EXPECT_EQ(scene.renderer.DrawThroughRule(0, 0, picture, true, rule, 128, 64), 0);
  // Coverage of 200 at border 128 is 255 (full), of 0 none; alpha Div255(128 * 200) = 100.
  const uint32_t shown = 0xFF646464u;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(scene.At(x, y), (x < 2) == (y < 2) ? kBlack : shown) << x << "," << y;
  // A 3 x 3 rule over a 2 x 2 picture: each pixel takes the rule pixel under its centre,
  // here the corners.
  Scene corners(2, 2);
  // Centres 0.5 and 1.5 scaled by 3 / 2 are 0.75 and 2.25, so rule columns and rows 0 and 2 are
  // used. The zeros in the middle row and column must not show.
  corners.renderer.DrawThroughRule(0, 0, corners.Picture(2, 2, std::vector<uint32_t>(4, ~0u)),
                                   false, corners.Rule(3, 3, {200, 0, 200, 0, 0, 0, 200, 0, 200}),
                                   128, 64);
  EXPECT_EQ(test::PlainBytes(corners.renderer.BackBuffer().pixels), std::vector<uint8_t>(16, 255));
  Scene soft(1, 1);
  // Coverage 127 times alpha 128: Div255(128 * 127) = 64.
  soft.renderer.DrawThroughRule(0, 0, soft.Picture(1, 1, {0x80FFFFFFu}), true,
                                soft.Rule(1, 1, {128}), 128, 64);
  EXPECT_EQ(soft.At(0, 0), 0xFF404040u);
}

TEST(DrawThroughRule, ClipsLikeDraw) {
  Scene ruled(5, 4), drawn(5, 4);
  // A rule of 255 at border 128 and range 1 gives full coverage, so the result must equal a plain
  // Draw at the same place.
  const int rule = ruled.Rule(3, 3, std::vector<uint8_t>(9, 255));
  ruled.renderer.DrawThroughRule(-1, 2, ruled.Letters({"abc", "def", "ghi"}), false, rule, 128, 1);
  drawn.renderer.Draw(-1, 2, drawn.Letters({"abc", "def", "ghi"}), false);
  EXPECT_EQ(ruled.Read(), (Rows{".....", ".....", "bc...", "ef..."}));
  EXPECT_EQ(ruled.Read(), drawn.Read());
}

TEST(DrawBox, OutlineAndFill) {
  const uint32_t red = 0x00FF0000u;  // the alpha byte does not count
  struct Case {
    const char *name;
    int x1, y1, x2, y2;
    bool fill;
    Rows expected;
  };
  // The second corner is exclusive: 1, 0 to 4, 3 covers columns 1 to 3 and rows 0 to 2, with one
  // open pixel in the outline. Clipping must not move an edge inward: from -1, -1 to 2, 2 just the
  // right and bottom sides are visible. Reversed corners draw nothing here, whereas DrawStretched
  // mirrors.
  const std::vector<Case> cases = {
      {"outline", 1, 0, 4, 3, false, {".???.", ".?.?.", ".???.", "....."}},
      {"fill", 1, 0, 4, 3, true, {".???.", ".???.", ".???.", "....."}},
      {"outline one wide", 2, 0, 3, 4, false, {"..?..", "..?..", "..?..", "..?.."}},
      {"outline one high", 0, 1, 5, 2, false, {".....", "?????", ".....", "....."}},
      {"outline clipped", -1, -1, 2, 2, false, {".?...", "??...", ".....", "....."}},
      {"fill clipped", 3, 2, 9, 9, true, {".....", ".....", "...??", "...??"}},
      {"empty", 2, 2, 2, 4, true, {".....", ".....", ".....", "....."}},
      {"reversed", 4, 3, 1, 0, true, {".....", ".....", ".....", "....."}},
  };
  for (const Case &c : cases) {
    Scene scene(5, 4);
    EXPECT_EQ(scene.renderer.DrawBox(c.x1, c.y1, c.x2, c.y2, red, c.fill), 0);
    EXPECT_EQ(scene.Read(), c.expected) << c.name;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x)
        if (c.expected[y][x] == '?') {
          // Read shows just '?' for a non-letter colour, so the exact value is checked here: red
          // passed with alpha 0 is stored as opaque.
          EXPECT_EQ(scene.At(x, y), 0xFFFF0000u) << c.name;
        }
  }
}

TEST(DrawBox, TranslucentOutlineBlendsEachPixelOnce) {
  struct Case {
    const char *name;
    int x1, y1, x2, y2;
    Rows outline;
  };
  // In the thin shapes the opposite sides of the outline fall on the same pixels, and in the
  // square the sides meet at the corners; these are the places that could be blended twice.
  const std::vector<Case> cases = {
      {"square", 0, 0, 4, 4, {"????", "?..?", "?..?", "????"}},
      {"one high", 0, 1, 4, 2, {"....", "????", "....", "...."}},
      {"one wide", 1, 0, 2, 4, {".?..", ".?..", ".?..", ".?.."}},
      {"two by two", 2, 2, 4, 4, {"....", "....", "..??", "..??"}},
      {"one pixel", 3, 0, 4, 1, {"...?", "....", "....", "...."}},
  };
  for (const Case &c : cases) {
    Scene scene(4, 4);
    // White at 128 over black gives 128, or 0x80. A pixel blended a second time would be (255 *
    // 128 + 128 * 127) / 255 = 191.7, so 0xC0, and would stand out.
    scene.renderer.SetBlendAlpha(128);
    scene.renderer.DrawBox(c.x1, c.y1, c.x2, c.y2, 0xFFFFFFFFu, false);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        EXPECT_EQ(scene.At(x, y), c.outline[y][x] == '?' ? 0xFF808080u : kBlack)
            << c.name << " at " << x << "," << y;
  }
}

TEST(CopyScreen, CopiesTheOverlapIntoTheGraphsCorner) {
  struct Case {
    const char *name;
    int x1, y1, x2, y2;
    Rows expected;  // the 3 x 3 graph afterwards; it starts all 'z'
  };
  // The rectangle's corner maps to the graph's corner even when it is off the screen. From (-1,
  // -1), screen pixel (0, 0) lands at (1, 1) of the graph, giving "zab" in the middle row. What
  // has no screen pixel behind it keeps its 'z', and what exceeds the graph is cut off.
  const std::vector<Case> cases = {
      {"inner", 1, 1, 4, 3, {"fgh", "jkl", "zzz"}},
      {"off the top-left", -1, -1, 2, 1, {"zzz", "zab", "zzz"}},
      {"larger than the graph", 0, 0, 4, 3, {"abc", "efg", "ijk"}},
      {"off the screen", 4, 0, 9, 3, {"zzz", "zzz", "zzz"}},
  };
  for (const Case &c : cases) {
    Scene scene(4, 3);
    scene.renderer.Draw(0, 0, scene.Letters({"abcd", "efgh", "ijkl"}), false);
    const int graph = scene.Letters({"zzz", "zzz", "zzz"});
    EXPECT_EQ(scene.renderer.CopyScreen(c.x1, c.y1, c.x2, c.y2, graph), 0) << c.name;
    // The graph is drawn onto a second screen of its own size so that Read can show it. The image
    // goes into that scene's graphs first, since a handle is looked up in the store of its own
    // scene.
    Scene view(3, 3);
    view.renderer.Draw(0, 0, view.graphs.FromSoftImage(scene.graphs.Get(graph)->image), false);
    EXPECT_EQ(view.Read(), c.expected) << c.name;
  }
}

TEST(CopyScreen, TheCopyIsOpaque) {
  Scene scene(2, 1);
  // Two pixels lie under the copy and start transparent; the third lies outside it and must keep
  // its alpha of 0x12.
  const int graph = scene.Picture(3, 1, {0x00000000u, 0x00000000u, 0x12345678u});
  EXPECT_EQ(scene.renderer.CopyScreen(0, 0, 2, 1, graph), 0);
  const Image &image = scene.graphs.Get(graph)->image;
  EXPECT_EQ(image.Pixel(0, 0), kBlack);
  EXPECT_EQ(image.Pixel(1, 0), kBlack);
  EXPECT_EQ(image.Pixel(2, 0), 0x12345678u);
}

TEST(CopyScreen, RefusesEmptyRectanglesAndNonPictures) {
  Scene scene(4, 3);
  const int graph = scene.graphs.MakeEmpty(2, 2);
  const int rule = scene.Rule(2, 2, {1, 2, 3, 4});
  // No width here, and corners in reverse order on the next line. Both are refused with -1, unlike
  // a proper rectangle that merely misses the screen, which returns 0.
  EXPECT_EQ(scene.renderer.CopyScreen(1, 1, 1, 3, graph), -1);
  EXPECT_EQ(scene.renderer.CopyScreen(1, 2, 3, 1, graph), -1);
  EXPECT_EQ(scene.renderer.CopyScreen(0, 0, 2, 2, rule), -1);
  EXPECT_EQ(scene.renderer.CopyScreen(0, 0, 2, 2, -1), -1);
  // The refused copy must leave the rule's values untouched.
  EXPECT_EQ(test::PlainBytes(scene.graphs.Get(rule)->image.pixels),
            (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST(Renderer, ScreenSizeClearAndBlendAlpha) {
  Scene scene(3, 2);
  EXPECT_EQ(scene.Read(), (Rows{"...", "..."}));
  scene.renderer.Draw(0, 0, scene.Letters({"abc", "def"}), false);
  // A width of 0 is ignored: both the old size and the picture remain.
  scene.renderer.SetScreenSize(0, 5);
  EXPECT_EQ(scene.Read(), (Rows{"abc", "def"}));
  EXPECT_EQ(scene.renderer.Clear(), 0);
  EXPECT_EQ(scene.Read(), (Rows{"...", "..."}));
  scene.renderer.Draw(0, 0, scene.Letters({"ab"}), false);
  // A valid new size starts with a black screen; the "ab" drawn before is not carried over.
  scene.renderer.SetScreenSize(2, 1);
  EXPECT_EQ(scene.Read(), (Rows{".."}));
  // Values outside 0 to 255 are clamped to the nearer end. At 0 a draw still succeeds and returns
  // 0 but changes no pixel.
  scene.renderer.SetBlendAlpha(300);
  EXPECT_EQ(scene.renderer.BlendAlpha(), 255);
  scene.renderer.SetBlendAlpha(-4);
  EXPECT_EQ(scene.renderer.BlendAlpha(), 0);
  EXPECT_EQ(scene.renderer.Draw(0, 0, scene.Letters({"ab"}), false), 0);
  EXPECT_EQ(scene.Read(), (Rows{".."}));
}

TEST(Renderer, TheBackBufferStaysOpaque) {
  Scene scene(9, 7);
  const int translucent = scene.Picture(5, 4, Varied(5, 4));
  const int rule = scene.Rule(2, 2, {0, 90, 180, 255});
  scene.renderer.SetBilinear(true);
  // The screen is not cleared between rounds, so each draw blends over the results of earlier ones
  // and a lowered alpha byte would be carried along. The last argument of DrawBox is fill, so
  // trans switches between outline and filled box there.
  for (int blendAlpha : {255, 140}) {
    scene.renderer.SetBlendAlpha(blendAlpha);
    for (bool trans : {false, true}) {
      scene.renderer.Draw(-1, 2, translucent, trans);
      scene.renderer.DrawRect(3, 1, 1, 1, 4, 3, translucent, trans, true);
      scene.renderer.DrawStretched(8, -2, 1, 6, translucent, trans);
      scene.renderer.DrawThroughRule(2, 2, translucent, trans, rule, 120, 64);
      scene.renderer.DrawBox(1, 1, 7, 6, 0x00123456u, trans);
      EXPECT_TRUE(scene.Opaque()) << "blend " << blendAlpha << " trans " << trans;
    }
  }
}

TEST(Renderer, InvalidHandlesAnswerMinusOneAndDrawNothing) {
  Scene scene(4, 4);
  const int picture = scene.Letters({"ab", "cd"});
  const int rule = scene.Rule(2, 2, {0, 1, 2, 3});
  const int deleted = scene.Letters({"x"});
  // Nothing is created after this, so the handle cannot come to mean a new graph before it is
  // tried.
  scene.graphs.Delete(deleted);
  // The rule is a valid handle of the wrong kind: it must be refused wherever a picture is
  // expected.
  for (int bad : {-1, 0, deleted, rule, SoftImages::kHandleBase}) {
    EXPECT_EQ(scene.renderer.Draw(0, 0, bad, true), -1) << bad;
    EXPECT_EQ(scene.renderer.DrawStretched(0, 0, 4, 4, bad, true), -1) << bad;
    EXPECT_EQ(scene.renderer.DrawRect(0, 0, 0, 0, 2, 2, bad, true, false), -1) << bad;
    EXPECT_EQ(scene.renderer.DrawThroughRule(0, 0, bad, true, rule, 0, 1), -1) << bad;
    EXPECT_EQ(scene.renderer.CopyScreen(0, 0, 2, 2, bad), -1) << bad;
    // As the rule argument the rule itself is valid, so it is left out here; the opposite mix-up,
    // a picture given as the rule, follows after the loop.
    if (bad != rule) {
      EXPECT_EQ(scene.renderer.DrawThroughRule(0, 0, picture, true, bad, 0, 1), -1) << bad;
    }
  }
  EXPECT_EQ(scene.renderer.DrawThroughRule(0, 0, picture, true, picture, 0, 1), -1);
  EXPECT_EQ(scene.Read(), (Rows{"....", "....", "....", "...."}));
}

}  // namespace
}  // namespace hotaru
