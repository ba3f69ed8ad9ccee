#pragma once
// A headless engine for the font tests: the text renderer's buffers made, the game folder a
// fresh temporary folder, glyph sets small so that building one is quick.

#include <string>
#include <string_view>
#include <vector>

#include "core/engine_records.h"
#include "support/headless_engine.h"
#include "support/temp_dir.h"
#include "text/font_set.h"
#include "text/font_set_file.h"
#include "text/fonts.h"
#include "text/glyph_index.h"

namespace hotaru::test {

// "IPA明朝" and "IPAゴシック": the installed fonts the tests choose by name.
inline constexpr std::string_view kIpaMincho = "\x49\x50\x41\x96\xBE\x92\xA9";
inline constexpr std::string_view kIpaGothic = "\x49\x50\x41\x83\x53\x83\x56\x83\x62\x83\x4E";

class FontTestEngine {
 public:
  FontTestEngine() {
    game.platform().files.SetCurrentDir(dir.str());
    game.StartLibrary();
    CreateTextBuffers(e());
  }

  Engine &e() { return game.e(); }
  FontState &fonts() { return game.e().fonts; }

  // Builds the glyph set of a font at a size, as the configuration screen does.
  void Build(std::string_view name, int size) {
    fonts().name = std::string(name);
    fonts().size = size;
    buildFontSet(e());
  }

  // chooseFont with FONT_NAME and the message font size set; answers the frames it
  // presented (a set that was built shows its progress, one that was read shows nothing).
  int Choose(std::string_view name, int size) {
    e().settings.fontName = std::string(name);
    e().settings.messageFontSize = size;
    const int before = game.platform().PresentedFrames();
    chooseFont(e());
    return game.platform().PresentedFrames() - before;
  }

  std::string CacheFile() const { return dir.Read(kFontSetFileName); }

  // Every record of the glyph set as the engine answers it, in the cache file's form after
  // its header.
  std::vector<uint8_t> Records() {
    const size_t stride = GlyphRecordSize(fonts().cellWidth, fonts().cellHeight);
    std::vector<uint8_t> records;
    for (int index = 0; index < kGlyphRecords; ++index) {
      bool damaged = false;
      const uint8_t *record = fonts().fontSet.Record(index, &damaged);
      if (record) records.insert(records.end(), record, record + stride);
    }
    return records;
  }

  TempDir dir;
  HeadlessEngine game;
};

}  // namespace hotaru::test
