// Loading compiled scripts into the script contexts: the fields taken from the file, the
// read-mark base, lookups by name, and entries that do not fit their bytes or the context.

#include "base/bytes.h"
#include "unit/script/script_fixture.h"

namespace hotaru::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Compiles a small source to bytes, loads them into script contexts directly or by name through an
// archive, and compares the context with the bytes. The bytes are a 16-byte header (payload size
// at 0, code size at 4, text count at 8, label count at 10) followed by the code. The refusal
// tests load a good script first, then check that a failed load leaves its name in place.
class LoadingTest : public ScriptTest {
 protected:
  // Two labels, two texts, a few records.
  static Bytes Sample() {
    return CompiledFile(
        ":Start\n"
        "hello\n"
        ":second\n"
        "!V1=1\n"
        "; A REMARK\n");
  }
};

TEST_F(LoadingTest, TheContextTakesCodeLabelsTextsAndName) {
  Bytes bytes = Sample();
  ASSERT_TRUE(LoadCompiledScript(e(), bytes, 1, 500, "SAMPLE"));
  const ScriptContext &c = script().contexts[1];
  const uint32_t codeSize = ReadLE32(&bytes[4]);
  EXPECT_EQ(c.codeSize, codeSize);
  EXPECT_TRUE(std::equal(c.code.begin(), c.code.begin() + codeSize, bytes.begin() + 16));
  EXPECT_EQ(c.pool, (std::vector<std::string>{"hello", "; A REMARK"}));
  EXPECT_EQ(c.labelNames, (std::vector<std::string>{"Start", "second"}));
  // The label stands on the first source line, yet its offset is 5 and not 0, so a jump to it
  // lands past the first five bytes of code.
  EXPECT_EQ(c.labelOffsets[0], 5);
  EXPECT_EQ(c.name, "SAMPLE");
  EXPECT_EQ(c.offset, 0u);
}

// The base belongs to the script state, not to a context: loading context 2 with 77 leaves 1234 in
// place, while context 0 replaces it even with -1.
TEST_F(LoadingTest, OnlyContextZeroTakesTheReadMarkBase) {
  Bytes bytes = Sample();
  ASSERT_TRUE(LoadCompiledScript(e(), bytes, 0, 1234, "MAIN"));
  EXPECT_EQ(script().ReadMarkBase, 1234);
  ASSERT_TRUE(LoadCompiledScript(e(), bytes, 2, 77, "RULES"));
  EXPECT_EQ(script().ReadMarkBase, 1234);
  ASSERT_TRUE(LoadCompiledScript(e(), bytes, 0, -1, "NOMARKS"));
  EXPECT_EQ(script().ReadMarkBase, -1);
}

TEST_F(LoadingTest, AScriptWithoutLabelsOrTextsLoadsEmptyTables) {
  // Fills the same context first, so the empty tables below show that a load clears what the
  // previous script left.
  ASSERT_TRUE(LoadCompiledScript(e(), Sample(), 3, 0, "FULL"));
  ASSERT_TRUE(LoadCompiledScript(e(), CompiledFile(""), 3, 0, "BARE"));
  const ScriptContext &c = script().contexts[3];
  EXPECT_TRUE(c.pool.empty());
  EXPECT_TRUE(c.labelNames.empty());
  // Three bytes of line and length, one body byte for END, one closing byte: 5.
  EXPECT_EQ(c.codeSize, 5u) << "the END record and the byte that ends the code";
}

TEST_F(LoadingTest, DamagedEntriesAreRefusedAndTheContextKeepsItsScript) {
  const Bytes good = Sample();
  const uint32_t payload = ReadLE32(&good[0]);
  // Patches one header field in a copy of the good bytes, so a case differs from a loadable script
  // in that field alone.
  auto with = [&](size_t offset, uint32_t value, int width) {
    Bytes b = good;
    if (width == 4) WriteLE32(&b[offset], value);
    if (width == 2) WriteLE16(&b[offset], value);
    return b;
  };
  Bytes oversizedCode = good;
  oversizedCode.resize(16 + 60001 + 200, 0);
  WriteLE32(&oversizedCode[4], 60001);
  // The payload size is raised along with the code size, so the entry agrees with its own header
  // and the code buffer is the limit it breaks.
  WriteLE32(&oversizedCode[0], 60001 + 200);
  Bytes manyLabels = with(10, 257, 2);
  manyLabels.resize(good.size() + 4000, 'x');
  WriteLE32(&manyLabels[0], static_cast<uint32_t>(manyLabels.size() - 16));
  Bytes unterminated = good;
  unterminated.back() = 'x';  // the last label name runs off the payload

  struct Case {
    const char *what;
    Bytes bytes;
  };
  const Case cases[] = {
      {"shorter than the header", Bytes(good.begin(), good.begin() + 15)},
      {"payload larger than the entry", with(0, payload + 1, 4)},
      {"code past the payload", with(4, payload + 1, 4)},
      {"code larger than the code buffer", oversizedCode},
      {"more than 256 labels", manyLabels},
      {"more texts than the payload holds", with(8, 40, 2)},
      {"more labels than the payload holds", with(10, 9, 2)},
      {"a text without its end", unterminated},
  };
  // The refused loads below pass another name and base 99, so one that wrote to the context before
  // it finished checking would show.
  ASSERT_TRUE(LoadCompiledScript(e(), good, 0, 5, "KEPT"));
  for (const Case &c : cases) {
    EXPECT_FALSE(LoadCompiledScript(e(), c.bytes, 0, 99, "DAMAGED")) << c.what;
    EXPECT_EQ(running().name, "KEPT") << c.what;
    EXPECT_EQ(script().ReadMarkBase, 5) << c.what;
  }
  for (size_t n = 0; n < good.size(); ++n)
    EXPECT_FALSE(LoadCompiledScript(e(), Bytes(good.begin(), good.begin() + n), 0, 0, "CUT"))
        << "cut to " << n << " bytes";
  // Valid contexts run from 0 to 3; these are the numbers just outside on either side.
  EXPECT_FALSE(LoadCompiledScript(e(), good, 4, 0, "NOCONTEXT"));
  EXPECT_FALSE(LoadCompiledScript(e(), good, -1, 0, "NOCONTEXT"));
}

TEST_F(LoadingTest, ScriptsAreFoundByNameInAnyLetterCase) {
  InstallScripts({{"_start", Sample(), 0, 0}, {"Scene01", Sample(), 0, 420}});
  ASSERT_TRUE(LoadScript(e(), "scene01", 0));
  EXPECT_EQ(running().name, "SCENE01");
  EXPECT_EQ(script().ReadMarkBase, 420);
  EXPECT_EQ(running().labelNames.size(), 2u);

  // A nonzero offset, so that a failed load which rewound the script would be noticed.
  running().offset = 12;
  EXPECT_FALSE(LoadScript(e(), "missing", 0));
  EXPECT_EQ(running().name, "SCENE01") << "a missing script leaves the context as it was";
  EXPECT_EQ(running().offset, 12u);
  EXPECT_FALSE(LoadScript(e(), "_start", kScriptContexts));
}

TEST_F(LoadingTest, AnEntryThatIsNotACompiledScriptIsNotFound) {
  // The name is found, but three bytes cannot hold the 16-byte header, so the load fails just as
  // for a missing name.
  InstallScripts({{"_start", Sample(), 0, 0}, {"junk", Bytes{1, 2, 3}, 0, 0}});
  ASSERT_TRUE(LoadScript(e(), "_start", 0));
  EXPECT_FALSE(LoadScript(e(), "junk", 0));
  EXPECT_EQ(running().name, "_START");
}

}  // namespace
}  // namespace hotaru::test
