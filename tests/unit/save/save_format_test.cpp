// The bytes of the save files: the system file's layout and checksum, the slot file's
// length, its header block and its banks.

#include <gtest/gtest.h>

#include "base/bytes.h"
#include "resources/text_utils.h"
#include "save/system_file.h"
#include "unit/save/save_fixture.h"

namespace hotaru::test {
namespace {

// The usual CRC-32, inverted before and after, gives 0xCBF43926 for these digits. The system file
// stores this other kind, so a ready-made CRC function cannot simply take its place.
TEST(SystemFile, ChecksumIsTheUninvertedCrc) {
  const std::string check = "123456789";
  EXPECT_EQ(Crc32Update(reinterpret_cast<const uint8_t *>(check.data()), check.size(), 0),
            0x2DFD2D88u);
}

// A file is 100018 bytes plus four per thumbnail pixel: 160 * 120 * 4 = 76800 makes 176818. A side
// of 0 or less means no thumbnail, so -4 x 30 takes nothing off the length.
TEST(SlotFile, LengthFollowsTheThumbnailSize) {
  struct Case {
    int w, h;
    size_t bytes;
  };
  for (const Case &c : {Case{160, 120, 176818}, Case{0, 120, 100018}, Case{160, 0, 100018},
                        Case{-4, 30, 100018}, Case{1, 1, 100022}})
    EXPECT_EQ(SlotFileBytesFor(c.w, c.h), c.bytes) << c.w << " x " << c.h;
  SlotRecord record;
  record.thumbnail.assign(160 * 120 * 4, 7);
  const std::vector<uint8_t> file = EncodeSlotFile(record);
  ASSERT_EQ(file.size(), 176818u);
  std::string why;
  EXPECT_NE(DecodeSlotFile(file, 160, 120, &why), nullptr);
  // One byte less or more is refused, and so is 100018, the length of a file without a thumbnail,
  // since the reader expects 160 x 120.
  for (size_t length : {size_t{0}, size_t{176817}, size_t{176819}, size_t{100018}}) {
    std::vector<uint8_t> other = file;
    other.resize(length);
    EXPECT_EQ(DecodeSlotFile(other, 160, 120, &why), nullptr) << length;
    EXPECT_NE(why.find("bytes"), std::string::npos);
  }
}

// Gives the texts different values by a running number (title0, SCRIPT1, CALL2 and on), so that
// two texts stored in each other's place do not compare equal.
SlotHeader EveryText() {
  SlotHeader h;
  int n = 0;
  auto next = [&](const std::string &stem) { return stem + std::to_string(n++); };
  h.caption = "2026/12/15 10:20:30\n" + next("title");
  h.script = next("SCRIPT");
  for (std::string &s : h.callScripts) s = next("CALL");
  h.background = next("BG");
  h.overlay = next("OVR");
  h.mask = next("MASK");
  for (std::string &s : h.sprites) s = next("SPR");
  h.pendingText = next("pending");
  h.voice = next("VOICE");
  h.thumbnailSource = next("THM");
  h.messageText = "first line\nsecond \x82\xA0 line\nthird";
  for (std::string &s : h.names) s = next("name");
  h.loopSe = next("LOOP");
  for (std::string &s : h.objects) s = next("OBJ");
  h.face = next("FACE");
  h.windowPicture = next("TW");
  h.speaker = next("speaker");
  h.voiceCopy = next("VOICE2");
  for (int i = 0; i < 3; ++i)
    h.backlog.push_back(
        {"text " + std::to_string(i) + "\nline", next("bg"), next("voice"), next("spr")});
  return h;
}

// Compares field by field so that a failure names the text. A field added to SlotHeader has to be
// added here and in EveryText, or the round trip does not notice its loss.
void ExpectSameHeader(const SlotHeader &a, const SlotHeader &b) {
  EXPECT_EQ(a.caption, b.caption);
  EXPECT_EQ(a.script, b.script);
  EXPECT_EQ(a.callScripts, b.callScripts);
  EXPECT_EQ(a.background, b.background);
  EXPECT_EQ(a.overlay, b.overlay);
  EXPECT_EQ(a.mask, b.mask);
  EXPECT_EQ(a.sprites, b.sprites);
  EXPECT_EQ(a.pendingText, b.pendingText);
  EXPECT_EQ(a.voice, b.voice);
  EXPECT_EQ(a.thumbnailSource, b.thumbnailSource);
  EXPECT_EQ(a.messageText, b.messageText);
  EXPECT_EQ(a.names, b.names);
  EXPECT_EQ(a.loopSe, b.loopSe);
  EXPECT_EQ(a.objects, b.objects);
  EXPECT_EQ(a.face, b.face);
  EXPECT_EQ(a.windowPicture, b.windowPicture);
  EXPECT_EQ(a.speaker, b.speaker);
  EXPECT_EQ(a.voiceCopy, b.voiceCopy);
  // Stops on different counts, since the loop indexes both lists by the first one's size.
  ASSERT_EQ(a.backlog.size(), b.backlog.size());
  for (size_t i = 0; i < a.backlog.size(); ++i) {
    EXPECT_EQ(a.backlog[i].text, b.backlog[i].text);
    EXPECT_EQ(a.backlog[i].background, b.backlog[i].background);
    EXPECT_EQ(a.backlog[i].voice, b.backlog[i].voice);
    EXPECT_EQ(a.backlog[i].sprites, b.backlog[i].sprites);
  }
}

// The block has one size however long its texts are, so what follows it in a slot file stands at a
// place that does not depend on them.
TEST(SlotFile, EveryHeaderTextComesBackInItsPlace) {
  const SlotHeader h = EveryText();
  const std::vector<uint8_t> block = EncodeSlotHeader(h);
  ASSERT_EQ(block.size(), kHeaderBlockBytes);
  EXPECT_EQ(ReadLE16(block.data()), 3) << "three backlog entries counted";
  EXPECT_EQ(CaptionOf(block), h.caption) << "the caption opens the block at offset 2";
  std::optional<SlotHeader> back = DecodeSlotHeader(block);
  ASSERT_TRUE(back);
  ExpectSameHeader(h, *back);
}

// Sixty entries of just over 1000 bytes need about twice the block. Entry 0 is the newest, so the
// ones left out come from the end, and the stored count tells what was written, not 60.
TEST(SlotFile, ABacklogTooLongKeepsTheNewestEntriesThatFitWhole) {
  SlotHeader h;
  const std::string page(1000, 'x');
  for (int i = 0; i < 60; ++i) h.backlog.push_back({page + std::to_string(i), "BG", "", ""});
  const std::vector<uint8_t> block = EncodeSlotHeader(h);
  const int count = ReadLE16(block.data());
  EXPECT_GT(count, 20);
  EXPECT_LT(count, 33) << "32768 bytes hold about 32 pages of 1000";
  std::optional<SlotHeader> back = DecodeSlotHeader(block);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->backlog.size(), static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    EXPECT_EQ(back->backlog[static_cast<size_t>(i)].text, page + std::to_string(i))
        << "whole, newest first";
}

TEST(SlotFile, ADamagedHeaderNeverReadsPastTheBlock) {
  std::vector<uint8_t> block(kHeaderBlockBytes, 'A');  // no text ends
  WriteLE16(block.data(), 300);
  std::optional<SlotHeader> h = DecodeSlotHeader(block);
  ASSERT_TRUE(h) << "the texts are cut at the block's end";
  // With no end byte the caption takes the block from offset 2 to its last byte, and nothing is
  // left for the script name.
  EXPECT_EQ(h->caption.size(), kHeaderBlockBytes - 2);
  EXPECT_TRUE(h->script.empty());
  // The 300 entries above are the highest count accepted. The -1 is stored as 0xFFFF and must not
  // pass as a large number either.
  for (int count : {-1, 301, 32767}) {
    WriteLE16(block.data(), static_cast<uint32_t>(count));
    EXPECT_FALSE(DecodeSlotHeader(block)) << count << " backlog entries";
  }
}

// The record has no thumbnail, so the banks follow the header block directly. V and L take two
// bytes a value, B one, F one bit, and D, R and S four.
TEST(SlotFile, BanksAreStoredLittleEndianInTheirBlocks) {
  SlotRecord r;
  r.banks.V[1] = -2;
  r.banks.B[3] = 200;
  r.banks.F.set(9);
  r.banks.D[2] = -70000;
  r.banks.R[999] = 123456;
  r.banks.L[4] = 300;
  r.banks.S[801] = 5;
  const std::vector<uint8_t> file = EncodeSlotFile(r);
  const uint8_t *banks = file.data() + kHeaderBlockBytes;
  EXPECT_EQ(ReadLE16s(banks + 2), -2);
  EXPECT_EQ(banks[20000 + 3], 200);
  EXPECT_EQ(banks[50000 + 1], 0x02) << "F9: byte 1, bit 1";
  EXPECT_EQ(ReadLE32s(banks + 51250 + 8), -70000);
  // R999 fills the last four bytes before L's block: 55250 + 3996 = 59246, and L starts at 59250.
  EXPECT_EQ(ReadLE32s(banks + 55250 + 4 * 999), 123456);
  EXPECT_EQ(ReadLE16s(banks + 59250 + 8), 300);
  EXPECT_EQ(ReadLE32s(banks + 63250 + 4 * 801), 5);
  std::string why;
  std::unique_ptr<SlotRecord> back = DecodeSlotFile(file, 0, 0, &why);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->banks.V, r.banks.V);
  EXPECT_EQ(back->banks.B, r.banks.B);
  EXPECT_EQ(back->banks.F, r.banks.F);
  EXPECT_EQ(back->banks.D, r.banks.D);
  EXPECT_EQ(back->banks.R, r.banks.R);
  EXPECT_EQ(back->banks.L, r.banks.L);
  EXPECT_EQ(back->banks.S, r.banks.S);
}

class SystemFileTest : public SaveTest {};

// Flags are stored eight to a byte, lowest bit first: flag 12 is byte 1, bit 4, so 0x10. The
// checksum at 68625 covers the bytes before it; the global part of bank B, from 20000 on, follows
// it at 68629.
TEST_F(SystemFileTest, FlagsMergeSettingsAndGlobalBankBTakeTheirPlaces) {
  e().script.ReadMarks.Set(9);
  e().script.seenFlags.Set(17);
  e().vars.E.set(12);
  e().vars.G[58] = -3;
  e().vars.B[20005] = 77;
  ASSERT_TRUE(SaveSystemData(e()));
  std::string s = dir.Read("save/save00.sav");
  std::vector<uint8_t> file(s.begin(), s.end());
  ASSERT_EQ(file.size(), kSystemFileBytes);
  EXPECT_EQ(file[4 + 1], 0x02);
  EXPECT_EQ(file[65540 + 2], 0x02);
  EXPECT_EQ(file[68100 + 1], 0x10);
  EXPECT_EQ(ReadLE32s(file.data() + 68225 + 4 * 58), -3);
  EXPECT_EQ(ReadLE32(file.data() + 68625), Crc32Update(file.data(), 68625, 0));
  EXPECT_EQ(file[68629 + 5], 77);

  // A read mark set in the file but not in memory stays set at the next save.
  HeadlessEngine other;
  // The second engine does not have mark 9 in memory, so SaveSystemData has to take it from the
  // file it is about to replace. Mark 100 is byte 12, bit 4.
  other.e().saves.folder = e().saves.folder;
  other.e().script.ReadMarks.Set(100);
  ASSERT_TRUE(SaveSystemData(other.e()));
  s = dir.Read("save/save00.sav");
  EXPECT_EQ(static_cast<uint8_t>(s[4 + 1]), 0x02);
  EXPECT_EQ(static_cast<uint8_t>(s[4 + 12]), 0x10);
}

TEST_F(SystemFileTest, ADamagedFileReadsAsEmptyWithTheDefaults) {
  e().script.ReadMarks.Set(9);
  e().vars.G[58] = 55;
  ASSERT_TRUE(SaveSystemData(e()));
  std::string s = dir.Read("save/save00.sav");
  struct Case {
    const char *what;
    std::function<void(std::string &)> damage;
  };
  // The byte cut off in the truncated case lies past the checksummed part, so the length has to
  // give it away.
  const Case cases[] = {
      {"a flipped byte", [](std::string &f) { f[300] ^= 0x40; }},
      {"a wrong checksum", [](std::string &f) { f[68625] ^= 1; }},
      {"truncated", [](std::string &f) { f.resize(f.size() - 1); }},
      {"zero-filled",
       [](std::string &f) {
         f.assign(f.size(), '\0');
         // Started from 0, the CRC of zeros is 0 as well, so the field gets a 1 to make it a wrong
         // checksum.
         f[68625] = 1;
       }},
      {"empty", [](std::string &f) { f.clear(); }},
  };
  for (const Case &c : cases) {
    std::string damaged = s;
    c.damage(damaged);
    dir.Write("save/save00.sav", damaged);
    HeadlessEngine fresh;
    fresh.e().saves.folder = e().saves.folder;
    fresh.e().vars.G[58] = 100;  // the configuration's default
    LoadSystemData(fresh.e());
    EXPECT_EQ(fresh.e().vars.G[58], 100) << c.what;
    EXPECT_FALSE(fresh.e().script.ReadMarks.Test(9)) << c.what;
  }
  // The undamaged bytes load again, which shows that the damage caused the refusals above.
  dir.Write("save/save00.sav", s);
  HeadlessEngine fresh;
  fresh.e().saves.folder = e().saves.folder;
  LoadSystemData(fresh.e());
  EXPECT_EQ(fresh.e().vars.G[58], 55);
  EXPECT_TRUE(fresh.e().script.ReadMarks.Test(9));
}

}  // namespace
}  // namespace hotaru::test
