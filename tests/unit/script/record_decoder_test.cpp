// Reading records: the framing of a record, and the operands of each layout letter read
// from bytes written out by hand from the record format.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "script/record_decoder.h"

namespace hotaru::test {
namespace {

using Bytes = std::vector<uint8_t>;

// The code 0xAA, then the operands: they are read from offset 1 on.
std::optional<Operands> Decode(std::string_view layout, Bytes operands) {
  operands.insert(operands.begin(), 0xAA);
  static Bytes code;  // the operands keep pointing into it while a case looks at them
  code = std::move(operands);
  return DecodeOperands(layout, code, 1);
}

std::vector<uint16_t> Entries(const OperandList &list) {
  std::vector<uint16_t> out;
  for (size_t k = 0; k < list.size(); ++k) out.push_back(list[k]);
  return out;
}

TEST(RecordDecoder, EachLetterReadsItsLayout) {
  // c, b and = a byte each; h a signed short; t, v and o a word each.
  std::optional<Operands> op =
      Decode("cb=htvo", {0x82, 0xFF, 0x01, 0xFE, 0xFF, 0x34, 0x12, 0x0E, 0xCF, 0xFF, 0xFF});
  ASSERT_TRUE(op);
  EXPECT_EQ(op->Layout(), "cb=htvo");
  EXPECT_EQ(op->Int(0), 0x82);
  EXPECT_EQ(op->Int(1), 255);
  EXPECT_EQ(op->Int(2), 1);
  EXPECT_EQ(op->Int(3), -2);
  EXPECT_EQ(op->Word(4), 0x1234);
  EXPECT_EQ(op->Word(5), 53006);
  EXPECT_EQ(op->Word(6), 0xFFFF);
  EXPECT_EQ(op->end(), 12u);

  // S: effect, count, names; B: speed, count, steps; O: count, codes.
  op = Decode("SBO", {0x02, 0x02, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x03, 0x01, 0x02, 0x03, 0x02, 0x3E,
                      0xD7, 0x0A, 0x00});
  ASSERT_TRUE(op);
  EXPECT_EQ(op->Int(0), 2);
  EXPECT_EQ(Entries(op->List(0)), (std::vector<uint16_t>{0, 0xFFFF}));
  EXPECT_EQ(op->Int(1), 0);
  EXPECT_EQ(Entries(op->List(1)), (std::vector<uint16_t>{1, 2, 3}));
  EXPECT_EQ(Entries(op->List(2)), (std::vector<uint16_t>{55102, 10}));
  EXPECT_EQ(op->end(), 17u);

  // v then T: the option count, the options' record offsets, the block's end.
  op = Decode("vT", {0xFF, 0xFF, 0x02, 0x10, 0x00, 0x20, 0x00, 0x30, 0x00});
  ASSERT_TRUE(op);
  EXPECT_EQ(Entries(op->List(1)), (std::vector<uint16_t>{0x10, 0x20}));
  EXPECT_EQ(op->Word(1), 0x30);
  EXPECT_EQ(op->end(), 10u);
}

// An expression ends at its end byte, not at a byte 0xFF inside a variable code or a constant.
TEST(RecordDecoder, AnExpressionEndsAtItsEndByte) {
  struct Case {
    Bytes tokens;
    uint32_t size;
  };
  const Case cases[] = {
      {{0xFF}, 1},
      {{0x00, 0xFF, 0xF5, 0xEB, 0xFF, 0xFF}, 6},                           // V255 = 255
      {{0xEC, 0xFF, 0xFF, 0xF5, 0xED, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 10},  // -1 = -1
      {{0xEB, 0x01, 0xFB, 0xEB, 0x02, 0xFF, 0x99}, 6},  // what follows is not read
  };
  for (const Case &c : cases) {
    std::optional<Operands> op = Decode("tx", [&] {
      Bytes b{0x05, 0x00};
      b.insert(b.end(), c.tokens.begin(), c.tokens.end());
      return b;
    }());
    ASSERT_TRUE(op);
    EXPECT_EQ(op->Expression(1).start, 3u);
    EXPECT_EQ(op->Expression(1).size, c.size);
    EXPECT_EQ(op->end(), 3u + c.size);
  }
}

// Operands cut off by the end of the code at any byte do not decode.
TEST(RecordDecoder, OperandsThatRunPastTheCodeDoNotDecode) {
  struct Case {
    const char *layout;
    Bytes operands;
  };
  const Case cases[] = {
      {"cbh", {0x01, 0x02, 0x03, 0x04}},
      {"tv", {0x01, 0x02, 0x03, 0x04}},
      {"x", {0x00, 0x01, 0xF5, 0xED, 0x01, 0x02, 0x03, 0x04, 0xFF}},
      {"S", {0x01, 0x02, 0x01, 0x00, 0x02, 0x00}},
      {"B", {0x01, 0x03, 0x01, 0x02, 0x03}},
      {"O", {0x02, 0x01, 0x00, 0x02, 0x00}},
      {"T", {0x01, 0x10, 0x00, 0x20, 0x00}},
  };
  for (const Case &c : cases) {
    ASSERT_TRUE(Decode(c.layout, c.operands)) << c.layout;
    for (size_t cut = 0; cut < c.operands.size(); ++cut)
      EXPECT_FALSE(Decode(c.layout, Bytes(c.operands.begin(), c.operands.begin() + cut)))
          << c.layout << " cut to " << cut << " bytes";
  }
  Bytes code{0x06, 0xFF};
  EXPECT_FALSE(DecodeOperands("b", code, 3)) << "a start past the code";
  EXPECT_FALSE(DecodeOperands("q", code, 0)) << "a letter the grammar does not have";
}

// The interpreter decodes with layouts fixed when it is built; they read as the general
// decoder does, and refuse what it refuses.
TEST(RecordDecoder, FixedLayoutsReadAsTheLettersSay) {
  const Bytes code{0xAA, 0x02, 0x34, 0x12, 0x00, 0x01, 0xF5, 0xEB, 0x07, 0xFF};
  constexpr RecordLayout kLayout = LayoutOf("b0 t1 x*");
  std::optional<Operands> general = DecodeOperands(kLayout.view(), code, 1);
  std::optional<Operands> fixed = DecodeOperandsAs<kLayout>(code, 1);
  ASSERT_TRUE(general && fixed);
  EXPECT_EQ(fixed->Layout(), "btx");
  EXPECT_EQ(fixed->Int(0), general->Int(0));
  EXPECT_EQ(fixed->Word(1), general->Word(1));
  EXPECT_EQ(fixed->Expression(2).start, general->Expression(2).start);
  EXPECT_EQ(fixed->Expression(2).size, general->Expression(2).size);
  EXPECT_EQ(fixed->end(), code.size());
  for (size_t cut = 1; cut < code.size(); ++cut)
    EXPECT_FALSE(DecodeOperandsAs<kLayout>(std::span(code).first(cut), 1)) << cut;
}

TEST(RecordDecoder, ARecordLiesWholeInsideTheCode) {
  // line 7, body 1F 00; a record with a body length of 0; line 0x0101, body 1F
  const Bytes code{0x07, 0x00, 0x02, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x01, 0x1F};
  std::optional<RecordFrame> first = RecordAt(code, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->line, 7);
  EXPECT_EQ(first->bodyStart, 3u);
  EXPECT_EQ(first->end, 5u);
  EXPECT_FALSE(RecordAt(code, 5)) << "a body length of 0";
  std::optional<RecordFrame> last = RecordAt(code, 8);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->line, 0x0101);
  EXPECT_EQ(last->end, 12u);
  EXPECT_FALSE(RecordAt(code, 9)) << "a header cut short";
  EXPECT_FALSE(RecordAt(code, 13)) << "an offset past the code";
  EXPECT_FALSE(RecordAt(Bytes{0x00, 0x00, 0x05, 0x1F}, 0)) << "a body that runs past the code";
}

}  // namespace
}  // namespace hotaru::test
