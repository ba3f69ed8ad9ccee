// Where a character code's glyph lives, and which character each record shows.

#include <gtest/gtest.h>

#include "text/font_state.h"
#include "text/glyph_index.h"

namespace hotaru {
namespace {

TEST(GlyphIndex, MapsSingleBytesThenLeadBytesOf189Records) {
  struct Case {
    int code;
    int index;
  };
  // Single bytes 32 to 223 take records 0 to 191, then lead bytes 0x81 to 0x9F and 0xE0 to 0xEF
  // take 189 each, for trail bytes 0x40 to 0xFC. The lead bytes between take none: 0xE040 is 192 +
  // 31 x 189 = 6051, right after 0x9FFC.
  const Case cases[] = {
      {32, 0},       {'A', 33},     {126, 94},     {161, 129},     {223, 191},     {0x8140, 192},
      {0x817F, 255}, {0x81FC, 380}, {0x8240, 381}, {0x9FFC, 6050}, {0xE040, 6051}, {0xEFFC, 9074},
  };
  for (const Case &c : cases) EXPECT_EQ(GlyphIndex(c.code), c.index) << std::hex << c.code;
}

TEST(GlyphIndex, CodesWithoutARecord) {
  // Values just outside each range: 224 follows the last single byte, 0x81FD the last trail byte,
  // and 0xA040 and 0xDFFC fall between the two runs of lead bytes.
  for (int code : {-1, 0, 31, 224, 255, 0x813F, 0x8100, 0x81FD, 0x81FF, 0xA040, 0xA0FC, 0xDFFC,
                   0xE03F, 0xF040, 0xFFFF, 0x10000})
    EXPECT_EQ(GlyphIndex(code), -1) << std::hex << code;
}

TEST(GlyphIndex, EveryRecordBelongsToOneCode) {
  std::vector<int> owners(kGlyphRecordsUsed, 0);
  for (int code = 0; code <= 0xFFFF; ++code) {
    const int index = GlyphIndex(code);
    if (index < 0) continue;
    // Has to end the test, since the next line would write past the counters.
    ASSERT_LT(index, kGlyphRecordsUsed) << std::hex << code;
    ++owners[static_cast<size_t>(index)];
  }
  // Zero would mean a record no code reaches, two a record shared by two codes.
  for (int i = 0; i < kGlyphRecordsUsed; ++i) EXPECT_EQ(owners[static_cast<size_t>(i)], 1) << i;
}

TEST(RecordCharacters, ShiftJisCodesAsUnicode) {
  const std::vector<char32_t> characters = RecordCharacters();
  ASSERT_EQ(characters.size(), static_cast<size_t>(kGlyphRecords));
  struct Case {
    int code;
    char32_t character;  // 0: the record shows nothing
  };
  // A code can own a record and still show nothing, as 0x817F does.
  const Case cases[] = {
      {'A', U'A'},
      {161, U'\uFF61'},
      {0xB1, U'\uFF71'},  // half-width katakana
      {0x8140, U'\u3000'},
      {0x82A0, U'\u3042'},
      {0x8ABF, U'\u6F22'},
      {0xE040, U'\u6F3E'},
      {127, 0},
      {160, 0},
      {0x817F, 0},
      {0x8540, 0},  // unassigned
  };
  for (const Case &c : cases)
    EXPECT_EQ(characters[static_cast<size_t>(GlyphIndex(c.code))], c.character)
        << std::hex << c.code;
  for (int i = kGlyphRecordsUsed; i < kGlyphRecords; ++i)
    EXPECT_EQ(characters[static_cast<size_t>(i)], 0u) << i;
}

}  // namespace
}  // namespace hotaru
