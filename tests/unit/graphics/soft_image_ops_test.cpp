// Soft-image operations that composed pictures and snapshots are built with.

#include <gtest/gtest.h>

#include "graphics/soft_image_ops.h"
#include "platform/soft_images.h"

namespace hotaru {
namespace {

// Checks blending, filling, outlining, copying and blitting on images small enough to work out by
// hand. Each test gets a fresh SoftImages, makes its images there, passes their handles to the
// operation and reads pixels back as 0xAARRGGBB. Blending mixes a colour channel as ((255 - a) *
// dst + a * src) >> 8 and leaves the destination's alpha alone, whereas a blit copies all four
// channels.
class SoftImageOpsTest : public ::testing::Test {
 protected:
  int Make(int w, int h, uint32_t argb) {
    int handle = images.Make(w, h);
    images.Get(handle)->Fill(argb);
    return handle;
  }
  // Needs a live handle: the result of Get is used without a check.
  uint32_t At(int handle, int x, int y) { return images.Get(handle)->Pixel(x, y); }
  SoftImages images;
};

TEST_F(SoftImageOpsTest, BlendWeighsBySourceAlphaAndKeepsDestinationAlpha) {
  int dst = Make(2, 1, 0x40000000);
  int src = Make(1, 1, 0xFFFFFFFF);
  EXPECT_FALSE(blendSoftImage(images, dst, 0, 0, src));
  EXPECT_EQ(At(dst, 0, 0), 0x40FEFEFEu) << "opaque white over black gives 254";
  EXPECT_EQ(At(dst, 1, 0), 0x40000000u);

  int half = Make(1, 1, 0x80C86432);  // alpha 128 over a grey of 100
  int grey = Make(1, 1, 0xFF646464);
  blendSoftImage(images, grey, 0, 0, half);
  // ((255 - 128) * 100 + 128 * 200) >> 8 = 149, (127 * 100 + 128 * 100) >> 8 = 99,
  // (127 * 100 + 128 * 50) >> 8 = 74
  EXPECT_EQ(At(grey, 0, 0), 0xFF95634Au);
  // True is the failure answer, given when either handle names nothing.
  EXPECT_TRUE(blendSoftImage(images, -1, 0, 0, src));
  EXPECT_TRUE(blendSoftImage(images, dst, 0, 0, -1));
}

TEST_F(SoftImageOpsTest, BlendClipsAtEveryEdge) {
  int src = images.Make(2, 2);
  Image *s = images.Get(src);
  // Four different colours tell which source pixel landed where after clipping.
  s->SetPixel(0, 0, 0xFF0000FF);
  s->SetPixel(1, 0, 0xFF00FF00);
  s->SetPixel(0, 1, 0xFFFF0000);
  s->SetPixel(1, 1, 0xFFFFFFFF);
  int dst = Make(2, 2, 0xFF000000);
  blendSoftImage(images, dst, -1, -1, src);  // only the source's bottom-right reaches (0, 0)
  EXPECT_EQ(At(dst, 0, 0), 0xFFFEFEFEu);
  EXPECT_EQ(At(dst, 1, 0), 0xFF000000u);
  int dst2 = Make(2, 2, 0xFF000000);
  blendSoftImage(images, dst2, 1, 1, src);  // only the top-left reaches (1, 1)
  EXPECT_EQ(At(dst2, 1, 1), 0xFF0000FEu);
  EXPECT_EQ(At(dst2, 0, 0), 0xFF000000u);
  // Positions from scripts and saves can be anything: far off the picture nothing changes.
  for (int far : {INT32_MIN, INT32_MAX}) {
    // INT32_MAX + 2 does not fit in an int, so clipping must not depend on adding the size to the
    // position in 32 bits.
    blendSoftImage(images, dst2, far, far, src);
    EXPECT_EQ(At(dst2, 0, 0), 0xFF000000u) << far;
  }
}

TEST_F(SoftImageOpsTest, FillAndOutlineTakeCornersInAnyOrder) {
  int dst = Make(4, 4, 0);
  FillSoftImageRect(images, dst, 3, 3, 1, 1, 0x11223344);  // covers (1..2, 1..2)
  EXPECT_EQ(At(dst, 1, 1), 0x11223344u);
  EXPECT_EQ(At(dst, 2, 2), 0x11223344u);
  EXPECT_EQ(At(dst, 3, 3), 0u);
  FillSoftImageRect(images, dst, -5, -5, 1, 9, 0xFF);  // clipped
  EXPECT_EQ(At(dst, 0, 3), 0xFFu);

  int box = Make(4, 4, 0);
  // The far corner is exclusive, as for the fill, so the right and bottom lines run at 3, not 4.
  OutlineSoftImageRect(images, box, 0, 0, 4, 4, 0xAA);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(At(box, i, 0), 0xAAu);
    EXPECT_EQ(At(box, i, 3), 0xAAu);
    EXPECT_EQ(At(box, 0, i), 0xAAu);
    EXPECT_EQ(At(box, 3, i), 0xAAu);
  }
  EXPECT_EQ(At(box, 1, 1), 0u);
}

TEST_F(SoftImageOpsTest, CopyAndBlit) {
  int src = Make(2, 1, 0x01020304);
  int copy = CopySoftImage(images, src);
  ASSERT_NE(copy, -1);
  ASSERT_NE(copy, src);
  EXPECT_EQ(At(copy, 1, 0), 0x01020304u);
  int dst = Make(3, 1, 0);
  // Only the source's first column fits at x 2. Its alpha of 1 would blend to almost nothing, so
  // the exact value shows a plain copy.
  BlitSoftImage(images, dst, 2, 0, src);
  EXPECT_EQ(At(dst, 1, 0), 0u);
  EXPECT_EQ(At(dst, 2, 0), 0x01020304u);
  EXPECT_EQ(CopySoftImage(images, -1), -1);
}

}  // namespace
}  // namespace hotaru
