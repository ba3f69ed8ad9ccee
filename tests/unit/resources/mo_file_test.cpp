// MO catalogues as msgfmt writes them, in either byte order, and damaged ones refused.

#include "resources/mo_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace hotaru {
namespace {

// An MO file of (original, translation) pairs: the seven header words, the two tables and
// the strings each followed by a zero byte.
std::vector<uint8_t> MakeMo(const std::vector<std::pair<std::string, std::string>> &entries,
                            bool bigEndian = false) {
  std::vector<uint8_t> out;
  auto word = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i)
      out.push_back(static_cast<uint8_t>(v >> (bigEndian ? 24 - 8 * i : 8 * i)));
  };
  const auto n = static_cast<uint32_t>(entries.size());
  const uint32_t originals = 28, translations = originals + 8 * n;
  uint32_t at = translations + 8 * n;
  word(0x950412DE);
  word(0);
  word(n);
  word(originals);
  word(translations);
  word(0);
  word(at);
  std::string strings;
  std::vector<std::pair<uint32_t, uint32_t>> places[2];
  for (int side = 0; side < 2; ++side)
    for (const auto &entry : entries) {
      const std::string &s = side == 0 ? entry.first : entry.second;
      places[side].emplace_back(static_cast<uint32_t>(s.size()), at);
      strings += s + '\0';
      at += static_cast<uint32_t>(s.size() + 1);
    }
  for (const auto &side : places)
    for (const auto &[length, offset] : side) word(length), word(offset);
  out.insert(out.end(), strings.begin(), strings.end());
  return out;
}

const std::vector<std::pair<std::string, std::string>> kEntries = {
    {"", "Language: en\n"},
    {std::string("STORY:0899bb35:1\x04") + "こんばんは", "Good evening"},
    {std::string("one\0many", 8), std::string("un\0des", 6)},
};

TEST(MoFileTest, ReadsContextsAndPluralsInEitherByteOrder) {
  for (bool big : {false, true}) {
    MoParse parsed = ParseMo(MakeMo(kEntries, big));
    ASSERT_TRUE(parsed.entries) << parsed.problem;
    ASSERT_EQ(parsed.entries->size(), 3u);
    const MoEntry &line = (*parsed.entries)[1];
    EXPECT_EQ(line.context, "STORY:0899bb35:1");
    EXPECT_EQ(line.id, "こんばんは");
    EXPECT_EQ(line.translation, "Good evening");
    EXPECT_EQ((*parsed.entries)[2].id, "one");
    EXPECT_EQ((*parsed.entries)[2].translation, "un");
    EXPECT_FALSE((*parsed.entries)[0].context);
  }
}

TEST(MoFileTest, RefusesDamagedFiles) {
  const std::vector<uint8_t> good = MakeMo(kEntries);
  auto with = [&](size_t at, uint32_t v) {
    std::vector<uint8_t> bytes = good;
    for (int i = 0; i < 4; ++i)
      bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    return bytes;
  };
  const std::vector<uint8_t> cases[] = {
      std::vector<uint8_t>(good.begin(), good.begin() + 20),  // shorter than the header
      with(0, 0x12345678),                                    // no magic number
      with(4, 0x00020000),                                    // a later major revision
      with(8, 0x40000000),                                    // more entries than bytes
      with(12, 0xFFFFFFF0),                                   // a table past the end
      with(28 + 4, static_cast<uint32_t>(good.size())),       // a string past the end
      with(28, static_cast<uint32_t>(good.size())),           // a length past the end
      std::vector<uint8_t>(good.begin(), good.end() - 1),     // the last zero byte cut
  };
  for (const std::vector<uint8_t> &bytes : cases) {
    MoParse parsed = ParseMo(bytes);
    EXPECT_FALSE(parsed.entries);
    EXPECT_FALSE(parsed.problem.empty());
  }
}

}  // namespace
}  // namespace hotaru
