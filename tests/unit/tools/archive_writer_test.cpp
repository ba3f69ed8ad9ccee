/*
 * Builds archives in memory from lists of entries and reads them back, so that the writer is held
 * to what the reader makes of its table and not to stored sample files. In the first test each
 * archive kind goes through BuildArchive and then ParseArchiveTable. The second feeds lists that
 * cannot be stored: CheckArchiveEntries has to name the entry at fault, and BuildArchive has to
 * give nothing for the same list. The last two leave archives aside and turn file paths into entry
 * names, and entry names back into file names.
 */
#include "authoring/archive_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/entry_names.h"
#include "base/bytes.h"

namespace hotaru {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(BuildArchiveTest, WritesWhatTheReaderReadsBack) {
  // The second entry is empty, so the third starts at the same offset as the second. The last name
  // is two double-byte characters and nine letters, 4 + 9 = 13 bytes, and its read mark base does
  // not fit a signed 32-bit number.
  const std::vector<ArchiveInput> inputs = {
      {"_start", {1, 2, 3}, kAppendScript, 0},
      {"Scene01", {}, kAppendPicture, 120},
      {"\x82\x61\x82\x62long_name", Bytes(300, 7), kAppendMovie, 4000000000u},
  };
  // Four kinds share the magic KDN9, so the kind given to the parser has to come from the caller:
  // the magic cannot tell them apart.
  const std::pair<ArchiveKind, const char *> kinds[] = {
      {ArchiveKind::kScript, "KDN0"}, {ArchiveKind::kPicture, "KDN1"},
      {ArchiveKind::kAppend, "KDN2"}, {ArchiveKind::kJpeg, "KDN8"},
      {ArchiveKind::kMusic, "KDN9"},  {ArchiveKind::kOgg, "KDN9"},
      {ArchiveKind::kMovie, "KDN9"},  {ArchiveKind::kFolder, "KDN9"},
  };
  for (const auto &[kind, magic] : kinds) {
    SCOPED_TRACE(magic);
    std::optional<Bytes> file = BuildArchive(kind, inputs);
    ASSERT_TRUE(file);
    EXPECT_EQ(std::string(file->begin(), file->begin() + 4), magic);
    // The record size fits the longest name (13 bytes) and its NUL.
    EXPECT_EQ(ReadLE16(file->data() + 4), ArchiveFixedFieldBytes(kind) + 14);
    std::optional<ArchiveTable> t = ParseArchiveTable(*file, file->size(), kind);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->records.size(), inputs.size());
    // A header of 16 bytes, then one record for each of the three inputs. The data sizes are 3, 0
    // and 300, so the entries start at this offset, at +3 and again at +3, and the file ends at
    // +303.
    uint32_t expectedOffset = 16 + t->recordSize * 3;
    for (size_t i = 0; i < inputs.size(); ++i) {
      const ArchiveRecord &r = t->records[i];
      EXPECT_EQ(r.rawName, inputs[i].name);
      EXPECT_EQ(r.offset, expectedOffset);  // entries follow the table in order
      EXPECT_EQ(Bytes(file->begin() + r.offset, file->begin() + r.offset + r.size),
                inputs[i].bytes);
      // Other kinds have no place for the base and read back 0, whatever the input held. The entry
      // type is stored for kAppend alone.
      bool hasBase = kind == ArchiveKind::kScript || kind == ArchiveKind::kAppend;
      EXPECT_EQ(r.readMarkBase, hasBase ? inputs[i].readMarkBase : 0u);
      EXPECT_EQ(r.entryType, kind == ArchiveKind::kAppend ? inputs[i].entryType : 0);
      expectedOffset += r.size;
    }
    // The last entry ends the file: no padding and no trailer follow it.
    EXPECT_EQ(expectedOffset, file->size());
  }
  // No entries is a valid archive, made of the header alone.
  std::optional<Bytes> empty = BuildArchive(ArchiveKind::kPicture, {});
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->size(), 16u);
}

TEST(BuildArchiveTest, RefusesEntriesThatCannotBeStored) {
  // The index is that of the entry at fault. For a repeated name it is the later of the two, and
  // sameNameAs gives the earlier one; a name that is bad in itself leaves sameNameAs unset.
  struct Case {
    const char *what;
    std::vector<ArchiveInput> inputs;
    size_t index;
    std::optional<size_t> sameNameAs;
  } cases[] = {
      {"empty name", {{"A", {}}, {"", {}}}, 1, std::nullopt},
      {"NUL inside", {{std::string("A\0B", 3), {}}}, 0, std::nullopt},
      {"too long", {{"A", {}}, {"B", {}}, {std::string(256, 'x'), {}}}, 2, std::nullopt},
      {"same name in other case", {{"bg01", {}}, {"BG02", {}}, {"Bg01", {}}}, 2, 0},
      // Double-byte characters differ when their trail bytes differ in letter case.
      {"double-byte names", {{"\x82\x61", {}}, {"\x82\x41", {}}, {"\x82\x61", {}}}, 2, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<ArchiveProblem> problem = CheckArchiveEntries(ArchiveKind::kPicture, c.inputs);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->index, c.index);
    EXPECT_EQ(problem->sameNameAs, c.sameNameAs);
    EXPECT_FALSE(BuildArchive(ArchiveKind::kPicture, c.inputs));
  }
  // The longest name accepted is 255 bytes; the case of 256 above is refused.
  EXPECT_FALSE(CheckArchiveEntries(ArchiveKind::kPicture, {{{std::string(255, 'x'), {}}}}));
}

TEST(EntryNamesTest, NamesFilesAsTheEngineLooksThemUp) {
  // Scripts and pictures lose what follows the last dot, so "scene.01.cmp" gives "scene.01", while
  // kFolder entries keep their extension. A dot that starts the name does not begin an extension.
  const std::tuple<const char *, ArchiveKind, const char *> cases[] = {
      {"art/bg/BG01a.png", ArchiveKind::kPicture, "BG01a"},
      {"scene.01.cmp", ArchiveKind::kScript, "scene.01"},
      {"noext", ArchiveKind::kPicture, "noext"},
      {".hidden", ArchiveKind::kPicture, ".hidden"},
      {"voice/v0001.ogg", ArchiveKind::kFolder, "v0001.ogg"},
      {"se/Door.WAV", ArchiveKind::kFolder, "Door.WAV"},
      {"art/背景.png", ArchiveKind::kPicture, "\x94\x77\x8C\x69"},  // Shift-JIS, as scripts name it
      {"art/\x94\x77\x8C\x69.png", ArchiveKind::kPicture, "\x94\x77\x8C\x69"},  // already Shift-JIS
  };
  for (const auto &[path, kind, name] : cases)
    EXPECT_EQ(EntryNameForFile(path, kind).value_or("(none)"), name) << path;
  EXPECT_FALSE(EntryNameForFile("art/😀.png", ArchiveKind::kPicture)) << "no Shift-JIS form";
  EXPECT_EQ(FileNameForEntry("\x94\x77\x8C\x69"), "背景");
}

TEST(EntryNamesTest, ReducesEntryNamesToPlainFileNames) {
  // What remains is the part after the last "/" or "\", without control characters. "." and ".."
  // become empty, so the result cannot lead out of the directory it is joined to; callers have to
  // expect an empty name.
  const std::pair<std::string, std::string> cases[] = {
      {"BG01", "BG01"},
      {"../../etc/passwd", "passwd"},
      {"..\\..\\evil", "evil"},
      {"/abs/path", "path"},
      {"dir/", ""},
      {"..", ""},
      {".", ""},
      {"", ""},
      {"a/..", ""},
      {"tab\there\x7F\x01", "tabhere"},
      {"...", "..."},
      // 0x95 0x5C is one double-byte character whose trail byte is "\": kept whole.
      {"\x95\x5C\x8E\xA6", "\x95\x5C\x8E\xA6"},
      // A lead byte before "/" is not a character: the separator still counts.
      {"\x81/..", ""},
      {"\x81/name", "name"},
      {"x\x81", "x\x81"},
  };
  for (const auto &[entry, file] : cases) EXPECT_EQ(PlainFileName(entry), file) << entry;
}

}  // namespace
}  // namespace hotaru
