#pragma once
// A started headless engine whose scene tables the composition tests fill directly, with
// pictures made of solid colours, and the back buffer read back by pixel.

#include <gtest/gtest.h>

#include <cstdint>

#include "core/engine_records.h"
#include "core/frame_composition.h"
#include "graphics/composition.h"
#include "graphics/scene.h"
#include "support/headless_engine.h"

namespace hotaru::test {

class ComposeTest : public ::testing::Test {
 protected:
  explicit ComposeTest(int width = 64, int height = 48) {
    game.e().settings.GameWidth = width;
    game.e().settings.GameHeight = height;
    game.StartLibrary();
    e().core.GameMode = GM_SCRIPT;
  }

  Engine &e() { return game.e(); }
  int32_t &S(int index) { return e().vars.S[static_cast<size_t>(index)]; }

  // A graph of w x h in one colour (0xAARRGGBB).
  int Solid(int w, int h, uint32_t argb) {
    Image image = Image::Make32(w, h);
    image.Fill(argb);
    return e().platform.graphs.FromSoftImage(image);
  }
  // The same as a soft image.
  int SolidImage(int w, int h, uint32_t argb) {
    const int handle = e().platform.softImages.Make(w, h);
    e().platform.softImages.Get(handle)->Fill(argb);
    return handle;
  }
  // A graph whose columns left of `from` are transparent and the rest opaque.
  int OpaqueFrom(int from, uint32_t argb) {
    Image image = Image::Make32(width(), height());
    for (int y = 0; y < height(); ++y)
      for (int x = from; x < width(); ++x) image.SetPixel(x, y, argb);
    return e().platform.graphs.FromSoftImage(image);
  }

  void Background(uint32_t argb) { e().graphics.background.graph = Solid(width(), height(), argb); }
  // Object i on a layer at (x, y) with a picture of w x h.
  void Object(int i, int layer, int x, int y, int graph, int alpha = 255) {
    int32_t *record = &e().vars.S[static_cast<size_t>(S_OBJECTS + kObjectFields * i)];
    record[kObjectLayer] = layer;
    record[kObjectX] = x;
    record[kObjectY] = y;
    record[kObjectAlpha] = alpha;
    e().graphics.objects[static_cast<size_t>(i)].graph = graph;
  }
  // Layout sprite `slot` at (x, y) showing `graph` from sprite cache slot `cacheSlot`,
  // fully shown and at rest.
  void LayoutSprite(int slot, int cacheSlot, int x, int y, int graph) {
    AgedPicture &picture = e().graphics.spritePictures[static_cast<size_t>(cacheSlot)];
    picture.graph = graph;
    picture.age = 10;
    SpriteSlot &s = e().graphics.sprites[static_cast<size_t>(slot)];
    s.layers = 1;
    s.layerIndex[0] = cacheSlot;
    s.x = x;
    s.y = y;
    S(S_SPRITE_MOTION_ALPHA + slot) = 255 * 256;
  }

  // A cross-fade (effect 1) at its start, over the captured frame `capture`.
  void RunningFade(int capture) {
    TransitionState &t = e().graphics.transition;
    t.effect = 1;
    t.counter = 255;
    t.captureGraph = capture;
  }

  void Compose() { composeFrame(e()); }
  uint32_t Pixel(int x, int y) { return e().platform.renderer.BackBuffer().Pixel(x, y); }
  int width() { return e().settings.GameWidth; }
  int height() { return e().settings.GameHeight; }

  HeadlessEngine game;
};

}  // namespace hotaru::test
