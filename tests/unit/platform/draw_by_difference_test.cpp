// Frames composed by difference against the same frames drawn in full: random scenes that
// change a little from frame to frame (draws moved, faded, added, dropped, graphs changed,
// deleted or filled from the screen in the middle of a frame, pixels written around the
// draws) must leave every pixel the same, and the area said to have changed must hold every
// pixel that did.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/draw_list.h"
#include "platform/graphs.h"
#include "platform/renderer.h"

namespace hotaru {
namespace {

constexpr int kWidth = 64, kHeight = 48;

struct Screen {
  Graphs graphs;
  Renderer renderer{graphs};
};

// One draw of the scene, as the random scene keeps it from frame to frame.
struct Sprite {
  int kind = 0;  // 0 rect, 1 stretch, 2 rule, 3 box
  int x = 0, y = 0, a = 0, b = 0, c = 0, d = 0;
  int picture = 0;
  int alpha = 255;
  bool trans = true, mirror = false, bilinear = false, fill = true;
  uint32_t argb = 0;
};

class RandomScene {
 public:
  // Runs fn on both screens and answers what it answered on the first.
  template <typename Fn>
  int Both(Fn fn) {
    const int answer = fn(byDifference_);
    fn(inFull_);
    return answer;
  }

  explicit RandomScene(unsigned seed) : random_(seed) {
    byDifference_.renderer.SetScreenSize(kWidth, kHeight);
    inFull_.renderer.SetScreenSize(kWidth, kHeight);
    inFull_.renderer.SetComposeByDifference(false);
    for (int i = 0; i < 6; ++i) pictures_.push_back(MakePicture());
    for (int i = 0; i < 2; ++i) rules_.push_back(MakeRule());
    capture_ = Both([&](Screen &s) { return s.graphs.MakeEmpty(24, 16); });
    for (int i = 0; i < 12; ++i) sprites_.push_back(NewSprite());
  }

  int Next(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
  bool Chance(int percent) { return Next(100) < percent; }

  // A frame: the scene changed a little, then drawn on both screens.
  void Frame() {
    Change();
    const bool copyScreen = Chance(5), deleteGraph = Chance(5), writeInside = Chance(3);
    Both([&](Screen &s) {
      s.renderer.BeginFrame();
      s.renderer.Clear();
      return 0;
    });
    for (size_t i = 0; i < sprites_.size(); ++i) {
      Draw(sprites_[i]);
      if (i == 4 && copyScreen) {
        Both([&](Screen &s) { return s.renderer.CopyScreen(8, 8, 32, 24, capture_); });
        Both([&](Screen &s) {
          s.renderer.SetBlendAlpha(255);
          return s.renderer.Draw(40, 30, capture_, false);
        });
      }
      if (i == 6 && deleteGraph) ReplacePicture(static_cast<size_t>(Next(6)));
      if (i == 8 && writeInside) WriteInsideTheFrame();
    }
    Both([&](Screen &s) {
      s.renderer.EndFrame();
      return 0;
    });
  }

  // Between frames: pixels written beside the draws, a graph's pixels changed, a draw made
  // outside any frame.
  void BetweenFrames() {
    if (Chance(10)) {
      const PixelRect area{Next(kWidth), Next(kHeight), 1 + Next(12), 1 + Next(12)};
      const uint32_t colour = 0xFF000000u | static_cast<uint32_t>(Next(1 << 24));
      Both([&](Screen &s) {
        Image &back = s.renderer.BackBufferForWriting(area);
        for (int y = area.y; y < std::min(kHeight, area.y + area.h); ++y)
          for (int x = area.x; x < std::min(kWidth, area.x + area.w); ++x)
            back.SetPixel(x, y, colour);
        return 0;
      });
    }
    if (Chance(5)) {
      const size_t which = static_cast<size_t>(Next(6));
      const int x = Next(8), y = Next(8);
      const uint32_t colour = 0xFF000000u | static_cast<uint32_t>(Next(1 << 24));
      Both([&](Screen &s) {
        Image &image = s.graphs.Modify(pictures_[which])->image;
        image.SetPixel(x % image.width, y % image.height, colour);
        return 0;
      });
    }
    if (Chance(3)) {
      const int x = Next(kWidth), y = Next(kHeight);
      Both([&](Screen &s) {
        s.renderer.SetBlendAlpha(255);
        return s.renderer.DrawBox(x, y, x + 5, y + 5, 0xFF00FF00u, true);
      });
    }
  }

  const Image &Composed() const { return byDifference_.renderer.BackBuffer(); }
  const Image &DrawnInFull() const { return inFull_.renderer.BackBuffer(); }
  PixelRect TakeChangedArea() { return byDifference_.renderer.TakeChangedArea(); }

 private:
  int MakePicture() {
    Image image = Image::Make32(4 + Next(20), 4 + Next(20), true);
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        image.SetPixel(x, y, static_cast<uint32_t>(Next(1 << 30)) * 4u + Next(4));
    return Both([&](Screen &s) { return s.graphs.FromSoftImage(image); });
  }

  int MakeRule() {
    Image image = Image::Make8(6 + Next(10), 6 + Next(10));
    for (int v = 0; v < 256; ++v) image.palette[v] = 0xFF000000u | v * 0x010101u;
    for (uint8_t &p : image.pixels) p = static_cast<uint8_t>(Next(256));
    return Both([&](Screen &s) { return s.graphs.RuleFromSoftImage(image); });
  }

  Sprite NewSprite() {
    Sprite s;
    s.kind = Next(4);
    s.x = Next(kWidth + 20) - 10;
    s.y = Next(kHeight + 20) - 10;
    s.a = Next(kWidth + 20) - 10;
    s.b = Next(kHeight + 20) - 10;
    s.c = Next(24);
    s.d = Next(24);
    s.picture = Next(6);
    s.alpha = Chance(20) ? 255 : Next(256);
    s.trans = Chance(70);
    s.mirror = Chance(30);
    s.bilinear = Chance(50);
    s.fill = Chance(50);
    s.argb = static_cast<uint32_t>(Next(1 << 30)) * 4u;
    return s;
  }

  // Most frames change one or two things, as frames of a game do.
  void Change() {
    const int changes = Next(3);
    for (int i = 0; i < changes; ++i) {
      Sprite &s = sprites_[static_cast<size_t>(Next(static_cast<int>(sprites_.size())))];
      switch (Next(6)) {
        case 0:
          s.x += Next(5) - 2;
          s.y += Next(5) - 2;
          break;
        case 1:
          s.alpha = Next(256);
          break;
        case 2:
          if (sprites_.size() < 20)
            sprites_.insert(sprites_.begin() + Next(static_cast<int>(sprites_.size())),
                            NewSprite());
          return;
        case 3:
          if (sprites_.size() > 2)
            sprites_.erase(sprites_.begin() + Next(static_cast<int>(sprites_.size())));
          return;
        case 4:
          s.picture = Next(6);
          break;
        default:
          s = NewSprite();
          break;
      }
    }
  }

  void Draw(const Sprite &sp) {
    const int graph = pictures_[static_cast<size_t>(sp.picture)];
    Both([&](Screen &s) {
      Renderer &r = s.renderer;
      r.SetBlendAlpha(sp.alpha);
      r.SetBilinear(sp.bilinear);
      switch (sp.kind) {
        case 0:
          return r.DrawRect(sp.x, sp.y, sp.c / 3, sp.d / 3, sp.c, sp.d, graph, sp.trans, sp.mirror);
        case 1:
          return r.DrawStretched(sp.x, sp.y, sp.a, sp.b, graph, sp.trans);
        case 2:
          return r.DrawThroughRule(sp.x, sp.y, graph, sp.trans,
                                   rules_[static_cast<size_t>(sp.picture % 2)], sp.c * 10, sp.d);
        default:
          return r.DrawBox(sp.x, sp.y, sp.a, sp.b, sp.argb, sp.fill);
      }
    });
  }

  // A graph drawn earlier in the frame goes, and another takes its place.
  void ReplacePicture(size_t which) {
    Both([&](Screen &s) { return s.graphs.Delete(pictures_[which]); });
    pictures_[which] = MakePicture();
  }

  void WriteInsideTheFrame() {
    const int x = Next(kWidth), y = Next(kHeight);
    Both([&](Screen &s) {
      s.renderer.BackBufferForWriting().SetPixel(x, y, 0xFFFF0000u);
      return 0;
    });
  }

  std::mt19937 random_;
  Screen byDifference_, inFull_;
  std::vector<int> pictures_, rules_;
  int capture_ = -1;
  std::vector<Sprite> sprites_;
};

bool Inside(PixelRect inner, PixelRect outer) {
  if (inner.Empty()) return true;
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

TEST(DrawByDifference, RandomScenesComeOutAsDrawnInFull) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomScene scene(seed);
    Image shown = scene.Composed();
    scene.TakeChangedArea();
    for (int frame = 0; frame < 60; ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      scene.BetweenFrames();
      scene.Frame();
      ASSERT_TRUE(scene.Composed().pixels == scene.DrawnInFull().pixels);
      const PixelRect changed = scene.TakeChangedArea();
      ASSERT_TRUE(Inside(ChangedRect(shown, scene.Composed()), changed));
      shown = scene.Composed();
    }
  }
}

// A scene of a background, a window and characters: a frame that adds one character makes
// only that character's pixels again.
TEST(DrawByDifference, AFrameMakesAgainOnlyWhatDiffers) {
  Screen s;
  s.renderer.SetScreenSize(kWidth, kHeight);
  const int background = s.graphs.MakeEmpty(kWidth, kHeight);
  const int glyph = s.graphs.MakeEmpty(4, 6);
  auto frame = [&](int characters) {
    s.renderer.BeginFrame();
    s.renderer.Clear();
    s.renderer.Draw(0, 0, background, false);
    s.renderer.SetBlendAlpha(128);
    s.renderer.DrawBox(0, 30, kWidth, kHeight, 0xFF202040u, true);
    s.renderer.SetBlendAlpha(255);
    for (int i = 0; i < characters; ++i) s.renderer.Draw(2 + 5 * i, 34, glyph, true);
    s.renderer.DrawBox(0, 0, 4, 4, 0xFFFFFFFFu, true);  // drawn over the text, unchanged
    s.renderer.EndFrame();
    return s.renderer.TakeChangedArea();
  };
  EXPECT_EQ(frame(3), (PixelRect{0, 0, kWidth, kHeight}));  // the first frame: all of it
  EXPECT_EQ(frame(4), (PixelRect{17, 34, 4, 6}));
  EXPECT_TRUE(frame(4).Empty());
  s.renderer.BackBufferForWriting(PixelRect{50, 2, 3, 3});
  EXPECT_EQ(frame(4), (PixelRect{50, 2, 3, 3}));
  s.renderer.SetBlendAlpha(255);
  s.renderer.Draw(0, 0, glyph, true);  // outside a frame: the next frame is made in full
  s.renderer.TakeChangedArea();
  EXPECT_EQ(frame(4), (PixelRect{0, 0, kWidth, kHeight}));
}

TEST(ChangedArea, OverlappingRectanglesMergeAndTheCountStaysSmall) {
  ChangedArea area;
  area.Add({0, 0, 10, 10});
  area.Add({5, 5, 10, 10});
  ASSERT_EQ(area.Rects().size(), 1u);
  EXPECT_EQ(area.Rects()[0], (PixelRect{0, 0, 15, 15}));
  area.Add({100, 0, 2, 2});
  EXPECT_EQ(area.Rects().size(), 2u);
  for (int i = 0; i < 20; ++i) area.Add({200 + 20 * i, 100, 5, 5});
  EXPECT_LE(area.Rects().size(), ChangedArea::kMostRects);
  for (size_t i = 0; i < area.Rects().size(); ++i)
    for (size_t j = i + 1; j < area.Rects().size(); ++j)
      EXPECT_TRUE(Intersection(area.Rects()[i], area.Rects()[j]).Empty());
  EXPECT_EQ(area.Bounds(), (PixelRect{0, 0, 585, 105}));
}

}  // namespace
}  // namespace hotaru
