// Soft images and graphs: making, filling, blitting, conversion into graphs, and the
// handle rules (-1 and no change for an invalid handle).

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/graphs.h"
#include "platform/handle_table.h"
#include "platform/soft_images.h"
#include "support/plain_bytes.h"

namespace hotaru {
namespace {

// An 8-bit soft image whose pixels are the letters of the rows ('.' is 0), so that a blit's
// result reads as a picture.
int Letters(SoftImages &soft, const std::vector<std::string> &rows) {
  // The first row sets the width for the whole image, so `rows` must hold at least one row and the
  // others must be no shorter than the first.
  const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
  const int handle = soft.Make(w, h, SoftImageKind::kPaletted8);
  Image &image = *soft.Get(handle);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.Row(y)[x] = rows[y][x] == '.' ? 0 : rows[y][x];
  return handle;
}

// The inverse of Letters, for 8-bit images: it reads one byte per pixel and prints index 0 as '.',
// so expected pictures can be written in the same notation as the input.
std::vector<std::string> ReadLetters(const Image &image) {
  std::vector<std::string> rows;
  for (int y = 0; y < image.height; ++y) {
    std::string row;
    for (int x = 0; x < image.width; ++x) row += image.Row(y)[x] ? char(image.Row(y)[x]) : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(SoftImages, MakeGivesZeroedImagesOfEachKind) {
  struct Case {
    SoftImageKind kind;
    int bytesPerPixel;
    bool hasAlpha;
  };
  for (const Case &c :
       {Case{SoftImageKind::kAlpha32, 4, true}, Case{SoftImageKind::kPlain32, 4, false},
        Case{SoftImageKind::kPaletted8, 1, false}}) {
    // A new table for each kind, so one case's images cannot affect the next.
    SoftImages soft;
    const int handle = soft.Make(3, 2, c.kind);
    ASSERT_NE(handle, -1);
    const Image &image = *soft.Get(handle);
    EXPECT_EQ(image.bytesPerPixel, c.bytesPerPixel);
    EXPECT_EQ(image.hasAlpha, c.hasAlpha);
    // 3 x 2 pixels make 24 bytes at four bytes each and 6 at one byte each. Comparing the whole
    // buffer also shows that rows carry no padding.
    EXPECT_EQ(test::PlainBytes(image.pixels),
              std::vector<uint8_t>(static_cast<size_t>(6 * c.bytesPerPixel), 0));
    int w = 0, h = 0;
    EXPECT_EQ(soft.Size(handle, &w, &h), 0);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
  }
}

TEST(SoftImages, MakeRefusesInvalidSizes) {
  SoftImages soft;
  // Covers zero and negative values on either side, and a width one past the largest allowed.
  for (auto [w, h] : {std::pair{0, 1}, {1, 0}, {-3, 4}, {kMaxImageSide + 1, 1}, {1, -1}})
    EXPECT_EQ(soft.Make(w, h), -1) << w << "x" << h;
  // A refused size must not leave a slot occupied.
  EXPECT_EQ(soft.LiveCount(), 0);
}

TEST(SoftImages, AdoptChecksTheImageDescribesItsPixels) {
  SoftImages soft;
  EXPECT_NE(soft.Adopt(Image::Make32(2, 2)), -1);
  EXPECT_EQ(soft.Adopt(Image{}), -1);
  Image shortPixels = Image::Make32(2, 2);
  // A 2 x 2 image at four bytes per pixel needs 16 bytes; 15 is one short.
  shortPixels.pixels.resize(15);
  EXPECT_EQ(soft.Adopt(shortPixels), -1);
  Image oddDepth = Image::Make8(2, 2);
  // Three bytes per pixel is neither of the depths in use here, and 2 x 2 pixels would then need
  // 12 bytes instead of 4.
  oddDepth.bytesPerPixel = 3;
  EXPECT_EQ(soft.Adopt(oddDepth), -1);
  EXPECT_EQ(soft.LiveCount(), 1);
}

TEST(SoftImages, FillWritesBgraAndClampsChannels) {
  SoftImages soft;
  const int alpha = soft.Make(2, 1, SoftImageKind::kAlpha32);
  // Arguments come as red, green, blue, alpha, but memory holds blue, green, red, alpha: 10, 20,
  // 30, 40 is stored as 30, 20, 10, 40.
  EXPECT_EQ(soft.Fill(alpha, 10, 20, 30, 40), 0);
  EXPECT_EQ(test::PlainBytes(soft.Get(alpha)->pixels),
            (std::vector<uint8_t>{30, 20, 10, 40, 30, 20, 10, 40}));
  // Out-of-range channels saturate rather than wrap: 300 and 999 become 255 and -5 becomes 0.
  // Pixel() reads alpha from the top byte, then red, green and blue, hence 0xFFFF00FF.
  EXPECT_EQ(soft.Fill(alpha, 300, -5, 255, 999), 0);
  EXPECT_EQ(soft.Get(alpha)->Pixel(1, 0), 0xFFFF00FFu);
}

TEST(SoftImages, FillOfAPalettedImageUsesRedAsTheIndex) {
  SoftImages soft;
  const int handle = soft.Make(3, 1, SoftImageKind::kPaletted8);
  // Green, blue and alpha are ignored at one byte per pixel; just the 77 reaches the buffer.
  EXPECT_EQ(soft.Fill(handle, 77, 1, 2, 3), 0);
  EXPECT_EQ(test::PlainBytes(soft.Get(handle)->pixels), (std::vector<uint8_t>{77, 77, 77}));
}

TEST(SoftImages, SetPaletteEntry) {
  SoftImages soft;
  const int paletted = soft.Make(1, 1, SoftImageKind::kPaletted8);
  // Without an alpha argument the entry is opaque, so 1, 2, 3 becomes 0xFF010203.
  EXPECT_EQ(soft.SetPaletteEntry(paletted, 5, 1, 2, 3), 0);
  EXPECT_EQ(soft.Get(paletted)->palette[5], 0xFF010203u);
  // Channels are clamped as in Fill (400 to 255, -1 to 0), while the explicit alpha 7 is kept. The
  // index is not clamped: 256 and -1 are refused below.
  EXPECT_EQ(soft.SetPaletteEntry(paletted, 255, 400, 0, -1, 7), 0);
  EXPECT_EQ(soft.Get(paletted)->palette[255], 0x07FF0000u);
  EXPECT_EQ(soft.SetPaletteEntry(paletted, 256, 1, 2, 3), -1);
  EXPECT_EQ(soft.SetPaletteEntry(paletted, -1, 1, 2, 3), -1);
  // Make without a kind gives a 32-bit image, which has no palette to set.
  EXPECT_EQ(soft.SetPaletteEntry(soft.Make(1, 1), 0, 1, 2, 3), -1);
}

TEST(SoftImages, PixelAddressIsTheFirstRow) {
  SoftImages soft;
  const int handle = soft.Make(2, 2);
  // The pointer leads to the image's own pixels, not to a copy, so a write through it shows up in
  // the next Get.
  uint8_t *p = soft.PixelAddress(handle);
  ASSERT_NE(p, nullptr);
  p[2 * 4 + 1] = 9;  // rows are width * 4 bytes: this is pixel (0, 1), green
  EXPECT_EQ(soft.Get(handle)->Pixel(0, 1), 0x00000900u);
}

TEST(SoftImages, BlitCopiesTheOverlapOfBothImages) {
  struct Case {
    const char *name;
    int sx, sy, w, h, dx, dy;
    std::vector<std::string> expected;
  };
  // Clipping must shift both rectangles together. In "negative source offset" the column and row
  // at -1 are dropped, so source (0, 0) lands on (1, 1), not (0, 0). In "negative destination" two
  // columns and one row fall off the target, so its corner receives source (2, 1), the 'f'.
  const std::vector<Case> cases = {
      {"inside", 0, 0, 2, 2, 1, 1, {"....", ".ab.", ".de.", "...."}},
      {"source rect past the source", 1, 1, 5, 5, 0, 0, {"ef..", "hi..", "....", "...."}},
      {"negative source offset", -1, -1, 3, 3, 0, 0, {"....", ".ab.", ".de.", "...."}},
      {"negative destination", 0, 0, 3, 3, -2, -1, {"f...", "i...", "....", "...."}},
      {"past the destination", 0, 0, 3, 3, 2, 3, {"....", "....", "....", "..ab"}},
      {"outside", 0, 0, 3, 3, 4, 0, {"....", "....", "....", "...."}},
      {"empty rect", 0, 0, 0, 3, 0, 0, {"....", "....", "....", "...."}},
  };
  for (const Case &c : cases) {
    SoftImages soft;
    const int src = Letters(soft, {"abc", "def", "ghi"});
    const int dst = Letters(soft, {"....", "....", "....", "...."});
    // A blit with nothing left after clipping still answers 0; -1 is kept for requests that are
    // refused.
    EXPECT_EQ(soft.Blit(src, c.sx, c.sy, c.w, c.h, dst, c.dx, c.dy), 0) << c.name;
    EXPECT_EQ(ReadLetters(*soft.Get(dst)), c.expected) << c.name;
  }
}

TEST(SoftImages, BlitWithinOneImageReadsBeforeItWrites) {
  SoftImages soft;
  const int image = Letters(soft, {"abc.", "def.", "ghi.", "...."});
  // Moving down and right, a plain top-to-bottom copy would overwrite row 1 before reading it, and
  // row 2 would become "gdab" instead of "gdef".
  EXPECT_EQ(soft.Blit(image, 0, 0, 3, 3, image, 1, 1), 0);
  EXPECT_EQ(ReadLetters(*soft.Get(image)),
            (std::vector<std::string>{"abc.", "dabc", "gdef", ".ghi"}));
  // The opposite direction, starting from the result above. Here a bottom-to-top copy would read
  // rows it had already changed, so no single fixed scan order passes both blits.
  EXPECT_EQ(soft.Blit(image, 1, 1, 3, 3, image, 0, 0), 0);
  EXPECT_EQ(ReadLetters(*soft.Get(image)),
            (std::vector<std::string>{"abc.", "defc", "ghif", ".ghi"}));
}

// Blit does not convert between palette indices and colours; it refuses in both directions and
// leaves the target as it was.
TEST(SoftImages, BlitBetweenDepthsIsRefused) {
  SoftImages soft;
  const int paletted = Letters(soft, {"ab"});
  const int bgra = soft.Make(2, 1);
  EXPECT_EQ(soft.Blit(paletted, 0, 0, 2, 1, bgra, 0, 0), -1);
  EXPECT_EQ(soft.Blit(bgra, 0, 0, 2, 1, paletted, 0, 0), -1);
  EXPECT_EQ(ReadLetters(*soft.Get(paletted)), (std::vector<std::string>{"ab"}));
}

TEST(SoftImages, InvalidHandlesAnswerMinusOneAndChangeNothing) {
  SoftImages soft;
  const int live = soft.Make(2, 2);
  soft.Fill(live, 1, 2, 3, 4);
  const int deleted = soft.Make(2, 2);
  EXPECT_EQ(soft.Delete(deleted), 0);
  // A copy by value, since a reference would follow the very changes the test looks for.
  const Image before = *soft.Get(live);
  // Besides -1 and 0, the list holds a handle whose object is gone, one from the range of the
  // other table, and one for a slot far beyond those in use.
  for (int bad : {-1, 0, deleted, Graphs::kHandleBase, SoftImages::kHandleBase + 5000}) {
    // Values no image here has, so a Size that fails but still writes its outputs is noticed.
    int w = 11, h = 12;
    EXPECT_EQ(soft.Delete(bad), -1) << bad;
    EXPECT_EQ(soft.Size(bad, &w, &h), -1) << bad;
    EXPECT_EQ(w, 11);
    EXPECT_EQ(h, 12);
    EXPECT_EQ(soft.Fill(bad, 0, 0, 0, 0), -1) << bad;
    EXPECT_EQ(soft.SetPaletteEntry(bad, 0, 0, 0, 0), -1) << bad;
    EXPECT_EQ(soft.PixelAddress(bad), nullptr) << bad;
    // The bad handle is tried as source and then as destination, each time with a valid image on
    // the other side that must stay untouched.
    EXPECT_EQ(soft.Blit(bad, 0, 0, 2, 2, live, 0, 0), -1) << bad;
    EXPECT_EQ(soft.Blit(live, 0, 0, 2, 2, bad, 0, 0), -1) << bad;
  }
  EXPECT_EQ(soft.Get(live)->pixels, before.pixels);
  EXPECT_EQ(soft.LiveCount(), 1);
}

TEST(SoftImages, DeletedSlotsAreReusedAndDeleteAllEmptiesTheTable) {
  SoftImages soft;
  const int a = soft.Make(1, 1);
  soft.Make(1, 1);
  soft.Delete(a);
  const int again = soft.Make(1, 1);
  // The low 15 bits pick the slot. The bits above them differ after reuse, which is how an old
  // handle is told from the new one.
  EXPECT_EQ(again & 0x7FFF, a & 0x7FFF) << "the slot is reused";
  EXPECT_NE(again, a) << "under a new handle";
  soft.DeleteAll();
  EXPECT_EQ(soft.LiveCount(), 0);
  EXPECT_EQ(soft.Get(a), nullptr);
}

TEST(Graphs, FromSoftImageCopiesThePixelsAs32Bit) {
  Image alpha = Image::Make32(2, 1, true);
  // Alpha must survive as stored, even for the second pixel, which is fully transparent but still
  // has colour.
  alpha.SetPixel(0, 0, 0x80102030u);
  alpha.SetPixel(1, 0, 0x00FFFFFFu);
  Image plain = Image::Make32(2, 1, false);
  // An image without alpha may hold anything in the fourth byte; 0x00 and 0x7F must both come out
  // as 0xFF.
  plain.SetPixel(0, 0, 0x00102030u);
  plain.SetPixel(1, 0, 0x7F405060u);
  Image paletted = Image::Make8(2, 1);
  // A palette entry's alpha is kept: index 3 expands to 0x40AABBCC and is not made opaque.
  paletted.palette[3] = 0x40AABBCCu;
  paletted.palette[9] = 0xFF010203u;
  paletted.Row(0)[0] = 9;
  paletted.Row(0)[1] = 3;

  struct Case {
    const char *name;
    const Image &source;
    uint32_t first, second;
  };
  for (const Case &c : {Case{"alpha kept", alpha, 0x80102030u, 0x00FFFFFFu},
                        Case{"plain made opaque", plain, 0xFF102030u, 0xFF405060u},
                        Case{"palette expanded", paletted, 0xFF010203u, 0x40AABBCCu}}) {
    Graphs graphs;
    const int handle = graphs.FromSoftImage(c.source);
    ASSERT_NE(handle, -1) << c.name;
    const Graph &graph = *graphs.Get(handle);
    EXPECT_FALSE(graph.rule);
    EXPECT_EQ(graph.image.bytesPerPixel, 4) << c.name;
    EXPECT_EQ(graph.image.Pixel(0, 0), c.first) << c.name;
    EXPECT_EQ(graph.image.Pixel(1, 0), c.second) << c.name;
  }
}

TEST(Graphs, AGraphIsACopyNotAView) {
  SoftImages soft;
  Graphs graphs;
  const int image = soft.Make(1, 1);
  soft.Fill(image, 1, 2, 3, 4);
  const int graph = graphs.FromSoftImage(*soft.Get(image));
  soft.Fill(image, 9, 9, 9, 9);
  // The first fill, 1, 2, 3, 4, reads back as 0x04010203. A graph sharing the image's pixels would
  // show 0x09090909.
  EXPECT_EQ(graphs.Get(graph)->image.Pixel(0, 0), 0x04010203u);
}

TEST(Graphs, RuleValuesAreTheBlueChannel) {
  Image paletted = Image::Make8(3, 1);
  paletted.palette[1] = 0xFF112233u;
  paletted.palette[2] = 0xFF0000F0u;
  // The third pixel stays at index 0, whose entry is left at its default and gives the rule value
  // 0.
  paletted.Row(0)[0] = 1;
  paletted.Row(0)[1] = 2;
  Image bgra = Image::Make32(2, 1);
  // Only the lowest byte counts: 0xFFFFFF07 gives 0x07, and 0x00000080 gives 0x80 although its
  // alpha is 0.
  bgra.SetPixel(0, 0, 0xFFFFFF07u);
  bgra.SetPixel(1, 0, 0x00000080u);

  Graphs graphs;
  const Graph &fromPalette = *graphs.Get(graphs.RuleFromSoftImage(paletted));
  EXPECT_TRUE(fromPalette.rule);
  EXPECT_EQ(test::PlainBytes(fromPalette.image.pixels), (std::vector<uint8_t>{0x33, 0xF0, 0x00}));
  const Graph &fromBgra = *graphs.Get(graphs.RuleFromSoftImage(bgra));
  EXPECT_TRUE(fromBgra.rule);
  EXPECT_EQ(test::PlainBytes(fromBgra.image.pixels), (std::vector<uint8_t>{0x07, 0x80}));
}

TEST(Graphs, MakeEmptyIsOpaqueBlack) {
  Graphs graphs;
  const int handle = graphs.MakeEmpty(3, 2);
  const Image &image = graphs.Get(handle)->image;
  // Zeroed memory would be transparent black, so the alpha byte has to be set to 0xFF.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(image.Pixel(x, y), 0xFF000000u);
  EXPECT_EQ(graphs.MakeEmpty(0, 3), -1);
  EXPECT_EQ(graphs.MakeEmpty(3, kMaxImageSide + 1), -1);
}

TEST(Graphs, SizeDeleteAndInvalidHandles) {
  Graphs graphs;
  const int a = graphs.MakeEmpty(4, 5);
  // A rule graph lives in the same table as colour graphs and answers Size in the same way.
  const int b = graphs.RuleFromSoftImage(Image::Make8(6, 7));
  int w = 0, h = 0;
  EXPECT_EQ(graphs.Size(b, &w, &h), 0);
  EXPECT_EQ(w, 6);
  EXPECT_EQ(h, 7);
  EXPECT_EQ(graphs.Delete(a), 0);
  for (int bad : {-1, a, SoftImages::kHandleBase, Graphs::kHandleBase + 99}) {
    w = h = 0;
    EXPECT_EQ(graphs.Size(bad, &w, &h), -1) << bad;
    EXPECT_EQ(w, 0);
    EXPECT_EQ(graphs.Delete(bad), -1) << bad;
  }
  EXPECT_EQ(graphs.FromSoftImage(Image{}), -1);
  EXPECT_EQ(graphs.RuleFromSoftImage(Image{}), -1);
  // Only `b` is left: `a` was deleted, and the two empty images were refused without taking a
  // slot.
  EXPECT_EQ(graphs.LiveCount(), 1);
  graphs.DeleteAll();
  EXPECT_EQ(graphs.LiveCount(), 0);
}

}  // namespace
}  // namespace hotaru

namespace hotaru {
namespace {

TEST(Handles, AStaleHandleNeverNamesTheNextObjectInItsSlot) {
  SoftImages soft;
  const int first = soft.Make(1, 1);
  ASSERT_EQ(soft.Delete(first), 0);
  // A different size from the first image, so Size shows which object the handle reached.
  const int second = soft.Make(2, 2);  // reuses the slot
  ASSERT_NE(second, -1);
  EXPECT_NE(second, first);
  EXPECT_EQ(soft.Get(first), nullptr);
  int w = 0, h = 0;
  EXPECT_EQ(soft.Size(second, &w, &h), 0);
  EXPECT_EQ(w, 2);
  soft.DeleteAll();
  EXPECT_EQ(soft.Get(second), nullptr) << "deleting all ages every handle";
}

// One slot deleted and made again far more often than it has generations: the handle of its
// first object never comes back, in either kind of table, and no handle is negative.
TEST(Handles, AStaleHandleStaysStaleThroughManyReusesOfItsSlot) {
  SoftImages soft;
  Graphs graphs;
  // Stays alive throughout, to show that wearing out one slot does not disturb the one beside it.
  const int neighbour = soft.Make(1, 1);
  const int firstImage = soft.Make(1, 1);
  const int firstGraph = graphs.MakeEmpty(1, 1);
  ASSERT_EQ(soft.Delete(firstImage), 0);
  ASSERT_EQ(graphs.Delete(firstGraph), 0);
  // 131,072 rounds. Each deletes what it made, so the same slot is free again for the next round.
  for (int i = 0; i < (1 << 17); ++i) {
    const int image = soft.Make(1, 1);
    const int graph = graphs.MakeEmpty(1, 1);
    ASSERT_GE(image, 0) << i;
    ASSERT_GE(graph, 0) << i;
    ASSERT_NE(image, firstImage) << "after " << i << " reuses";
    ASSERT_NE(graph, firstGraph) << "after " << i << " reuses";
    ASSERT_EQ(soft.Delete(image), 0);
    ASSERT_EQ(graphs.Delete(graph), 0);
  }
  EXPECT_EQ(soft.Get(firstImage), nullptr);
  EXPECT_EQ(graphs.Get(firstGraph), nullptr);
  EXPECT_NE(soft.Get(neighbour), nullptr);
  EXPECT_EQ(soft.LiveCount(), 1);
}

// A slot that gave out every generation is set aside, not wrapped, while the table has room
// for another; a full table whose free slots are all set aside starts the longest-retired
// one again instead of refusing.
TEST(Handles, SlotsOutOfGenerationsAreSetAsideAndStartAgainOnlyWhenNothingElseIsFree) {
  // Three slots: `live` holds one for the whole test, which leaves two to wear out.
  HandleTable<int> table(SoftImages::kHandleBase, 3);
  const int live = table.Add(1);
  std::set<int> seen;
  // Two free slots with kGenerations handles each give exactly this many distinct handles, so a
  // repeat inside the loop means a slot wrapped too early.
  for (int i = 0; i < 2 * HandleTable<int>::kGenerations; ++i) {
    const int h = table.Add(2);
    ASSERT_TRUE(seen.insert(h).second) << "handle " << h << " came back after " << i;
    ASSERT_TRUE(table.Remove(h));
  }
  // Both free slots are now used up, so this Add succeeds only by starting a set-aside slot again.
  // Add(4) takes the other one, and Add(5) finds 1, 3 and 4 live and is refused.
  const int again = table.Add(3);
  ASSERT_NE(again, -1) << "a table with a free slot makes the object";
  EXPECT_EQ(*table.Get(again), 3);
  EXPECT_EQ(*table.Get(live), 1);
  EXPECT_NE(table.Add(4), -1);
  EXPECT_EQ(table.Add(5), -1) << "every slot is live";
}

}  // namespace
}  // namespace hotaru
