#pragma once
// Reading compiled records: the framing of the record at a code offset, and the operands of
// its body as the layout letters of its row in the command table describe them (the grammar
// is in command_table.h). Every read is checked against the end of the code.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "script/command_table_signature.h"

namespace hotaru {

inline constexpr uint32_t kRecordHeaderBytes = 3;  // u16 line index, u8 body length

struct RecordFrame {
  uint16_t line;
  uint32_t bodyStart;  // the opcode
  uint32_t end;        // where the next record starts
};

// The record at offset; nothing when its header or body does not lie inside the code or its
// body is empty.
inline std::optional<RecordFrame> RecordAt(std::span<const uint8_t> code, uint32_t offset) {
  if (offset > code.size() || code.size() - offset < kRecordHeaderBytes + 1) return std::nullopt;
  const uint32_t length = code[offset + 2];
  if (length == 0 || length > code.size() - offset - kRecordHeaderBytes) return std::nullopt;
  const uint32_t bodyStart = offset + kRecordHeaderBytes;
  return RecordFrame{static_cast<uint16_t>(code[offset] | code[offset + 1] << 8), bodyStart,
                     bodyStart + length};
}

// Where an expression lies in the code, its end byte included.
struct CodeSpan {
  uint32_t start = 0;
  uint32_t size = 0;
};

// The entries of an S, B, O or T operand: bytes for B, words for the others.
class OperandList {
 public:
  OperandList() = default;
  OperandList(const uint8_t *entries, size_t count, size_t width)
      : entries_(entries), count_(count), width_(width) {}

  size_t size() const { return count_; }
  // The k-th entry; 0 past the end.
  uint16_t operator[](size_t k) const;

 private:
  const uint8_t *entries_ = nullptr;
  size_t count_ = 0;
  size_t width_ = 1;
};

// Moves p past the end byte of the expression at p; false when the code ends first.
bool SkipExpression(const uint8_t *&p, const uint8_t *last);

// The operands of one record body, item i for the i-th layout letter of its row. Integers
// and words are read out; expressions and lists stay in the code, which a handler reads
// before it changes the script.
class Operands {
 public:
  // Provided rather than defaulted, so that making one does not clear its items first.
  Operands() {}

  size_t size() const { return count_; }
  std::string_view Layout() const { return {layout_.data(), count_}; }
  // c b =: the byte; h: the signed short; S: the effect byte; B: the speed byte.
  int32_t Int(size_t i) const { return i < count_ ? items_[i].value : 0; }
  // t: the pool index; v: the variable code; o: the code offset; T: the block's end offset.
  uint16_t Word(size_t i) const { return static_cast<uint16_t>(Int(i)); }
  // x: the expression.
  CodeSpan Expression(size_t i) const;
  // S: the names; B: the steps; O: the variable codes; T: the options' record offsets.
  OperandList List(size_t i) const;
  // The code offset just past the last operand.
  uint32_t end() const { return end_; }

 private:
  friend std::optional<Operands> DecodeOperands(std::string_view layout,
                                                std::span<const uint8_t> code, uint32_t from);
  template <RecordLayout L>
  friend std::optional<Operands> DecodeOperandsAs(std::span<const uint8_t> code, uint32_t from);

  // Only the items of the layout are written: a record is decoded afresh on every step.
  struct Item {
    int32_t value;   // c b = h t v o: the value; S B: the byte before the list; T: the end
    uint32_t at;     // x: the expression; S B O T: the first entry
    uint32_t count;  // x: its bytes; S B O T: the entries
  };

  // Where the reading of the code stands while a record is decoded.
  struct Reading {
    const uint8_t *first;  // the code's first byte
    const uint8_t *last;   // just past its last byte
    const uint8_t *p;      // the next byte to read

    bool Fits(size_t n) const { return static_cast<size_t>(last - p) >= n; }
    uint32_t Offset() const { return static_cast<uint32_t>(p - first); }
  };

  // Reads item i, laid out as `letter`; false when it runs past the end of the code or the
  // letter is not one of the table's.
  bool ReadItem(size_t i, char letter, Reading &in);
  template <RecordLayout L, size_t... I>
  bool ReadItems(Reading &in, std::index_sequence<I...>) {
    return (ReadItem(I, L.letters[I], in) && ...);
  }
  void Finish(size_t count, const Reading &in) {
    count_ = count;
    code_ = in.first;
    end_ = in.Offset();
  }

  std::array<char, Signature::kMaxItems> layout_;
  std::array<Item, Signature::kMaxItems> items_;
  size_t count_ = 0;
  const uint8_t *code_ = nullptr;
  uint32_t end_ = 0;
};

inline bool Operands::ReadItem(size_t i, char letter, Reading &in) {
  Item &item = items_[i];
  item = {};
  layout_[i] = letter;
  switch (letter) {
    case 'c':
    case 'b':
    case '=':
      if (!in.Fits(1)) return false;
      item.value = *in.p++;
      return true;
    case 'h':
    case 't':
    case 'v':
    case 'o':
      if (!in.Fits(2)) return false;
      item.value = in.p[0] | in.p[1] << 8;
      if (letter == 'h') item.value = static_cast<int16_t>(item.value);
      in.p += 2;
      return true;
    case 'x':
      item.at = in.Offset();
      if (!SkipExpression(in.p, in.last)) return false;
      item.count = in.Offset() - item.at;
      return true;
    case 'S':
    case 'B':
    case 'O':
    case 'T': {
      // S: effect, count, names; B: speed, count, steps; O: count, codes; T: count, option
      // offsets, the block's end.
      const bool leadByte = letter == 'S' || letter == 'B';
      const size_t width = letter == 'B' ? 1 : 2;
      const size_t tail = letter == 'T' ? 2 : 0;
      if (!in.Fits(leadByte ? 2 : 1)) return false;
      if (leadByte) item.value = *in.p++;
      item.count = *in.p++;
      item.at = in.Offset();
      if (!in.Fits(item.count * width + tail)) return false;
      in.p += item.count * width;
      if (letter == 'T') {
        item.value = in.p[0] | in.p[1] << 8;
        in.p += 2;
      }
      return true;
    }
    default:
      return false;
  }
}

// Decodes the operands the layout letters describe, from the code offset `from` on; nothing
// when they run past the end of the code (an expression without its end byte among them).
std::optional<Operands> DecodeOperands(std::string_view layout, std::span<const uint8_t> code,
                                       uint32_t from);

// The same for a layout fixed when the program is built, its items read one after the other
// without a loop over the letters: the interpreter decodes the record of every step so.
template <RecordLayout L>
std::optional<Operands> DecodeOperandsAs(std::span<const uint8_t> code, uint32_t from) {
  // One object for every return, so that it is built where the caller keeps it.
  std::optional<Operands> decoded(std::in_place);
  if (from > code.size()) {
    decoded.reset();
    return decoded;
  }
  Operands::Reading in{code.data(), code.data() + code.size(), code.data() + from};
  if (decoded->ReadItems<L>(in, std::make_index_sequence<L.size>{})) {
    decoded->Finish(L.size, in);
  } else {
    decoded.reset();
  }
  return decoded;
}

}  // namespace hotaru
