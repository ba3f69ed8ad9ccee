// SCROLL: a tall or wide picture moved across the screen in frames of its own, the
// background left showing where it ended, and the ways it ends early.

#include "base/window_menu.h"
#include "unit/graphics/scene_fixture.h"

namespace hotaru::test {
namespace {

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

// A picture whose first `split` rows (or columns) are red and the rest blue.
ArchiveInput TwoPart(std::string name, int width, int height, int split, bool across) {
  Image image = Image::Make32(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.SetPixel(x, y, (across ? x : y) < split ? kRed : kBlue);
  return {std::move(name), EncodePicture(image), 0, 0};
}

class ScrollTest : public SceneTest {
 protected:
  void SetUp() override {
    Install({TwoPart("TALL", kScreenWidth, 200, 80, false),
             TwoPart("WIDE", 300, kScreenHeight, 140, true),
             Picture("BG", kScreenWidth, kScreenHeight, 0xFF00FF00)});
    ShowBackground(e(), "BG", -1, true);
    BuildWindowMenu(e(), 1);
  }
  bool SettingsItemEnabled() {
    for (const MenuItem &item : e().platform.menu.Items())
      if (item.name == menu_item::kSettings) return item.enabled;
    return false;
  }
  int Frames() { return e().platform.PresentedFrames(); }
  uint32_t Shown(int x, int y) { return ScreenPixel(x, y); }
};

TEST_F(ScrollTest, ThePictureMovesToItsEndAndStaysAsTheBackground) {
  struct Case {
    const char *name;
    int direction, speed;
    int frames;            // positions shown, the last one the end
    uint32_t first, last;  // at the screen's top-left corner after the scroll and at its far end
  };
  const Case cases[] = {
      {"TALL", 0, 3, 80 / 8 + 1, 0xFF0000, 0x0000FF},    // down from y -80 to 0
      {"TALL", 2, 5, 4, 0x0000FF, 0x0000FF},             // up from 0 to -80: 0, -32, -64, -80
      {"WIDE", 1, 4, 140 / 16 + 2, 0xFF0000, 0x0000FF},  // right from x -140 to 0
      {"WIDE", 3, 9, 6, 0x0000FF, 0x0000FF},             // left to -140, at most 32 a frame
  };
  for (const Case &c : cases) {
    const int before = Frames();
    ScrollPicture(e(), c.name, c.direction, c.speed);
    EXPECT_EQ(Frames() - before, c.frames) << c.name << " " << c.direction;
    EXPECT_EQ(Shown(0, 0), c.first) << c.name << " " << c.direction;
    EXPECT_EQ(Shown(kScreenWidth - 1, kScreenHeight - 1), c.last) << c.name << " " << c.direction;
    DrawScene();
    EXPECT_EQ(Shown(0, 0), c.first) << c.name << ": the background shows the end";
    EXPECT_EQ(g().background.name, "BG") << "the name stays for a restore or a save";
  }
  EXPECT_TRUE(SettingsItemEnabled()) << "greyed during each scroll and enabled again";
}

TEST_F(ScrollTest, AButtonOrTheClosedWindowEndsTheScrollEarly) {
  e().platform.input.buttons = kMouseLeft;
  ScrollPicture(e(), "TALL", 0, 0);
  EXPECT_EQ(Frames(), 1);
  EXPECT_EQ(Shown(0, 0), 0x0000FFu) << "the first position";
  DrawScene();
  EXPECT_EQ(Shown(0, 0), 0xFF0000u) << "the background shows the end all the same";

  e().platform.input.buttons = 0;
  e().platform.input.closeRequested = true;
  ScrollPicture(e(), "TALL", 2, 0);
  EXPECT_EQ(Frames(), 2);
}

TEST_F(ScrollTest, WithoutThePictureNothingHappens) {
  const int graph = g().background.graph;
  ScrollPicture(e(), "MISSING", 0, 0);
  ScrollPicture(e(), "TALL", 4, 0);
  ScrollPicture(e(), "", 0, 0);
  EXPECT_EQ(Frames(), 0);
  EXPECT_EQ(g().background.graph, graph);
  EXPECT_TRUE(SettingsItemEnabled());
}

}  // namespace
}  // namespace hotaru::test
