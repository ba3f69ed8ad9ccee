#include "resources/text_utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace hotaru {
namespace {

struct FieldCase {
  std::string text;
  int n;
  std::string field;     // TextField
  std::string fieldEol;  // FieldOrEol
  int32_t number;        // IntField
};

TEST(TextFieldTest, SplitsAtCommasAndColons) {
  const FieldCase cases[] = {
      {"  #NAME, 10 ,20", 0, "#NAME", "#NAME", 0},
      {"  #NAME, 10 ,20", 1, " 10 ", " 10 ", 10},
      {"  #NAME, 10 ,20", 2, "20", "20", 20},
      {"  #NAME, 10 ,20", 3, "", "_EOL_", 0},
      {"A::C", 0, "A", "A", 0},
      {"A::C", 1, "", "", 0},
      {"A::C", 2, "C", "C", 0},
      {"A,B:C", 2, "C", "C", 0},
      {"A,B:C", -1, "", "_EOL_", 0},
      {"\t \tX Y,Z", 0, "X Y", "X Y", 0},
      {"A,", 1, "", "", 0},
      {"A,", 2, "", "_EOL_", 0},
      {",5", 0, "", "", 0},
      {",5", 1, "5", "5", 5},
      {"$1F,-$7", 0, "$1F", "$1F", 31},
      {"$1F,-$7", 1, "-$7", "-$7", -7},
      // A double-byte character whose trail byte is an ASCII letter stays in one field.
      {"\x82\x61,\x83\x41", 1, "\x83\x41", "\x83\x41", 0},
  };
  for (const FieldCase &c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\" field " + std::to_string(c.n));
    EXPECT_EQ(TextField(c.text, c.n), c.field);
    EXPECT_EQ(FieldOrEol(c.text, c.n), c.fieldEol);
    EXPECT_EQ(IntField(c.text, c.n), c.number);
  }
}

// An empty text has no fields: FieldOrEol ends a field loop at once, while TextField and
// IntField give their empty answers.
TEST(TextFieldTest, EmptyTextHasNoFields) {
  for (std::string_view text : {"", "  ", "\t"}) {
    for (int n : {0, 1, 4}) {
      EXPECT_EQ(FieldOrEol(text, n), "_EOL_");
      EXPECT_EQ(TextField(text, n), "");
      EXPECT_EQ(IntField(text, n), 0);
    }
  }
}

TEST(ParseIntTest, FollowsTheEngineRules) {
  const std::pair<std::string, int32_t> cases[] = {
      {"", 0},
      {"0", 0},
      {"12", 12},
      {"  42", 42},
      {"\t-3", -3},
      {"$1F", 31},
      {"$1f", 31},
      {"$12", 18},
      {"-$7", -7},
      {"X1", 0},
      {"12AB", 12},
      {"$-7", 0},
      {"-", 0},
      {"$", 0},
      {"-$", 0},
      {"--1", 0},
      {"- 5", 0},
      {"+5", 0},
      {"7 8", 7},
      {"$FFFFFFFF", -1},
      {"$7FFFFFFF", 2147483647},
      {"2147483648", -2147483647 - 1},
      {"4294967297", 1},
      {"-2147483648", -2147483647 - 1},
      {"$G", 0},
      {"\x82\x4F", 0},
      {"1\x82\x4F", 1},
  };
  for (const auto &[text, value] : cases) EXPECT_EQ(ParseInt(text), value) << "\"" << text << "\"";
}

TEST(UpperAsciiTest, KeepsDoubleByteCharactersWhole) {
  const std::pair<std::string, std::string> cases[] = {
      {"bg01a", "BG01A"},
      {"Mixed_Case-9", "MIXED_CASE-9"},
      {"\x82\x61x", "\x82\x61X"},        // full-width letter: trail byte 0x61 kept
      {"\xE0\x7A\x7A", "\xE0\x7A\x5A"},  // lead from the upper range; the next 'z' changes
      {"\xA0\x61", "\xA0\x41"},          // 0xA0 is a one-byte character
      {"abc\x81", "ABC\x81"},            // a lead byte at the end has no trail to skip
  };
  for (const auto &[in, out] : cases) EXPECT_EQ(UpperAscii(in), out);
}

TEST(IsSjisLeadTest, AcceptsBothLeadRangesOnly) {
  const std::pair<uint8_t, bool> cases[] = {
      {0x40, false}, {0x80, false}, {0x81, true}, {0x9F, true},  {0xA0, false},
      {0xDF, false}, {0xE0, true},  {0xEF, true}, {0xF0, false}, {0xFC, false},
  };
  for (const auto &[b, lead] : cases) EXPECT_EQ(IsSjisLead(b), lead) << int(b);
}

TEST(Crc32Test, MatchesTheStandardCheckValue) {
  const std::string check = "123456789";
  const auto *bytes = reinterpret_cast<const uint8_t *>(check.data());
  EXPECT_EQ(Crc32Update(bytes, check.size(), 0xFFFFFFFFu) ^ 0xFFFFFFFFu, 0xCBF43926u);
  // No inversion: from 0, a zero byte keeps 0, and the update runs on in pieces.
  const uint8_t zero = 0;
  EXPECT_EQ(Crc32Update(&zero, 1, 0), 0u);
  uint32_t split = Crc32Update(bytes + 4, 5, Crc32Update(bytes, 4, 0));
  EXPECT_EQ(split, Crc32Update(bytes, check.size(), 0));
  EXPECT_EQ(Crc32Update(bytes, 0, 0x1234u), 0x1234u);
}

TEST(NormalizeFolderTest, ResolvesLetterCaseOnDisk) {
  test::TempDir dir;
  std::filesystem::create_directories(dir / "Save" / "Temp");
  dir.Write("Save/Temp/Data.BIN", std::string("x"));
  const std::string root = dir.str();  // mkdtemp names are as written

  const std::pair<std::string, std::string> cases[] = {
      {root + "/save/temp", root + "/Save/Temp"},
      {root + "/SAVE/TEMP/", root + "/Save/Temp/"},
      {root + "\\save\\temp\\", root + "/Save/Temp/"},
      {root + "/save/temp/data.bin", root + "/Save/Temp/Data.BIN"},
      {root + "/Save/Temp", root + "/Save/Temp"},
      // A path that does not exist comes back as it was, separators included.
      {root + "/save/missing/", root + "/save/missing/"},
      {root + "\\save\\missing", root + "\\save\\missing"},
      {root + std::string("/save\0/ignored", 14), root + "/Save"},
      {"", ""},
      {"/", "/"},
  };
  for (const auto &[in, out] : cases) EXPECT_EQ(NormalizeFolder(in), out) << in;
}

TEST(NormalizeFolderTest, PrefersTheExactSpellingWhenSeveralMatch) {
  test::TempDir dir;
  std::filesystem::create_directories(dir / "data");
  std::filesystem::create_directories(dir / "DATA");
  EXPECT_EQ(NormalizeFolder(dir.str() + "/DATA"), dir.str() + "/DATA");
  EXPECT_EQ(NormalizeFolder(dir.str() + "/data/"), dir.str() + "/data/");
}

}  // namespace
}  // namespace hotaru
