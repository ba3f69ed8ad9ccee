// Saving into slots and loading them back: the rotations of the reserved pages, copies and
// moves, and loads that refuse a damaged file before the running game is touched.

#include <gtest/gtest.h>

#include "base/bytes.h"
#include "core/state_dump.h"
#include "panel/panel.h"
#include "save/save_internal.h"
#include "script/contexts.h"
#include "system/system.h"
#include "unit/save/save_fixture.h"

namespace hotaru::test {
namespace {

class SlotTest : public SaveTest {
 protected:
  // V5 of a slot file: which save it is.
  int Mark(int slot) {
    const std::vector<uint8_t> bytes = ReadSlotBytes(slot);
    return ReadLE16s(bytes.data() + kHeaderBlockBytes + kThumbW * kThumbH * 4 + 2 * 5);
  }
  void SaveMarked(int slot, int mark) {
    e().vars.V[5] = static_cast<int16_t>(mark);
    ASSERT_TRUE(WriteSave(e(), slot));
  }
  int QuickFirst() { return FirstSlotOfPage(e(), QuickSavePage(e())); }
};

TEST_F(SlotTest, QuickSavesRotateThroughTheirPage) {
  struct Case {
    int used;                // slots of the rotation in use before the save
    std::vector<int> marks;  // V5 of the rotation's slots afterwards, 0 for none
  };
  const Case cases[] = {
      {0, {100, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {5, {100, 1, 2, 3, 4, 5, 0, 0, 0, 0}},
      {10, {100, 1, 2, 3, 4, 5, 6, 7, 8, 9}},  // the tenth and oldest is gone
  };
  const int first = QuickFirst();
  ASSERT_EQ(first, 41);
  for (const Case &c : cases) {
    for (int k = 0; k < kRotationSlots; ++k) std::filesystem::remove(SlotFile(first + k));
    for (int k = 0; k < c.used; ++k) SaveMarked(first + k, k + 1);
    e().vars.V[5] = 100;
    ASSERT_TRUE(QuickSave(e()));
    for (int k = 0; k < kRotationSlots; ++k) {
      const int want = c.marks[static_cast<size_t>(k)];
      EXPECT_EQ(SlotExists(first + k), want != 0) << c.used << " used, slot " << first + k;
      if (want != 0) {
        EXPECT_EQ(Mark(first + k), want) << c.used << " used, slot " << first + k;
      }
    }
    EXPECT_FALSE(std::filesystem::exists(RotationTempPath(e())));
  }
}

TEST_F(SlotTest, NoRotationWithoutARunningGame) {
  const int first = QuickFirst();
  SaveMarked(first, 1);
  e().vars.S[S_GAME_RUNNING] = 0;
  EXPECT_FALSE(QuickSave(e()));
  EXPECT_FALSE(SlotExists(first + 1)) << "the old save was not moved on";
  e().vars.S[S_GAME_RUNNING] = 1;
  e().vars.S[S_SAVE_CONTROL] = 1;
  EXPECT_FALSE(AutoSave(e())) << "SAVECTRL forbids automatic saves";
}

TEST_F(SlotTest, ReservedPagesLeaveTheLatestSaveAlone) {
  SaveMarked(3, 3);
  EXPECT_EQ(e().saves.screen.latest, 3);
  ASSERT_TRUE(QuickSave(e()));
  ASSERT_TRUE(AutoSave(e()));
  EXPECT_EQ(e().saves.screen.latest, 3);
  EXPECT_EQ(e().platform.registry.ReadInt(e().settings.GameRegistryKey(),
                                          e().settings.registrySectionName, "LATEST_SAVE", 0),
            3);
}

TEST_F(SlotTest, MovingOntoAUsedSlotSwapsAndTheLatestFollows) {
  SaveMarked(9, 9);
  SaveMarked(5, 5);  // the latest
  ASSERT_TRUE(MoveSlot(e(), 5, 9));
  EXPECT_EQ(Mark(9), 5);
  EXPECT_EQ(Mark(5), 9);
  EXPECT_EQ(e().saves.screen.latest, 9) << "the latest save moved to slot 9";
  ASSERT_TRUE(MoveSlot(e(), 5, 9));
  EXPECT_EQ(e().saves.screen.latest, 5) << "and back, as the other side of a swap";
  EXPECT_FALSE(std::filesystem::exists(SwapTempPath(e())));

  ASSERT_TRUE(MoveSlot(e(), 5, 12));
  EXPECT_FALSE(SlotExists(5));
  EXPECT_EQ(Mark(12), 5);
  EXPECT_EQ(e().saves.screen.latest, 12);
}

TEST_F(SlotTest, CopyReplacesTheTargetWholeAndDeleteForgetsTheLatest) {
  SaveMarked(2, 2);
  SaveMarked(4, 4);
  ASSERT_TRUE(CopySlot(e(), 2, 4));
  EXPECT_EQ(Mark(4), 2);
  EXPECT_EQ(Mark(2), 2);
  EXPECT_FALSE(CopySlot(e(), 7, 4)) << "no source";
  EXPECT_EQ(Mark(4), 2) << "a failed copy leaves the target";
  ASSERT_TRUE(DeleteSlot(e(), 4));
  EXPECT_FALSE(SlotExists(4));
  EXPECT_EQ(e().saves.screen.latest, 0) << "slot 4 was the latest";
}

// The save screen learns which of the 200 slots are used each time it shows a page. Looked
// up one by one, every missing slot read the folder through for its name in another letter
// case; one listing serves them all, a name in other letter case included.
TEST_F(SlotTest, TheSlotCacheReadsTheSaveFolderOnceForEverySlot) {
  for (int slot : {1, 7, 200}) SaveMarked(slot, slot);
  std::filesystem::rename(SlotFile(7), std::filesystem::path(e().saves.folder) / "SAVE07.SAV");
  int folderReads = 0;
  e().platform.files.folderReadHook = [&folderReads](const std::string &) { ++folderReads; };
  RefreshSlotCache(e());
  e().platform.files.folderReadHook = nullptr;
  EXPECT_EQ(folderReads, 1);
  for (int slot = 1; slot <= kMaxSlots; ++slot)
    EXPECT_EQ(e().saves.used[static_cast<size_t>(slot)], slot == 1 || slot == 7 || slot == 200)
        << "slot " << slot;
  EXPECT_FALSE(e().saves.captions[7].empty());
}

TEST_F(SlotTest, ALoadPutsBackTheGameAsItWasSaved) {
  RunToWait();
  RunToWait();
  ASSERT_EQ(e().vars.V[2], 22);
  e().graphics.background.name = "BG01";
  e().window.speakerName = "";
  e().script.message.sceneTitle = "Chapter";
  ASSERT_TRUE(WriteSave(e(), 1));
  const int resume = e().vars.S[S_COMMAND_OFFSET];  // after the line, before its click wait
  const std::vector<std::string> lines = e().message.pageLines;
  EXPECT_NE(Caption(1).find("\nChapter"), std::string::npos);

  RunToWait();
  e().vars.V[7] = 7;
  e().vars.V[2] = 0;
  e().vars.B[20001] = 9;  // global: a load keeps it
  ASSERT_TRUE(ReadSave(e(), 1));
  EXPECT_EQ(e().vars.V[2], 22);
  EXPECT_EQ(e().vars.V[7], 0);
  EXPECT_EQ(e().vars.B[20001], 9);
  EXPECT_EQ(static_cast<int>(running().offset), resume);
  EXPECT_EQ(e().message.pageLines, lines);
  EXPECT_EQ(e().graphics.background.name, "BG01");
  EXPECT_EQ(e().script.message.sceneTitle, "Chapter");
  EXPECT_EQ(e().core.GameMode, GM_SCRIPT);
}

TEST_F(SlotTest, ASaveAtAnOpenChoiceReopensItOnLoad) {
  for (int i = 0; i < 4 && e().core.GameMode == GM_SCRIPT; ++i) RunToWait();
  ASSERT_EQ(e().core.GameMode, GM_CHOICE);
  ASSERT_EQ(script().BlockDepth, 1);
  const int autoFirst = FirstSlotOfPage(e(), AutoSavePage(e()));
  ASSERT_TRUE(SlotExists(autoFirst)) << "the menu saved as it opened";
  ASSERT_TRUE(WriteSave(e(), 2));
  for (int slot : {2, autoFirst}) {
    for (int round = 0; round < 3; ++round) {
      ASSERT_TRUE(ReadSave(e(), slot));
      EXPECT_EQ(script().BlockDepth, 0) << "slot " << slot;
      RunToWait();
      EXPECT_EQ(e().core.GameMode, GM_CHOICE) << "slot " << slot;
      EXPECT_EQ(script().BlockDepth, 1) << "slot " << slot << ", round " << round;
    }
  }
}

TEST_F(SlotTest, DamagedSlotFilesLeaveTheGameRunning) {
  RunToWait();
  ASSERT_TRUE(WriteSave(e(), 1));
  const std::vector<uint8_t> good = ReadSlotBytes(1);
  RunToWait();
  const size_t banks = kHeaderBlockBytes + kThumbW * kThumbH * 4;
  auto setS = [&](std::vector<uint8_t> &f, int index, int32_t v) {
    WriteLE32(f.data() + banks + 63250 + 4 * index, static_cast<uint32_t>(v));
  };
  struct Case {
    const char *what;
    std::function<void(std::vector<uint8_t> &)> damage;
  };
  const Case cases[] = {
      {"truncated", [](std::vector<uint8_t> &f) { f.resize(f.size() / 2); }},
      {"one byte long", [](std::vector<uint8_t> &f) { f.push_back(0); }},
      {"zero-filled", [](std::vector<uint8_t> &f) { std::fill(f.begin(), f.end(), 0); }},
      {"a flipped count", [](std::vector<uint8_t> &f) { f[1] ^= 0x80; }},
      {"call depth", [&](std::vector<uint8_t> &f) { setS(f, 800, 11); }},
      {"negative block depth", [&](std::vector<uint8_t> &f) { setS(f, 801, -1); }},
      {"sprite count", [&](std::vector<uint8_t> &f) { setS(f, 807, 6); }},
      {"return offset", [&](std::vector<uint8_t> &f) { setS(f, 820, -5); }},
      {"no script", [&](std::vector<uint8_t> &f) { f[2 + Caption(1).size() + 1] = 0; }},
      {"missing script", [&](std::vector<uint8_t> &f) { f[2 + Caption(1).size() + 1] = 'X'; }},
  };
  auto dump = [&] {
    e().diagnostics.pendingCalls.clear();
    return DumpState(e());
  };
  for (const Case &c : cases) {
    std::vector<uint8_t> bad = good;
    c.damage(bad);
    WriteSlotBytes(1, bad);
    const std::string before = dump();
    EXPECT_FALSE(ReadSave(e(), 1)) << c.what;
    EXPECT_EQ(e().panel.kind, kConfirmNotice) << c.what << ": the player is told";
    CloseConfirmPanel(e());
    EXPECT_EQ(dump(), before) << c.what << ": the running game changed";
    EXPECT_EQ(ReadSlotBytes(1), bad) << c.what << ": the file is kept";
  }
  const std::string before = dump();
  EXPECT_FALSE(ReadSave(e(), 3)) << "an empty slot";
  EXPECT_FALSE(ReadSave(e(), 201));
  EXPECT_FALSE(QuickLoad(e())) << "no quick save yet";
  EXPECT_EQ(dump(), before);
  EXPECT_EQ(e().panel.kind, 0) << "an empty slot is not an error";
}

TEST_F(SlotTest, AnEditedScriptResumesAtTheSavedLine) {
  RunToWait();
  RunToWait();
  ASSERT_TRUE(WriteSave(e(), 1));
  // Two lines added before the saved place: the saved offset now lies elsewhere.
  InstallScripts({{"STORY", CompiledFile(std::string("!V8=1\n!V9=1\n") + kSaveStory), 0, 0}});
  ASSERT_TRUE(ReadSave(e(), 1));
  EXPECT_EQ(running().line, e().vars.S[S_COMMAND_LINE]);
  const uint32_t at = running().offset;
  EXPECT_GE(RecordAt(std::span<const uint8_t>(running().code.data(), running().codeSize), at)->line,
            e().vars.S[S_COMMAND_LINE]);
}

}  // namespace
}  // namespace hotaru::test
