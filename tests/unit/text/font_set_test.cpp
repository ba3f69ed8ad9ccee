// The glyph set: what a build renders, its cache file, and when a start trusts that file.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "font_test_engine.h"
#include "support/plain_bytes.h"
#include "text/font_set.h"
#include "text/glyph_index.h"

namespace hotaru {
namespace {

using test::FontTestEngine;
using test::kIpaGothic;
using test::kIpaMincho;

constexpr int kSize = 10;  // cells of 22 x 30: a set builds quickly

// Covers the grey and the alpha plane together. The code must have a record, because the pointer
// is read without a null check.
bool Blank(Engine &e, int code) {
  const uint8_t *record = FontSetRecord(e, code);
  const size_t stride = GlyphRecordSize(e.fonts.cellWidth, e.fonts.cellHeight);
  return std::all_of(record, record + stride, [](uint8_t b) { return b == 0; });
}

bool Traced(const Engine &e, std::string_view text) {
  for (const std::string &line : e.diagnostics.lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// The file is a 128-byte header and then the records as they stand in memory. The header holds the
// cell width and height in one byte each (22 and 30, or 0x16 and 0x1E) and the font name from byte
// 2, with zeros up to byte 128.
TEST(FontSet, BuildWritesTheCellTheNameAndEveryRecord) {
  FontTestEngine t;
  t.Build(kIpaMincho, kSize);
  EXPECT_EQ(t.fonts().cellWidth, kSize + 12);
  EXPECT_EQ(t.fonts().cellHeight, kSize + 20);
  const std::string file = t.CacheFile();
  // Ends the test on a wrong size, as substr throws when it starts past the end of a short file.
  ASSERT_EQ(file.size(), 128u + 22u * 30u * 2u * 9264u);
  EXPECT_EQ(file.substr(0, 2), std::string("\x16\x1E"));
  EXPECT_EQ(file.substr(2, 7), kIpaMincho);
  EXPECT_EQ(file.substr(9, 119), std::string(119, '\0'));
  EXPECT_TRUE(std::vector<uint8_t>(file.begin() + 128, file.end()) == t.Records());
}

TEST(FontSet, RecordsThatStayBlank) {
  FontTestEngine t;
  t.Build(kIpaMincho, kSize);
  Engine &e = t.e();
  for (int code :
       std::initializer_list<int>{'A', '0', '~', 161, 0x82A0, 0x8ABF, 0x9FA0, 0xE040, 0xEAA4})
    EXPECT_FALSE(Blank(e, code)) << std::hex << code;
  // Blanks, bytes the set does not render (half-width katakana among them), trail byte 0x7F.
  for (int code :
       std::initializer_list<int>{' ', 127, 160, 162, 0xB1, 223, 0x8140, 0x817F, 0x9F7F, 0xEF7F})
    EXPECT_TRUE(Blank(e, code)) << std::hex << code;
  // A code without a record gives null, which is not the same as a record that is blank.
  EXPECT_EQ(FontSetRecord(e, 0xA040), nullptr);
}

// One build runs on a single thread and one on three, each in its own engine, so neither can read
// the other's cache file.
TEST(FontSet, TheSameBytesWithAnyNumberOfThreads) {
  std::vector<uint8_t> sets[2];
  std::vector<uint8_t> screens[2];
  int presents[2] = {};
  for (int i = 0; i < 2; ++i) {
    FontTestEngine t;
    t.fonts().buildThreads = i == 0 ? 1 : 3;
    // Taken after the engine is set up, so that only the frames shown during the build are
    // counted.
    const int before = t.game.platform().PresentedFrames();
    t.Build(kIpaGothic, kSize);
    presents[i] = t.game.platform().PresentedFrames() - before;
    sets[i] = t.Records();
    screens[i] = test::PlainBytes(t.game.platform().renderer.BackBuffer().pixels);
  }
  EXPECT_TRUE(sets[0] == sets[1]);
  // The progress is shown after fixed numbers of records, so headless runs replay exactly.
  EXPECT_GT(presents[0], 4);
  EXPECT_EQ(presents[0], presents[1]);
  EXPECT_TRUE(screens[0] == screens[1]);
}

TEST(FontSet, BoldAndPrimitiveGlyphsDiffer) {
  FontTestEngine plain, bold, primitive;
  bold.fonts().bold = true;
  primitive.fonts().primitive = true;
  for (FontTestEngine *t : {&plain, &bold, &primitive}) t->Build(kIpaMincho, kSize);
  EXPECT_FALSE(plain.Records() == bold.Records());
  EXPECT_FALSE(plain.Records() == primitive.Records());
}

// Choose returns a positive number when the set had to be rendered and 0 when the cache file
// served. The file has to be in the second engine's folder before its Choose.
TEST(FontSetFile, AStartWithTheSameFontReadsItWithoutRendering) {
  FontTestEngine first;
  EXPECT_GT(first.Choose(kIpaMincho, kSize), 0);

  FontTestEngine second;
  std::filesystem::copy_file(first.dir / kFontSetFileName, second.dir / kFontSetFileName);
  EXPECT_EQ(second.Choose(kIpaMincho, kSize), 0);
  EXPECT_TRUE(second.fonts().fontSet.readFromFile());
  EXPECT_TRUE(second.Records() == first.Records());
  EXPECT_EQ(second.fonts().cellWidth, kSize + 12);
}

TEST(FontSetFile, ABuiltSetIsReadBackFromItsFileOnceWritten) {
  FontTestEngine t;
  t.Build(kIpaMincho, kSize);
  EXPECT_TRUE(t.fonts().fontSet.readFromFile());

  FontTestEngine unwritable;
  // A directory under the cache file's name keeps the file from being written, so the set has to
  // serve the same records without it.
  std::filesystem::create_directory(unwritable.dir / kFontSetFileName);
  unwritable.Build(kIpaMincho, kSize);
  EXPECT_FALSE(unwritable.fonts().fontSet.readFromFile());
  EXPECT_TRUE(unwritable.Records() == t.Records());
}

TEST(FontSetFile, AnotherSizeOrNameBuildsAnew) {
  struct Case {
    std::string_view name;
    int size;
  };
  // Each case changes one thing against the 22 x 30 IPAMincho file: size 12 gives cells of 24 x 32
  // under the same name, the other keeps the size and changes the name.
  for (const Case &c : {Case{kIpaMincho, kSize + 2}, Case{kIpaGothic, kSize}}) {
    FontTestEngine t;
    t.Build(kIpaMincho, kSize);
    EXPECT_GT(t.Choose(c.name, c.size), 0) << c.size;
    EXPECT_EQ(t.CacheFile().substr(0, 2),
              std::string({static_cast<char>(c.size + 12), static_cast<char>(c.size + 20)}));
    EXPECT_EQ(t.CacheFile().substr(2, c.name.size()), c.name);
  }
}

// Every damage here shows in the file's length or its header, so the start itself notices it and
// renders again. The rebuilt file must equal the good one byte for byte.
TEST(FontSetFile, AFileThatDoesNotFitIsBuiltAgain) {
  FontTestEngine t;
  t.Build(kIpaMincho, kSize);
  const std::string good = t.CacheFile();
  struct Case {
    const char *what;
    std::function<void(std::string &)> damage;
  };
  const Case cases[] = {
      {"cut short", [](std::string &f) { f.resize(f.size() - 1); }},
      {"only the header", [](std::string &f) { f.resize(128); }},
      {"empty", [](std::string &f) { f.clear(); }},
      {"a byte too many", [](std::string &f) { f.push_back('\0'); }},
      {"unused header byte", [](std::string &f) { f[125] = 1; }},
      {"name field padding", [](std::string &f) { f[100] = 'x'; }},
  };
  for (const Case &c : cases) {
    // Starts from the good bytes each time, so the damages do not add up.
    std::string damaged = good;
    c.damage(damaged);
    t.dir.Write(kFontSetFileName, damaged);
    EXPECT_GT(t.Choose(kIpaMincho, kSize), 0) << c.what;
    EXPECT_TRUE(t.CacheFile() == good) << c.what;
  }
}

// Records are read when a character first needs them, so damage inside the file shows only
// then: the glyph is drawn afresh, the same as a good file's, and the file goes so that the
// next start builds it again.
TEST(FontSetFile, ADamagedRecordIsDrawnAfreshAndTheFileBuiltAgainNextTime) {
  FontTestEngine good;
  good.Build(kIpaMincho, kSize);
  const std::string file = good.CacheFile();
  const size_t stride = 22 * 30 * 2;
  // Offset of a record in the file: 'A' has index 33, so it starts at 128 + 1320 x 33 = 43688.
  auto record = [&](int code) { return 128 + stride * static_cast<size_t>(GlyphIndex(code)); };
  // Copies the record out, so the comparison is of bytes and not of pointers into two sets.
  auto bytes = [&](Engine &e, int code) {
    const uint8_t *r = FontSetRecord(e, code);
    return std::vector<uint8_t>(r, r + stride);
  };
  struct Case {
    const char *what;
    int code;
    std::function<void(std::string &)> damage;
  };
  // The first damage sets column 0 of row 5 in the alpha plane. A rendered glyph has zero alpha
  // along the cell border, so a 1 there gives the damage away, while length and header stay good.
  const Case cases[] = {
      {"alpha on a cell border", 'A',
       [&](std::string &f) { f[record('A') + stride / 2 + 22 * 5] = 1; }},
      {"cut short after the start", 0x8ABF, {}},
  };
  for (const Case &c : cases) {
    FontTestEngine t;
    std::string damaged = file;
    if (c.damage) c.damage(damaged);
    t.dir.Write(kFontSetFileName, damaged);
    // Must be 0: the start accepts the file, and the damage waits for the character.
    ASSERT_EQ(t.Choose(kIpaMincho, kSize), 0) << c.what;
    // The cut comes after Choose, since a file already short at the start would be rejected and
    // built again. It leaves 10 bytes of the wanted record.
    if (!c.damage) std::filesystem::resize_file(t.dir / kFontSetFileName, record(c.code) + 10);
    // Asking for the record is what reads it, so the checks on the removed file and the trace line
    // have to follow.
    EXPECT_TRUE(bytes(t.e(), c.code) == bytes(good.e(), c.code)) << c.what;
    EXPECT_FALSE(std::filesystem::exists(t.dir / kFontSetFileName)) << c.what;
    EXPECT_TRUE(Traced(t.e(), "_FONTSET.KTD is damaged")) << c.what;
    // The other records still come from the file.
    EXPECT_TRUE(bytes(t.e(), 'B') == bytes(good.e(), 'B')) << c.what;
  }
}

TEST(FontSetFile, AStaleTemporaryFileNeverCounts) {
  FontTestEngine t;
  t.Build(kIpaMincho, kSize);
  const std::string good = t.CacheFile();
  // What a start that crashed while writing would leave: the temporary file, complete or
  // not, and no cache file.
  for (const std::string &stale : {good, good.substr(0, good.size() / 2)}) {
    // Needed on each pass, because the build in the pass before has written the cache file again.
    // With it gone, even a complete temporary file must not be taken for it.
    std::filesystem::remove(t.dir / kFontSetFileName);
    t.dir.Write(std::string(kFontSetFileName) + ".tmp", stale);
    EXPECT_GT(t.Choose(kIpaMincho, kSize), 0);
    EXPECT_TRUE(t.CacheFile() == good);
  }
}

// Failing to write the cache must not fail the build: the kanji still has ink, drawn in this run.
TEST(FontSetFile, AFolderThatCannotBeWrittenStillGivesGlyphs) {
  FontTestEngine t;
  std::filesystem::create_directory(t.dir / kFontSetFileName);  // the file cannot be made
  t.Build(kIpaMincho, kSize);
  EXPECT_FALSE(Blank(t.e(), 0x8ABF));
}

}  // namespace
}  // namespace hotaru
