// One full page of message text in a 1280 x 720 game: three lines of 30 characters (kanji,
// kana, punctuation that hangs, a ruby and a colour code) in a solid-colour window, with
// the glyph set of a real font at 24 pixels.
//   build/release/bench/bench_message_page
// "layout_page" clears the page and lays the three lines out whole, as a click that shows
// the rest of a page does; "draw_window_page" draws the window with that page, the work of
// every frame that shows it; "layout_and_draw_page" is both. The "translated_" ones do the
// same with the page's English translation (about the same width, three times the
// characters): shaped, wrapped and drawn from the cache of shaped glyphs, a page that must
// not cost more than the Japanese one; "page_shown_a_second" lays a page out once and draws
// it for 60 frames, as a player reads it. Each is reported as
// "vs_memcpy", its CPU time over the CPU time of a memcpy of one frame's bytes measured in
// the same run, and as "cpu_us".

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

#include "core/engine_records.h"
#include "cpu_time.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "text/fonts.h"
#include "text/message_text.h"
#include "text/message_window.h"
#include "text/text_config.h"
#include "text/translation.h"

namespace hotaru {
namespace {

using bench::MeasureAgainstMemcpy;
constexpr int kWidth = bench::kFrameWidth;
constexpr int kHeight = bench::kFrameHeight;
constexpr int kFontSize = 24;
// "ＭＳ 明朝", the default message font, drawn with IPAMincho.
constexpr const char *kFontName = "\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9";

// Three lines of one page in Shift-JIS, each (nearly) filling its row, one with a ruby
// and a colour code, one ending in a closing bracket that hangs.
const char *const kPage[] = {
    // "夏の夜。川べりに、提灯の灯りがゆれている。月はまだ高い。"
    "\x89\xC4\x82\xCC\x96\xE9\x81\x42\x90\xEC\x82\xD7\x82\xE8\x82\xC9\x81\x41\x92\xF1\x93\x94"
    "\x82\xCC\x93\x94\x82\xE8\x82\xAA\x82\xE4\x82\xEA\x82\xC4\x82\xA2\x82\xE9\x81\x42\x8C\x8E"
    "\x82\xCD\x82\xDC\x82\xBE\x8D\x82\x82\xA2\x81\x42",
    // "わたしの名前は[~ほたる]蛍。この川には、毎年[C FD8]蛍[C FFF]が帰ってくるんです。"
    "\x82\xED\x82\xBD\x82\xB5\x82\xCC\x96\xBC\x91\x4F\x82\xCD\x5B\x7E\x82\xD9\x82\xBD\x82\xE9"
    "\x5D\x8C\x75\x81\x42\x82\xB1\x82\xCC\x90\xEC\x82\xC9\x82\xCD\x81\x41\x96\x88\x94\x4E\x5B"
    "\x43\x20\x46\x44\x38\x5D\x8C\x75\x5B\x43\x20\x46\x46\x46\x5D\x82\xAA\x8B\x41\x82\xC1\x82"
    "\xC4\x82\xAD\x82\xE9\x82\xF1\x82\xC5\x82\xB7\x81\x42",
    // "ほら、もう光りはじめた。……きれいでしょう？「ええ。」"
    "\x82\xD9\x82\xE7\x81\x41\x82\xE0\x82\xA4\x8C\xF5\x82\xE8\x82\xCD\x82\xB6\x82\xDF\x82\xBD"
    "\x81\x42\x81\x63\x81\x63\x82\xAB\x82\xEA\x82\xA2\x82\xC5\x82\xB5\x82\xE5\x82\xA4\x81\x48"
    "\x81\x75\x82\xA6\x82\xA6\x81\x42\x81\x76",
};

// The page in English, as a translation shows it: each line fills its row or wraps.
const char *const kTranslatedPage[] = {
    "A summer night. By the river, the light of the paper lanterns sways. The moon is still "
    "high.",
    "My name is [~firefly]Hotaru. Every year the [C FD8]fireflies[C FFF] come back to this "
    "river.",
    "Look, they are starting to glow... Aren't they pretty? \u201CYes.\u201D",
};

void SetWord(Engine &e, int offset, int value) {
  e.settings.config[static_cast<size_t>(offset)] = static_cast<uint8_t>(value);
  e.settings.config[static_cast<size_t>(offset + 1)] = static_cast<uint8_t>(value >> 8);
}

// A headless game with the glyph set built and the window of a typical game: 1200 x 200
// at the foot of the screen, 30 characters a line, 4 lines.
struct PageGame {
  std::unique_ptr<Platform> platform =
      std::make_unique<Platform>(std::make_unique<HeadlessBackend>(), PlatformOptions{});
  Engine e{*platform};
  std::string folder;

  bool translated = false;

  explicit PageGame(bool english = false) : translated(english) {
    char pattern[] = "/tmp/hotaru-bench-XXXXXX";
    folder = mkdtemp(pattern);
    platform->files.SetCurrentDir(folder);
    e.settings.GameWidth = kWidth;
    e.settings.GameHeight = kHeight;
    platform->Start(kWidth, kHeight, WindowSettings{});
    CreateTextBuffers(e);
    e.fonts.name = kFontName;
    e.fonts.size = kFontSize;
    buildFontSet(e);

    SetWord(e, config::kWindowSize, 1200);
    SetWord(e, config::kWindowSize + 2, 200);
    SetWord(e, config::kWindowX, 40);
    SetWord(e, config::kWindowX + 2, 500);
    SetWord(e, config::kTextWidth, 1120);
    SetWord(e, config::kTextWidth + 2, 170);
    SetWord(e, config::kTextX, 40);
    SetWord(e, config::kTextX + 2, 24);
    SetWord(e, config::kPitchX, kFontSize);
    SetWord(e, config::kPitchX + 2, 40);
    SetWord(e, config::kCharsPerLine, 30);
    SetWord(e, config::kCharsPerLine + 2, 4);
    e.vars.S[S_REFRESH_RATE] = 60;
    e.vars.S[S_TEXT_COLOUR] = static_cast<int32_t>(0xFFFFFFFF);
    e.vars.G[PS_WINDOW_OPACITY] = 200;
    e.core.GameMode = GM_SCRIPT;
    setupWindow(e);
    LayOut();
  }
  ~PageGame() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  void LayOut() {
    clearPage(e);
    for (size_t i = 0; i < std::size(kPage); ++i) {
      if (translated) {
        StartMessageLine(e, kPage[i], 0xFFFFFFFF, ShownText{kTranslatedPage[i], true});
      } else {
        StartMessageLine(e, kPage[i], 0xFFFFFFFF);
      }
      updateMessage(e);
      FinishText(e);
    }
  }

  void Draw() { DrawMessageWindow(e); }
};

void Register(double memcpySeconds) {
  for (const bool english : {false, true}) {
    const std::string prefix = english ? "translated_" : "";
    benchmark::RegisterBenchmark((prefix + "layout_page").c_str(), [=](benchmark::State &state) {
      PageGame game(english);
      MeasureAgainstMemcpy(state, memcpySeconds, [&] { game.LayOut(); });
      state.SetLabel(english ? "one text layer"
                             : std::to_string(game.e.message.glyphCount) + " glyphs");
    });
    benchmark::RegisterBenchmark((prefix + "draw_window_page").c_str(),
                                 [=](benchmark::State &state) {
                                   PageGame game(english);
                                   MeasureAgainstMemcpy(state, memcpySeconds, [&] { game.Draw(); });
                                 });
    // A page as a player reads it: laid out once, then shown for a second (60 frames).
    benchmark::RegisterBenchmark((prefix + "page_shown_a_second").c_str(),
                                 [=](benchmark::State &state) {
                                   PageGame game(english);
                                   MeasureAgainstMemcpy(state, memcpySeconds, [&] {
                                     game.LayOut();
                                     for (int frame = 0; frame < 60; ++frame) game.Draw();
                                   });
                                 });
    benchmark::RegisterBenchmark((prefix + "layout_and_draw_page").c_str(),
                                 [=](benchmark::State &state) {
                                   PageGame game(english);
                                   MeasureAgainstMemcpy(state, memcpySeconds, [&] {
                                     game.LayOut();
                                     game.Draw();
                                   });
                                 });
  }
}

}  // namespace
}  // namespace hotaru

int main(int argc, char **argv) {
  return hotaru::bench::RunAgainstFrameMemcpy(argc, argv, hotaru::Register);
}
