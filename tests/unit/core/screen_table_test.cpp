// The table of system screens and game modes: a row for every value with every entry filled,
// and every screen and mode, opened in the demo game, gives the gamepad its hot spots, shows
// the same picture after every graph was dropped and made again, and is closed by the way
// back to the script and by a load.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "authoring/archive_writer.h"
#include "core/frame_composition.h"
#include "core/frame_loop.h"
#include "core/hot_spots.h"
#include "core/input_dispatch.h"
#include "core/screen_table.h"
#include "platform/encoding.h"
#include "resources/archives.h"
#include "save/save.h"
#include "script/compiler/compiled_file.h"
#include "script/compiler/script_compiler.h"
#include "script/contexts.h"
#include "support/demo_run.h"
#include "support/plain_bytes.h"
#include "system/return_to_script.h"
#include "system/system.h"
#include "system/system_commands.h"
#include "text/backlog.h"
#include "text/message_window.h"
#include "title/title.h"

namespace hotaru {
namespace {

// The entries of a row that are not filled.
std::vector<std::string> Unfilled(const SystemScreenRow &r) {
  std::vector<std::string> missing;
  auto need = [&](const void *entry, const char *name) {
    if (entry == nullptr) missing.push_back(name);
  };
  need(reinterpret_cast<const void *>(r.frame), "frame");
  need(reinterpret_cast<const void *>(r.beforeDraw), "beforeDraw");
  need(reinterpret_cast<const void *>(r.draw), "draw");
  need(reinterpret_cast<const void *>(r.press), "press");
  need(reinterpret_cast<const void *>(r.release), "release");
  need(reinterpret_cast<const void *>(r.hover), "hover");
  need(reinterpret_cast<const void *>(r.wheel), "wheel");
  need(reinterpret_cast<const void *>(r.hotSpots), "hotSpots");
  need(reinterpret_cast<const void *>(r.restoreGraphs), "restoreGraphs");
  need(reinterpret_cast<const void *>(r.close), "close");
  return missing;
}

std::vector<std::string> Unfilled(const GameModeRow &r) {
  std::vector<std::string> missing;
  auto need = [&](const void *entry, const char *name) {
    if (entry == nullptr) missing.push_back(name);
  };
  need(reinterpret_cast<const void *>(r.frame), "frame");
  need(reinterpret_cast<const void *>(r.draw), "draw");
  need(reinterpret_cast<const void *>(r.press), "press");
  need(reinterpret_cast<const void *>(r.hover), "hover");
  need(reinterpret_cast<const void *>(r.wheel), "wheel");
  need(reinterpret_cast<const void *>(r.hotSpots), "hotSpots");
  need(reinterpret_cast<const void *>(r.restoreGraphs), "restoreGraphs");
  need(reinterpret_cast<const void *>(r.snapshot), "snapshot");
  need(reinterpret_cast<const void *>(r.close), "close");
  return missing;
}

template <typename Row>
void CheckRows(std::span<const Row> rows, std::span<const int> values, const char *what) {
  ASSERT_EQ(rows.size(), values.size()) << what << ": one row for each value";
  std::set<std::string> names;
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row &row = rows[i];
    EXPECT_EQ(row.value, values[i]) << what << " row " << i << ": the rows follow the values";
    EXPECT_TRUE(names.insert(row.name).second) << what << " row " << i << " has another's name";
    for (const std::string &entry : Unfilled(row))
      ADD_FAILURE() << what << " \"" << row.name << "\" has no " << entry << " entry";
  }
}

TEST(ScreenTable, EveryValueHasARowWithEveryEntry) {
  CheckRows(kScreenTable.screens, std::span<const int>(kSystemScreenValues), "system screen");
  CheckRows(kScreenTable.modes, std::span<const int>(kGameModeValues), "game mode");
}

// The story of every sample: a scene and a page that waits for its click, then the second
// page, which a choice or a map shows with it and the script mode waits on.
constexpr const char *kStory = "@BG BG_RIVER,0\n@UPDATE 4\n@WIN_OPEN 0\n一つめ。\n二つめ。\n";
constexpr int kSlot = 3;

struct Sample {
  int gameMode, systemScreen;  // what the sample opens
  const char *after;           // the script after the second page
  void (*open)(Engine &);      // then, for a system screen
  bool clickable;              // something on screen takes clicks
  int modeAfterReturn;         // the way back to the script leaves this mode
};

void Stay(Engine &) {}

// Every mode in the script, then every system screen over the script's second page.
const Sample kSamples[] = {
    {GM_STOPPED, SS_NONE, "@RETURN\n", Stay, false, GM_STOPPED},
    {GM_SCRIPT, SS_NONE, "", Stay, true, GM_SCRIPT},
    {GM_CHOICE, SS_NONE, "@SELECT\n{\n<川へ\n<山へ\n}\n", Stay, true, GM_SCRIPT},
    {GM_CLICKMAP, SS_NONE, "@CLICKMAP TOWN\n{\n<家\n<神社\n<橋\n}\n", Stay, true, GM_SCRIPT},
    {GM_TITLE, SS_NONE, "@MAP TITLE\n", Stay, true, GM_SCRIPT},
    {GM_VIEWER, SS_NONE, "@VIEWER 1\n", Stay, true, GM_SCRIPT},
    {GM_ROLL, SS_NONE, "@ROLLMODE 1,640,600,40\n蛍\n@SLEEP 60000\n", Stay, false, GM_ROLL},
    // The library is hotaru's screen before any game; here it opens over the demo's page.
    {GM_LIBRARY, SS_NONE, "", [](Engine &e) { e.core.GameMode = GM_LIBRARY; }, true, GM_LIBRARY},
    {GM_SCRIPT, SS_WINDOW_HIDDEN, "",
     [](Engine &e) { RunSystemCommand(e, system_command::kHideWindow); }, false, GM_SCRIPT},
    {GM_SCRIPT, SS_BACKLOG, "", [](Engine &e) { RunSystemCommand(e, system_command::kBacklog); },
     true, GM_SCRIPT},
    {GM_SCRIPT, SS_BACKLOG_WINDOW, "", OpenWindowBacklog, false, GM_SCRIPT},
    {GM_SCRIPT, SS_CONFIG, "", OpenConfigScreen, true, GM_SCRIPT},
    {GM_SCRIPT, SS_SAVELOAD, "", OpenSaveScreen, true, GM_SCRIPT},
    {GM_SCRIPT, SS_DICTIONARY, "", OpenDictionary, true, GM_SCRIPT},
    {GM_SCRIPT, SS_PANIC, "", [](Engine &e) { RunSystemCommand(e, system_command::kPanic); }, false,
     GM_SCRIPT},
};

std::string Shown(const Sample &s) {
  return std::string(ModeRowFor(kScreenTable, s.gameMode).name) + " / " +
         ScreenRowFor(kScreenTable, s.systemScreen).name;
}

// A 2 x 2 white bitmap for the panic picture.
std::string PanicBitmap() {
  std::string b(54 + 16, '\0');
  auto put32 = [&](size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(10, 54);
  put32(14, 40);
  put32(18, 2);
  put32(22, 2);
  b[26] = 1;
  b[28] = 32;
  for (size_t i = 54; i < b.size(); ++i) b[i] = '\xFF';
  return b;
}

std::string ScriptName(const Sample &s) {
  return "SAMPLE" + std::to_string(&s - kSamples);
}

// The samples' scripts for an append archive of the demo, where a load finds them again.
std::vector<uint8_t> SampleArchive() {
  std::vector<ArchiveInput> scripts;
  for (const Sample &s : kSamples) {
    const std::string source = Utf8ToSjis(std::string(kStory) + s.after).value();
    scripts.push_back({ScriptName(s),
                       WriteCompiledFile(CompileSource(source, {}, CompileModes{}).script),
                       kAppendScript, 0});
  }
  return BuildArchive(ArchiveKind::kAppend, scripts).value();
}

// The demo with the samples' scripts and a panic picture, a sample's script started in it
// and run to its first page.
class SampleRun {
 public:
  SampleRun(const Sample &s, const std::vector<uint8_t> &archive) : s_(s) {
    demo_.game().Write("kd_apnd1.ktd", archive);
    demo_.game().Write("PANIC.BMP", PanicBitmap());
    EXPECT_EQ(OpenArchives(e()), 0);
    e().core.GameMode = GM_SCRIPT;
    GameState(e(), S_GAME_RUNNING) = 1;
    EXPECT_TRUE(LoadScript(e(), ScriptName(s), 0));
    RunFramesUntil([&] { return e().core.WaitState == WS_CLICK_TEXT; });
    firstPageLine_ = e().script.contexts[0].line;
  }

  Engine &e() { return demo_.e(); }

  // On to the mode and the screen of the sample: the first page's wait (again after a load)
  // passed with a click.
  void Open() {
    CoreState &c = e().core;
    auto reached = [&] {
      const bool pastFirstPage = e().script.contexts[0].line > firstPageLine_;
      return c.GameMode == s_.gameMode &&
             (s_.gameMode != GM_SCRIPT || (c.WaitState == WS_CLICK_TEXT && pastFirstPage));
    };
    for (int frame = 0; frame < 300 && !reached(); ++frame) {
      if (c.WaitState == WS_CLICK_TEXT) MousePress(e(), kMouseLeft);
      RunOneFrame(e());
    }
    s_.open(e());
    // A fade of the window or a transition is drawn from a picture the graphs' loss forgets.
    RunFramesUntil([&] { return c.EffectState == 0 && e().window.fade.framesLeft == 0; });
  }
  // The screen composed until a frame shows what the one before it showed.
  std::vector<uint8_t> SettledScreen() {
    std::vector<uint8_t> last;
    for (int frame = 0; frame < 300; ++frame) {
      composeFrame(e());
      std::vector<uint8_t> now = Screen();
      if (now == last) return last;
      last = std::move(now);
    }
    ADD_FAILURE() << "the screen never settles";
    return last;
  }
  std::vector<uint8_t> Screen() { return test::PlainBytes(demo_.Screen().pixels); }
  // The soft images alive once the saved game is loaded, but for those the picture cache
  // keeps for pictures shown before.
  int PicturesAfterLoading() {
    EXPECT_TRUE(ReadSave(e(), kSlot));
    int cached = 0;
    for (const CachedPicture &p : e().graphics.pictures.entries) cached += p.softImage >= 0;
    return e().platform.softImages.LiveCount() - cached;
  }

 private:
  void RunFramesUntil(const std::function<bool()> &reached) {
    for (int frame = 0; frame < 300 && !reached(); ++frame) RunOneFrame(e());
  }

  const Sample &s_;
  test::DemoRun demo_;
  int firstPageLine_ = 0;
};

TEST(ScreenTableInTheDemo, EveryScreenAndModeIsReachedRestoredAndClosed) {
  const std::vector<uint8_t> archive = SampleArchive();
  std::set<std::string> covered;
  for (const Sample &s : kSamples) {
    SCOPED_TRACE(Shown(s));
    covered.insert(ModeRowFor(kScreenTable, s.gameMode).name);
    covered.insert(ScreenRowFor(kScreenTable, s.systemScreen).name);
    SampleRun run(s, archive);
    Engine &e = run.e();
    ASSERT_TRUE(WriteSave(e, kSlot));
    const int atThePage = run.PicturesAfterLoading();

    run.Open();
    ASSERT_EQ(e.core.GameMode, s.gameMode) << "the sample does not reach its mode";
    ASSERT_EQ(e.core.SystemScreen, s.systemScreen) << "the sample does not open its screen";
    EXPECT_EQ(!HotSpots(e).empty(), s.clickable) << "the gamepad's hot spots";

    const std::vector<uint8_t> before = run.SettledScreen();
    restoreGraphics(e, true);
    composeFrame(e);
    EXPECT_TRUE(run.Screen() == before)
        << "another picture after every graph was dropped and made again";

    ReturnToScript(e);
    EXPECT_EQ(e.core.GameMode, s.modeAfterReturn) << "after the way back to the script";
    if (s.systemScreen == SS_PANIC) {
      EXPECT_EQ(e.core.SystemScreen, SS_PANIC) << "the panic picture stays until a click";
      MousePress(e, kMouseLeft);
    }
    EXPECT_EQ(e.core.SystemScreen, SS_NONE) << "after the way back to the script";
    // The staff roll ends itself: the way back and a load leave it running. The library
    // has no script to go back to.
    if (s.gameMode == GM_ROLL || s.gameMode == GM_LIBRARY) continue;
    EXPECT_EQ(run.PicturesAfterLoading(), atThePage) << "the way back kept pictures";

    if (s.systemScreen != SS_NONE) continue;  // a load leaves the system screens to their own
    run.Open();
    EXPECT_EQ(run.PicturesAfterLoading(), atThePage) << "the load kept the mode's pictures";
  }
  for (const SystemScreenRow &row : kScreenTable.screens)
    EXPECT_TRUE(covered.count(row.name)) << "no sample opens \"" << row.name << "\"";
  for (const GameModeRow &row : kScreenTable.modes)
    EXPECT_TRUE(covered.count(row.name)) << "no sample opens \"" << row.name << "\"";
}

}  // namespace
}  // namespace hotaru
