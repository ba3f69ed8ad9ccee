/*
 * Checks how archive tables are read, from bytes in memory and from files on disk. RawArchive lays
 * out a header, a table and filler. ParseArchiveTable and ReadArchiveTable then turn them into
 * records, whose offset and size ReadArchiveEntry uses to fetch the data. Two kinds of damage are
 * kept apart: a header or table that does not fit refuses the whole archive, while a record that
 * points outside the file is left out and the others stay.
 */
#include "resources/archive_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

using Bytes = std::vector<uint8_t>;

// The last two fields reach the file only for kinds that store them: the read mark for script and
// append archives, the entry type for append archives alone.
struct RawRecord {
  std::string name;
  uint32_t size, offset;
  uint32_t readMarkBase = 0;
  uint8_t entryType = 0;
};

// An archive laid out by hand: header "KD" + letter + digit, the records with the layout of
// kind, then filler bytes up to fileSize.
Bytes RawArchive(const char *magic, ArchiveKind kind, uint16_t recordSize,
                 const std::vector<RawRecord> &records, size_t fileSize) {
  // The 16-byte header comes first. Starting from zeros also ends with NUL any name shorter than
  // its field.
  Bytes out(16 + size_t{recordSize} * records.size(), 0);
  std::copy(magic, magic + 4, out.begin());
  // The record size is at offset 4 and the number of records at offset 6, both 16 bits wide.
  WriteLE16(out.data() + 4, recordSize);
  WriteLE16(out.data() + 6, static_cast<uint32_t>(records.size()));
  for (size_t i = 0; i < records.size(); ++i) {
    uint8_t *rec = out.data() + 16 + i * recordSize;
    const RawRecord &r = records[i];
    // A record too small for its fields stays zero, since writing them would run outside it. A
    // name that exactly fills its field still passes.
    if (recordSize < ArchiveFixedFieldBytes(kind) + r.name.size()) continue;  // header only
    std::copy(r.name.begin(), r.name.end(), rec);
    // Fields are placed from the end of the record and the name takes what is left in front. A
    // 20-byte append record has 7 bytes of name, the type at 7, the read mark at 8, the size at 12
    // and the offset at 16.
    if (kind == ArchiveKind::kAppend) rec[recordSize - 13] = r.entryType;
    if (kind == ArchiveKind::kScript || kind == ArchiveKind::kAppend)
      WriteLE32(rec + recordSize - 12, r.readMarkBase);
    WriteLE32(rec + recordSize - 8, r.size);
    WriteLE32(rec + recordSize - 4, r.offset);
  }
  while (out.size() < fileSize) out.push_back(static_cast<uint8_t>(out.size()));
  return out;
}

TEST(ArchiveTableTest, ReadsTheRecordsOfEachKind) {
  Bytes script = RawArchive("KDN0", ArchiveKind::kScript, 24,
                            {{"_start", 10, 100, 0}, {"scene01", 20, 110, 57}}, 130);
  std::optional<ArchiveTable> t = ParseArchiveTable(script, script.size(), ArchiveKind::kScript);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->recordSize, 24);
  ASSERT_EQ(t->records.size(), 2u);
  EXPECT_EQ(t->records[0].rawName, "_start");
  // The record keeps the name as stored and also in upper case.
  EXPECT_EQ(t->records[0].name, "_START");
  EXPECT_EQ(t->records[1].readMarkBase, 57u);
  EXPECT_EQ(t->records[1].size, 20u);
  // The second entry ends at 110 + 20 = 130, exactly the size of the file, which is still inside.
  EXPECT_EQ(t->records[1].offset, 110u);

  Bytes append =
      RawArchive("KDN2", ArchiveKind::kAppend, 20,
                 {{"bg01", 4, 60, 0, 1}, {"v001", 5, 64, 0, 2}, {"s", 1, 69, 33, 0}}, 70);
  t = ParseArchiveTable(append, append.size(), ArchiveKind::kAppend);
  ASSERT_TRUE(t);
  ASSERT_EQ(t->records.size(), 3u);
  EXPECT_EQ(t->records[0].entryType, 1);
  EXPECT_EQ(t->records[1].entryType, 2);
  EXPECT_EQ(t->records[2].readMarkBase, 33u);
  EXPECT_EQ(t->records[2].name, "S");

  // A name that fills its whole field has no NUL; a double-byte name keeps its trail bytes.
  Bytes picture = RawArchive("KDN1", ArchiveKind::kPicture, 12,
                             {{"abcd", 1, 40, 0}, {"\x82\x61z", 2, 41, 0}}, 43);
  t = ParseArchiveTable(picture, picture.size(), ArchiveKind::kPicture);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->records[0].name, "ABCD");
  // The trail byte 0x61 equals an ASCII "a". Raising it would turn the character into another one,
  // so just the single-byte z changes.
  EXPECT_EQ(t->records[1].name, "\x82\x61Z");

  // Music, Ogg, movie and folder archives take any header.
  Bytes music = RawArchive("????", ArchiveKind::kMusic, 16, {{"M01", 3, 32, 0}}, 35);
  for (ArchiveKind kind :
       {ArchiveKind::kMusic, ArchiveKind::kOgg, ArchiveKind::kMovie, ArchiveKind::kFolder}) {
    t = ParseArchiveTable(music, music.size(), kind);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->records[0].name, "M01");
  }
}

TEST(ArchiveTableTest, RefusesHeadersThatDoNotFit) {
  // The record itself fits a 64-byte file, so in the rows that use it the header or the record
  // size must cause the refusal.
  const RawRecord one{"A", 1, 40, 0};
  struct Case {
    const char *what;
    Bytes file;
    ArchiveKind kind;
  } cases[] = {
      {"too short for a header", Bytes{'K', 'D', 'N', '0'}, ArchiveKind::kScript},
      {"script without N", RawArchive("KDX0", ArchiveKind::kScript, 24, {one}, 64),
       ArchiveKind::kScript},
      {"script digit", RawArchive("KDN1", ArchiveKind::kScript, 24, {one}, 64),
       ArchiveKind::kScript},
      {"picture digit", RawArchive("KDN0", ArchiveKind::kPicture, 24, {one}, 64),
       ArchiveKind::kPicture},
      {"append digit", RawArchive("KDN1", ArchiveKind::kAppend, 24, {one}, 64),
       ArchiveKind::kAppend},
      {"JPEG digit", RawArchive("KDN1", ArchiveKind::kJpeg, 24, {one}, 64), ArchiveKind::kJpeg},
      {"not KD", RawArchive("XDN1", ArchiveKind::kPicture, 24, {one}, 64), ArchiveKind::kPicture},
      {"record size 0", RawArchive("KDN1", ArchiveKind::kPicture, 0, {one, one}, 64),
       ArchiveKind::kPicture},
      {"record size below the fields", RawArchive("KDN0", ArchiveKind::kScript, 12, {}, 64),
       ArchiveKind::kScript},
      {"append record below the fields", RawArchive("KDN2", ArchiveKind::kAppend, 13, {}, 64),
       ArchiveKind::kAppend},
  };
  for (const Case &c : cases)
    EXPECT_FALSE(ParseArchiveTable(c.file, c.file.size(), c.kind)) << c.what;

  // The table cut off: its records are declared but not all there.
  Bytes cut = RawArchive("KDN1", ArchiveKind::kPicture, 24, {one, one}, 0);
  // Two 24-byte records after the header end at 64, so 63 bytes lack the last byte of the table.
  cut.resize(cut.size() - 1);
  EXPECT_FALSE(ParseArchiveTable(cut, cut.size(), ArchiveKind::kPicture));
  // The smallest record sizes that hold the fields and a name's NUL are accepted.
  Bytes smallest = RawArchive("KDN0", ArchiveKind::kScript, 13, {{"", 0, 29, 0}}, 29);
  // A script record has 12 bytes of fields, and one more for the NUL makes 13. The table ends at
  // 16 + 13 = 29, where the empty entry lies at the very end of the file.
  EXPECT_TRUE(ParseArchiveTable(smallest, smallest.size(), ArchiveKind::kScript));
}

TEST(ArchiveTableTest, LeavesOutRecordsOutsideTheFile) {
  // Six 16-byte records end at 112, where the first entry begins. PAST would end at 130 + 11 = 141
  // in a file of 140 bytes.
  Bytes file = RawArchive("KDN1", ArchiveKind::kPicture, 16,
                          {{"FIRST", 10, 112, 0},
                           {"PAST", 11, 130, 0},         // ends one byte past the end
                           {"HUGE", 0xFFFFFFFFu, 2, 0},  // offset + size wraps 32 bits
                           {"FAR", 0, 0xFFFFFFFFu, 0},   // empty, but beyond the end
                           {"EMPTYEND", 0, 140, 0},      // empty, at the very end
                           {"LAST", 2, 138, 0}},
                          140);
  std::optional<ArchiveTable> t = ParseArchiveTable(file, file.size(), ArchiveKind::kPicture);
  ASSERT_TRUE(t);
  // The count stays as the header declares it, even though three records were left out.
  EXPECT_EQ(t->recordCount, 6);
  std::vector<std::string> names;
  for (const ArchiveRecord &r : t->records) names.push_back(r.name);
  EXPECT_EQ(names, (std::vector<std::string>{"FIRST", "EMPTYEND", "LAST"}));
}

TEST(ArchiveFileTest, ReadsTablesAndEntriesFromFiles) {
  test::TempDir dir;
  Bytes file =
      RawArchive("KDN1", ArchiveKind::kPicture, 16, {{"A", 3, 48, 0}, {"B", 4, 51, 0}}, 55);
  dir.Write("kd_gra.ktd", file);
  const std::string path = (dir / "kd_gra.ktd").string();
  std::optional<ArchiveTable> t = ReadArchiveTable(path, ArchiveKind::kPicture);
  ASSERT_TRUE(t);
  ASSERT_EQ(t->records.size(), 2u);
  std::optional<Bytes> b = ReadArchiveEntry(path, t->records[1].offset, t->records[1].size);
  ASSERT_TRUE(b);
  // Each filler byte holds its own offset, so B must read as 51 to 54 and a wrong offset would
  // show.
  EXPECT_EQ(*b, Bytes(file.begin() + 51, file.end()));
  // An empty entry at the very end gives empty bytes, not a refusal. One byte further, at 56, even
  // an empty read is refused.
  EXPECT_EQ(ReadArchiveEntry(path, 55, 0), Bytes{});
  EXPECT_FALSE(ReadArchiveEntry(path, 52, 4));
  EXPECT_FALSE(ReadArchiveEntry(path, 56, 0));
  // The sum of offset and size wraps to 0 in 64 bits, so a check that simply added them would let
  // this through.
  EXPECT_FALSE(ReadArchiveEntry(path, 1, 0xFFFFFFFFFFFFFFFFull));
  EXPECT_FALSE(ReadArchiveEntry((dir / "missing.ktd").string(), 0, 1));
  EXPECT_FALSE(ReadArchiveTable((dir / "missing.ktd").string(), ArchiveKind::kPicture));
  EXPECT_FALSE(ReadArchiveTable(path, ArchiveKind::kScript));

  // Every cut of the file either is refused or yields only records inside what is left.
  for (size_t cut = 0; cut < file.size(); ++cut) {
    // The cuts cover three cases: below 48 the table is incomplete, from 48 to 50 neither entry
    // fits, and from 51 to 54 A fits but B, which ends at 55, does not.
    dir.Write("cut.ktd", Bytes(file.begin(), file.begin() + cut));
    std::optional<ArchiveTable> part =
        ReadArchiveTable((dir / "cut.ktd").string(), ArchiveKind::kPicture);
    if (!part) continue;
    for (const ArchiveRecord &r : part->records) EXPECT_LE(r.offset + r.size, cut);
  }
}

TEST(ArchiveKindTest, HeadersNameTheirKind) {
  // Pictures may have N or X as the third letter, but scripts need N, so KDX0 names no kind. A
  // header shorter than four bytes names none either.
  const std::pair<std::string, std::optional<ArchiveKind>> cases[] = {
      {"KDN0", ArchiveKind::kScript},
      {"KDN1", ArchiveKind::kPicture},
      {"KDX1", ArchiveKind::kPicture},
      {"KDN2", ArchiveKind::kAppend},
      {"KDN8", ArchiveKind::kJpeg},
      {"KDX0", std::nullopt},
      {"KDN9", std::nullopt},
      {"OggS", std::nullopt},
      {"KD", std::nullopt},
  };
  for (const auto &[magic, kind] : cases) {
    Bytes header(magic.begin(), magic.end());
    EXPECT_EQ(ArchiveKindFromHeader(header), kind) << magic;
  }
}

}  // namespace
}  // namespace hotaru
