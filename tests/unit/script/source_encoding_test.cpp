// Telling a script source's encoding from its bytes, and the messages for bytes that do not
// fit the encoding in force.

#include <gtest/gtest.h>

#include <string>

#include "script/compiler/source_encoding.h"

namespace hotaru {
namespace {

TEST(SourceEncoding, IsToldFromTheBytes) {
  struct Case {
    const char *what;
    std::string bytes;
    SourceEncoding expected;
  };
  const Case cases[] = {
      {"ASCII", "@BG BG01,4\n!V1=1\n", SourceEncoding::kShiftJis},
      {"Shift-JIS kana and kanji", "\x82\xB1\x82\xF1\x82\xCE\x82\xF1\x82\xCD\x81\x42\n\x89\xD4\n",
       SourceEncoding::kShiftJis},
      {"UTF-8 with a byte-order mark, ASCII after it", "\xEF\xBB\xBF@BG BG01\n",
       SourceEncoding::kUtf8},
      {"UTF-8 Japanese", "こんばんは。\n川へ行きましょう。\n", SourceEncoding::kUtf8},
      // Six bytes that also read as three Shift-JIS characters, all known to CP932.
      {"UTF-8 that is valid Shift-JIS too", "ああ\n", SourceEncoding::kUtf8},
      {"UTF-8 Latin letters", "caf\xC3\xA9\n", SourceEncoding::kUtf8},
      {"neither (taken as Shift-JIS, as the engine reads it)", "\xFF\xFE\n",
       SourceEncoding::kShiftJis},
  };
  for (const Case &c : cases) EXPECT_EQ(DetectSourceEncoding(c.bytes), c.expected) << c.what;
}

TEST(SourceEncoding, BytesThatDoNotFitTheEncodingInForceSayWhichTheyLookLike) {
  DecodedSource utf8AsSjis = DecodeSource("@BG BG01\nこんばんは\n", SourceEncoding::kShiftJis);
  EXPECT_FALSE(utf8AsSjis.sjis);
  EXPECT_EQ(utf8AsSjis.problemLine, 2);
  EXPECT_NE(utf8AsSjis.problem.find("read as Shift-JIS, but its bytes are UTF-8"),
            std::string::npos);

  DecodedSource sjisAsUtf8 = DecodeSource("@BG\n\x82\xB1\x82\xF1\n", SourceEncoding::kUtf8);
  EXPECT_FALSE(sjisAsUtf8.sjis);
  EXPECT_EQ(sjisAsUtf8.problemLine, 2);
  EXPECT_NE(sjisAsUtf8.problem.find("read as UTF-8, but its bytes are Shift-JIS"),
            std::string::npos);

  DecodedSource detected = DecodeSource("\xEF\xBB\xBF\xE3\x81\x93\n", std::nullopt);
  ASSERT_TRUE(detected.sjis);
  EXPECT_EQ(*detected.sjis, "\x82\xB1\n");
  EXPECT_EQ(detected.encoding, SourceEncoding::kUtf8);
}

}  // namespace
}  // namespace hotaru
