#pragma once
// A running game whose script comes from a script archive in the test's folder, with a
// save folder of its own and a small thumbnail, and the ways save tests look at files.

#include <filesystem>
#include <string>
#include <vector>

#include "base/config_table.h"
#include "save/save.h"
#include "save/save_files.h"
#include "save/save_state.h"
#include "save/slot_format.h"
#include "text/message_text.h"
#include "unit/script/script_fixture.h"

namespace hotaru::test {

// Three lines of text, then a choice whose second option waits in a loop.
inline constexpr const char *kSaveStory =
    "!V1=11\n"
    "One.\n"
    "!V2=22\n"
    "Two.\n"
    "!V3=33\n"
    "Three.\n"
    "@SELECT\n"
    "{\n"
    "<Left\n"
    "!V4=1\n"
    "<Right\n"
    "!V4=2\n"
    "}\n"
    "Done.\n";

class SaveTest : public ScriptTest {
 protected:
  static constexpr int kThumbW = 16;
  static constexpr int kThumbH = 12;

  void SetUp() override {
    ScriptTest::SetUp();
    Config16(ConfigOffset("save_screen", "thumbnail_width"), kThumbW);
    Config16(ConfigOffset("save_screen", "thumbnail_height"), kThumbH);
    Config8(ConfigOffset("save_screen", "columns"), 2);
    Config8(ConfigOffset("save_screen", "rows"), 5);
    Config8(ConfigOffset("save_screen", "pages"), 5);
    Config8(ConfigOffset("save_screen", "auto_save_page"), 4);
    Config8(ConfigOffset("save_screen", "quick_save_page"), 5);
    e().settings.saveColumns = 2;
    e().settings.saveRows = 5;
    InstallScripts({{"STORY", CompiledFile(kSaveStory), 0, 0}});
    std::filesystem::create_directories(dir / "save");
    e().saves.folder = (dir / "save").string();
    e().core.SaveDir = e().saves.folder;
    ASSERT_TRUE(LoadScript(e(), "STORY", 0));
  }

  void Config8(int offset, int v) {
    e().settings.config[static_cast<size_t>(offset)] = static_cast<uint8_t>(v);
  }
  void Config16(int offset, int v) {
    Config8(offset, v & 0xFF);
    Config8(offset + 1, (v >> 8) & 0xFF);
  }

  std::filesystem::path SlotFile(int slot) { return SlotPath(e(), slot); }
  bool SlotExists(int slot) { return std::filesystem::exists(SlotFile(slot)); }
  std::vector<uint8_t> ReadSlotBytes(int slot) {
    const std::string s = dir.Read(std::filesystem::relative(SlotFile(slot), dir.path()).string());
    return {s.begin(), s.end()};
  }
  void WriteSlotBytes(int slot, const std::vector<uint8_t> &bytes) {
    dir.Write(std::filesystem::relative(SlotFile(slot), dir.path()).string(), bytes);
  }
  // Runs records until the next message line or a menu; the line before is shown whole
  // and its click wait passed.
  void RunToWait() {
    for (int i = 0; i < 100 && e().core.GameMode == GM_SCRIPT; ++i) {
      for (int k = 0; k < 100 && IsTextAppearing(e()); ++k) {
        FinishText(e());
        updateMessage(e());
      }
      e().core.WaitState = WS_RUN;
      if (ScriptStep(e(), 0) == 1 && (IsTextAppearing(e()) || e().core.GameMode != GM_SCRIPT))
        return;
    }
  }
  std::string Caption(int slot) {
    const std::vector<uint8_t> bytes = ReadSlotBytes(slot);
    return CaptionOf(bytes);
  }
};

}  // namespace hotaru::test
