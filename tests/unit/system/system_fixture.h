#pragma once
// A headless game at 640 x 480 whose picture archive holds the pictures a test gives, with
// the ways system tests set configuration fields, point and click.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "authoring/archive_writer.h"
#include "authoring/picture_encoder.h"
#include "core/engine_records.h"
#include "panel/panel.h"
#include "platform/image.h"
#include "resources/archives.h"
#include "support/headless_engine.h"
#include "support/temp_dir.h"
#include "system/system.h"

namespace hotaru::test {

inline Image Solid(int width, int height, uint32_t argb) {
  Image image = Image::Make32(width, height);
  image.Fill(argb);
  return image;
}

class SystemTest : public ::testing::Test {
 protected:
  using Pictures = std::vector<std::pair<std::string, Image>>;

  void SetUp() override { Install({}); }

  // The game's picture archive holds the pictures; the library runs at the game's size.
  void Install(const Pictures &pictures) {
    game.platform().files.SetCurrentDir(dir.str());
    std::vector<ArchiveInput> entries;
    for (const auto &[name, image] : pictures)
      entries.push_back({name, EncodePicture(image), 0, 0});
    std::optional<std::vector<uint8_t>> gra = BuildArchive(ArchiveKind::kPicture, entries);
    std::optional<std::vector<uint8_t>> scr = BuildArchive(ArchiveKind::kScript, {});
    ASSERT_TRUE(gra && scr);
    dir.Write("kd_gra.ktd", *gra);
    dir.Write("kd_scr.ktd", *scr);
    ASSERT_EQ(OpenArchives(e()), 0);
    if (!started_) game.StartLibrary();
    started_ = true;
    e().core.GameMode = GM_SCRIPT;
    GameState(e(), S_GAME_RUNNING) = 1;
  }

  Engine &e() { return game.e(); }
  void Config8(int offset, int v) {
    e().settings.config[static_cast<size_t>(offset)] = static_cast<uint8_t>(v);
  }
  void Config16(int offset, int v) {
    Config8(offset, v & 0xFF);
    Config8(offset + 1, (v >> 8) & 0xFF);
  }
  void Control(int n, int left, int top, int right, int bottom) {
    e().settings.configRects[static_cast<size_t>(n)] = {left, top, right, bottom, true};
  }
  void PointAt(int x, int y) {
    e().core.MouseX = x;
    e().core.MouseY = y;
  }

  TempDir dir;
  HeadlessEngine game;

 private:
  bool started_ = false;
};

}  // namespace hotaru::test
