#pragma once
// A fresh engine with a small screen and a game folder whose archives hold the pictures
// (and definition scripts) a test names, and ways to look at what the scene shows.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "authoring/archive_writer.h"
#include "authoring/picture_encoder.h"
#include "core/engine_records.h"
#include "graphics/scene.h"
#include "graphics/scene_values.h"
#include "resources/archives.h"
#include "support/headless_engine.h"
#include "support/temp_dir.h"

namespace hotaru::test {

inline constexpr int kScreenWidth = 160;
inline constexpr int kScreenHeight = 120;

// A picture of the engine's format in one colour; `mark`, when not 0, colours its top-left
// pixel so that a test can see where the picture landed.
inline ArchiveInput Picture(std::string name, int width, int height, uint32_t argb,
                            uint32_t mark = 0) {
  Image image = Image::Make32(width, height);
  image.Fill(argb);
  if (mark != 0) image.SetPixel(0, 0, mark);
  return {std::move(name), EncodePicture(image), 0, 0};
}

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    e().settings.GameWidth = kScreenWidth;
    e().settings.GameHeight = kScreenHeight;
    game.StartLibrary();
    game.platform().files.SetCurrentDir(dir.str());
    // Layout positions of one to five sprites on this screen (start(n) = 0, 0, 1, 3, 6, 10).
    const int layout[15] = {80, 50, 110, 30, 80, 130, 20, 60, 100, 140, 16, 48, 80, 112, 144};
    for (int i = 0; i < 15; ++i) S(S_SPRITE_LAYOUT_X + i) = layout[i];
  }

  // The game folder's picture archive and script archive; the archives are then opened.
  void Install(const std::vector<ArchiveInput> &pictures,
               const std::vector<ArchiveInput> &scripts = {}) {
    std::optional<std::vector<uint8_t>> gra = BuildArchive(ArchiveKind::kPicture, pictures);
    std::optional<std::vector<uint8_t>> scr = BuildArchive(ArchiveKind::kScript, scripts);
    ASSERT_TRUE(gra && scr);
    dir.Write("kd_gra.ktd", *gra);
    dir.Write("kd_scr.ktd", *scr);
    ASSERT_EQ(OpenArchives(e()), 0);
  }

  Engine &e() { return game.e(); }
  GraphicsState &g() { return e().graphics; }
  int32_t &S(int index) { return GameState(e(), index); }

  int Pending(const std::string &operation) {
    auto it = e().diagnostics.pendingCalls.find(operation);
    return it == e().diagnostics.pendingCalls.end() ? 0 : it->second;
  }
  // The transition the commands since the last call left running: its effect, 0 when they
  // only captured the frame, -1 when none; then it is ended, so the next call starts afresh.
  int TakeTransition() {
    int effect = e().core.EffectState != 0  ? g().transition.effect
                 : e().core.RepeatStep != 0 ? 0
                                            : -1;
    EndTransitionNow(e());
    e().core.RepeatStep = 0;
    return effect;
  }
  // What the script report received while `run` ran.
  std::string Reported(const std::function<void()> &run) { return game.Traced(run); }

  // 0xAARRGGBB of a graph's or a soft image's pixel; 0 when the handle names nothing.
  uint32_t GraphPixel(int graph, int x, int y) {
    const Graph *g = e().platform.graphs.Get(graph);
    return g ? g->image.Pixel(x, y) : 0;
  }
  uint32_t SoftPixel(int image, int x, int y) {
    const Image *i = e().platform.softImages.Get(image);
    return i ? i->Pixel(x, y) : 0;
  }

  // The scene drawn from its records as a frame shows it, without zoom, shake, motion or
  // the message window: the background and its overlays, objects of layer 1, the sprites
  // with their parts, the overlay picture, objects of layers 2 and 3.
  void DrawScene() {
    Renderer &r = e().platform.renderer;
    r.Clear();
    r.SetBlendAlpha(255);
    const BackgroundLayer &bg = g().background;
    r.Draw(0, 0, bg.graph, false);
    for (int i = 0; i < bg.overlayCount; ++i) {
      const AgedPicture &o =
          bg.overlayCache[static_cast<size_t>(bg.overlaySlots[static_cast<size_t>(i)])];
      r.Draw(o.x, o.y, o.graph, true);
    }
    DrawObjects(1);
    const int slots = g().spriteCount == -1 ? kSpriteSlots : g().spriteCount;
    for (int i = 0; i < slots; ++i) DrawSprite(g().sprites[static_cast<size_t>(i)]);
    r.Draw(0, 0, g().overlay.graph, true);
    DrawObjects(2);
    DrawObjects(3);
  }
  uint32_t ScreenPixel(int x, int y) {
    return e().platform.renderer.BackBuffer().Pixel(x, y) & 0xFFFFFF;
  }

  TempDir dir;
  HeadlessEngine game;

 private:
  void DrawSprite(const SpriteSlot &s) {
    if (s.layers == 0 || s.layerIndex[0] < 0) return;
    Renderer &r = e().platform.renderer;
    r.Draw(s.x, s.y, g().spritePictures[static_cast<size_t>(s.layerIndex[0])].graph, true);
    for (int j = 1; j < s.layers; ++j) {
      const int part = s.layerIndex[static_cast<size_t>(j)];
      if (part < 0) continue;
      const AgedPicture &p = g().partPictures[static_cast<size_t>(part)];
      r.Draw(s.x + p.x, s.y + p.y, p.graph, true);
    }
  }
  void DrawObjects(int layer) {
    Renderer &r = e().platform.renderer;
    for (int i = 0; i < kSceneObjects; ++i) {
      if (ObjectField(e(), i, kObjectLayer) != layer) continue;
      r.SetBlendAlpha(ObjectField(e(), i, kObjectAlpha));
      r.Draw(ObjectField(e(), i, kObjectX), ObjectField(e(), i, kObjectY),
             g().objects[static_cast<size_t>(i)].graph, true);
    }
    r.SetBlendAlpha(255);
  }
};

}  // namespace hotaru::test
