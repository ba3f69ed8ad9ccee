// The picture cache (capacity, insert position, budget, colour filter) and the graph caches
// kept by age: the overlay and sprite caches, and the part cache with its own rules.

#include <string>

#include "graphics/part_cache.h"
#include "graphics/picture_cache.h"
#include "unit/graphics/scene_fixture.h"

namespace hotaru::test {
namespace {

// Drives the three look-ups, LookupPicture, LookupAged and LookupPart, with numbered one-pixel
// pictures and watches which slot each one lands in. The caches live in the graphics state and
// every request can change them, so the order and number of calls in a test are part of what it
// checks. An added look-up shifts ages and insert positions and makes the later expectations
// wrong. The picture cache replaces by position and size, the other two by age, and a changed
// colour filter empties them all.
std::string Numbered(int i) {
  return "P" + std::to_string(100 + i);
}

class PictureCacheTest : public SceneTest {
 protected:
  // Sixty one-pixel pictures P100..P159 of different colours.
  void InstallNumbered() {
    std::vector<ArchiveInput> pictures;
    // The number is also the blue channel, so a single pixel tells which picture was loaded: P102
    // reads 0xFF000002.
    for (int i = 0; i < 60; ++i)
      pictures.push_back(Picture(Numbered(i), 1, 1, 0xFF000000u | static_cast<uint32_t>(i)));
    pictures.push_back(Picture("GREY", 2, 1, 0x80604020));
    Install(pictures);
  }
  const PictureCache &cache() { return g().pictures; }
  const std::string &EntryName(int i) { return cache().entries[static_cast<size_t>(i)].name; }
};

TEST_F(PictureCacheTest, TheFiftiethPictureIsStoredBeyondTheCountAndTheNextWrapsToTheStart) {
  InstallNumbered();
  // These fill entries 0 to 48. The count and the insert position rise together up to here and
  // part with the next picture.
  for (int i = 0; i < 49; ++i) ASSERT_GE(LookupPicture(e(), Numbered(i)).softImage, 0);
  EXPECT_EQ(cache().count, 49);
  EXPECT_EQ(cache().insertPosition, 49);

  CachedPictureRef fiftieth = LookupPicture(e(), Numbered(49));
  EXPECT_EQ(EntryName(49), Numbered(49));
  EXPECT_EQ(cache().count, 49) << "entry 49 is stored but not counted";
  EXPECT_EQ(cache().insertPosition, 0);
  // Look-ups search only the counted entries, so P149 in entry 49 is missed and loaded a second
  // time. The new copy goes to the insert position, which has wrapped to 0, and replaces P100.
  EXPECT_NE(LookupPicture(e(), Numbered(49)).softImage, fiftieth.softImage)
      << "so a look-up does not find it and loads it again";
  EXPECT_EQ(EntryName(0), Numbered(49)) << "into entry 0";

  LookupPicture(e(), Numbered(50));
  EXPECT_EQ(EntryName(1), Numbered(50)) << "the insert position goes round";
  EXPECT_EQ(cache().count, 49);
  CachedPictureRef hit = LookupPicture(e(), Numbered(2));
  EXPECT_EQ(hit.softImage, cache().entries[2].softImage) << "a counted entry is found";
  EXPECT_EQ(SoftPixel(hit.softImage, 0, 0), 0xFF000002u);
}

TEST_F(PictureCacheTest, AFullBudgetEvictsFromTheInsertPosition) {
  InstallNumbered();
  for (int i = 0; i < 4; ++i) LookupPicture(e(), Numbered(i));
  // Four pictures that together pass the budget (their sizes as if they were large).
  PictureCache &c = g().pictures;
  // The entry sizes and the total are set by hand and must agree, as evicting or replacing an
  // entry takes its size off the total.
  for (int i = 0; i < 4; ++i) c.entries[static_cast<size_t>(i)].sizeKb = 12000;
  c.totalKb = 48000;
  c.insertPosition = 1;
  // The handle is read before the look-up, because eviction moves the later entries down and entry
  // 1 then holds another picture.
  const int evicted = c.entries[1].softImage;

  LookupPicture(e(), Numbered(10));
  EXPECT_EQ(e().platform.softImages.Get(evicted), nullptr) << "its soft image is deleted";
  EXPECT_EQ(EntryName(0), Numbered(0));
  // The later entries moved down, and the new picture replaced the one now at the insert
  // position.
  EXPECT_EQ(EntryName(1), Numbered(10));
  EXPECT_EQ(EntryName(2), Numbered(3));
  EXPECT_EQ(c.count, 3);
  // Evicting P101 brings 48000 down to 36000 and moves P102 into entry 1. The new picture then
  // replaces P102 there, which takes off another 12000 and leaves 24000 with three entries.
  EXPECT_EQ(c.totalKb, 24000) << "one eviction was enough; the new picture has 0 KB";

  e().vars.G[PS_SMALL_PICTURE_CACHE] = 1;  // a budget of 20000 KB
  c.insertPosition = 5;                    // past the last entry: eviction starts at 0
  LookupPicture(e(), Numbered(11));
  EXPECT_EQ(EntryName(0), Numbered(10));
  // The total of 24000 is over the smaller budget, so P100 goes from entry 0 and P110 moves into
  // its place. What remains is P103's 12000.
  EXPECT_EQ(c.totalKb, 12000);
}

TEST_F(PictureCacheTest, AFailedLoadLeavesTheCacheAndAnEmptyNameEmptiesIt) {
  InstallNumbered();
  LookupPicture(e(), Numbered(0));
  EXPECT_EQ(LookupPicture(e(), "MISSING").softImage, -1);
  EXPECT_EQ(cache().count, 1);
  const int image = cache().entries[0].softImage;
  // An empty name is a request to clear the cache, unlike a name that fails to load, which leaves
  // the entries as they were.
  EXPECT_EQ(LookupPicture(e(), "").softImage, -1);
  EXPECT_EQ(cache().count, 0);
  EXPECT_EQ(cache().insertPosition, 0);
  EXPECT_EQ(e().platform.softImages.Get(image), nullptr);
}

TEST_F(PictureCacheTest, TheColourFilterEmptiesEveryCacheAndTintsPicturesNoLookUpFinds) {
  InstallNumbered();
  // One picture goes into each cache beforehand, so that the checks for age 0 after the loop have
  // something to prove.
  LookupPicture(e(), Numbered(0));
  ASSERT_GE(LookupAged(e(), g().spritePictures, Numbered(1), -1), 0);
  ASSERT_GE(LookupAged(e(), g().background.overlayCache, Numbered(2), 0), 0);
  ASSERT_GE(LookupPart(e(), Numbered(3)), 0);

  struct Case {
    const char *what;
    int32_t filter;
    uint32_t grey;  // "GREY" (red 0x60, green 0x40, blue 0x20, alpha 0x80) as tinted
  };
  // The top byte of the filter is the mode, and the rest are the red, green and blue factors. For
  // sepia, m = 64 gives 0x80 x 64 >> 8 = 0x20, then 0x10 and 0x08; for scaled, red is 0x60 x 0x80
  // >> 8 = 0x30. Alpha stays 0x80 throughout.
  const Case cases[] = {
      // Mode 0: grey m = (0x20 + 0x40 + 0x60) / 3 = 64, then each factor x m >> 8.
      {"sepia", 0x00804020, 0x80201008},
      // Mode 1: each channel x its factor >> 8.
      {"scaled", 0x01808080, 0x80302010},
      {"other modes leave the picture", 0x02FF0000, 0x80604020},
  };
  for (const Case &c : cases) {
    S(S_COLOUR_FILTER) = c.filter;
    CachedPictureRef tinted = LookupPicture(e(), "GREY");
    EXPECT_EQ(SoftPixel(tinted.softImage, 1, 0), c.grey) << c.what;
    EXPECT_EQ(cache().count, 1) << c.what << ": the caches were emptied first";
    // A tinted picture is stored under this placeholder instead of its own name, so a search for
    // "GREY" cannot match it.
    EXPECT_EQ(EntryName(0), "$$$$$") << c.what;
    EXPECT_NE(LookupPicture(e(), "GREY").softImage, tinted.softImage)
        << c.what << ": each look-up tints afresh";
  }
  for (const AgedPicture &slot : g().spritePictures) EXPECT_EQ(slot.age, 0);
  for (const AgedPicture &slot : g().partPictures) EXPECT_EQ(slot.age, 0);
  for (const AgedPicture &slot : g().background.overlayCache) EXPECT_EQ(slot.age, 0);
  S(S_COLOUR_FILTER) = 0;
  LookupPicture(e(), "GREY");
  EXPECT_EQ(cache().count, 1) << "switching the filter off empties the cache once more";
  EXPECT_EQ(EntryName(0), "GREY");
}

TEST_F(PictureCacheTest, AgeCachesFreeWhatWasNotAskedForDuringTenRequests) {
  InstallNumbered();
  auto &slots = g().background.overlayCache;
  const int first = LookupAged(e(), slots, Numbered(0), 0);
  // The answer is the slot's index. The last argument is only what an empty name returns, so it
  // has no part in this result.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(slots[0].age, 10);
  EXPECT_EQ(SoftPixel(slots[0].softImage, 0, 0), 0xFF000000u);
  EXPECT_EQ(GraphPixel(slots[0].graph, 0, 0), 0xFF000000u);
  EXPECT_EQ(LookupAged(e(), slots, Numbered(1), 0), 1) << "the free slot has the lowest age";
  EXPECT_EQ(LookupAged(e(), slots, Numbered(0), 0), 0) << "found by name";
  EXPECT_EQ(slots[0].age, 10);
  // Each request lowers the age of the slots it does not use by one and sets the slot it uses back
  // to 10.
  EXPECT_EQ(slots[1].age, 9);

  for (int i = 2; i < 5; ++i) LookupAged(e(), slots, Numbered(i), 0);
  // Ages now 7, 6, 8, 9, 10: a new picture takes the slot with the lowest age.
  EXPECT_EQ(LookupAged(e(), slots, Numbered(5), 0), 1);
  // A request that fails still ages the slots, and the count below relies on it: slot 0 goes from
  // 7 to 6 with P105, to 5 here, and to 0 after five more requests.
  EXPECT_EQ(LookupAged(e(), slots, "MISSING", 0), -1);

  const int graph = slots[0].graph;
  for (int i = 0; i < 5; ++i) LookupAged(e(), slots, Numbered(5), 0);
  EXPECT_EQ(slots[0].age, 0) << "ten requests without it";
  EXPECT_TRUE(slots[0].name.empty());
  EXPECT_EQ(e().platform.graphs.Get(graph), nullptr);

  EXPECT_EQ(LookupAged(e(), slots, "", 0), 0) << "the overlay cache answers 0 when cleared";
  EXPECT_EQ(LookupAged(e(), g().spritePictures, "", -1), -1) << "the sprite cache -1";
  for (const AgedPicture &slot : slots) EXPECT_EQ(slot.graph, -1);
}

TEST_F(PictureCacheTest, PartsTakeTheFirstFreeSlotAndLiveThirtyNineRequests) {
  InstallNumbered();
  auto &parts = g().partPictures;
  EXPECT_EQ(LookupPart(e(), Numbered(0)), 0);
  EXPECT_EQ(parts[0].age, kPartAgeWhenUsed);
  EXPECT_EQ(LookupPart(e(), Numbered(1)), 1);
  EXPECT_EQ(LookupPart(e(), Numbered(0)), 0);
  EXPECT_EQ(parts[1].age, 38);
  // These 38 requests take slot 1 from 38 to 0 at P139. Ageing comes before the search for a free
  // slot, so the same request that frees slot 1 also fills it. Slot 0 was used one request later,
  // has 1 left, and is freed by P140.
  for (int i = 2; i < 40; ++i) LookupPart(e(), Numbered(i));
  EXPECT_EQ(parts[1].name, Numbered(39))
      << "slot 1, not asked for during 39 requests, was freed and taken as the first free slot";
  EXPECT_EQ(LookupPart(e(), Numbered(40)), 0) << "slot 0 is freed by this request";
  EXPECT_EQ(LookupPart(e(), "MISSING"), -1);

  // The look-up ages these slots only to 19, so none is free. Unlike the age caches above, which
  // give up their lowest slot, the part cache then reports the failure and answers -1.
  for (AgedPicture &slot : parts) slot.age = 20;  // every slot in use
  const std::string report = Reported([&] { EXPECT_EQ(LookupPart(e(), Numbered(41)), -1); });
  // "エンジンの設計ミス"
  EXPECT_NE(report.find("\xE3\x82\xA8\xE3\x83\xB3\xE3\x82\xB8\xE3\x83\xB3"), std::string::npos)
      << report;

  // A name left in a slot of age 0 acts as a marker: it survives only if clearing passes over
  // unused slots.
  parts[3].age = 0;
  parts[3].name = "KEPT";
  EXPECT_EQ(LookupPart(e(), ""), -1);
  for (const AgedPicture &slot : parts) EXPECT_EQ(slot.age, 0);
  EXPECT_EQ(parts[3].name, "KEPT") << "only the slots in use are cleared";
}

}  // namespace
}  // namespace hotaru::test
