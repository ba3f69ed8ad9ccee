#pragma once
// A 1280 x 720 headless game for the title, dictionary, viewer and roll tests: a script
// archive of rule scripts compiled from their text, and a picture archive of solid pictures.

#include <string>
#include <utility>
#include <vector>

#include "authoring/picture_encoder.h"
#include "unit/script/script_fixture.h"

namespace hotaru::test {

struct SolidPicture {
  std::string name;
  int width, height;
  uint32_t argb;
};

class ScreensTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    e().settings.GameWidth = 1280;
    e().settings.GameHeight = 720;
    game.StartLibrary();
  }

  // The scripts (name, source) compiled into the script archive, the pictures into the
  // picture archive.
  void Install(const std::vector<std::pair<std::string, std::string>> &scripts,
               const std::vector<SolidPicture> &pictures = {}) {
    game.platform().files.SetCurrentDir(dir.str());
    std::vector<ArchiveInput> scriptEntries;
    for (const auto &[name, source] : scripts)
      scriptEntries.push_back({name, CompiledFile(source), 0, 0});
    std::vector<ArchiveInput> pictureEntries;
    for (const SolidPicture &p : pictures) {
      Image image = Image::Make32(p.width, p.height);
      image.Fill(p.argb);
      pictureEntries.push_back({p.name, EncodePicture(image), 0, 0});
    }
    std::optional<std::vector<uint8_t>> scr = BuildArchive(ArchiveKind::kScript, scriptEntries);
    std::optional<std::vector<uint8_t>> gra = BuildArchive(ArchiveKind::kPicture, pictureEntries);
    ASSERT_TRUE(scr && gra);
    dir.Write("kd_scr.ktd", *scr);
    dir.Write("kd_gra.ktd", *gra);
    ASSERT_EQ(OpenArchives(e()), 0);
  }

  void PointAt(int x, int y) {
    e().core.MouseX = x;
    e().core.MouseY = y;
  }
  uint32_t Pixel(int x, int y) { return game.platform().renderer.BackBuffer().Pixel(x, y); }
  void ClearScreen() { game.platform().renderer.Clear(); }
  int16_t &Var(int i) { return e().vars.V[static_cast<size_t>(i)]; }
};

}  // namespace hotaru::test
