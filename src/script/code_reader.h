#pragma once
// Reads compiled expressions from a script's code, or from the part of it that holds one
// expression. Every read checks that its bytes lie inside; a read that does not reads 0,
// leaves the position where it was and marks the reader failed.

#include <cstdint>
#include <span>

#include "resources/bytes.h"
#include "script/script_state.h"

namespace hotaru {

class CodeReader {
 public:
  // Reads code[pos...]; offsets are those of the code.
  CodeReader(std::span<const uint8_t> code, uint32_t pos) : code_(code), pos_(pos) {}
  CodeReader(const ScriptContext &context, uint32_t pos)
      : CodeReader(std::span<const uint8_t>(context.code.data(), context.codeSize), pos) {}

  uint8_t U8() { return Fits(1) ? code_[pos_++] : 0; }
  uint16_t U16() { return Fits(2) ? Advance(ReadLE16(At()), 2) : 0; }
  int16_t S16() { return static_cast<int16_t>(U16()); }
  int32_t S32() { return Fits(4) ? static_cast<int32_t>(Advance(ReadLE32(At()), 4)) : 0; }

  uint32_t pos() const { return pos_; }
  bool ok() const { return ok_; }

 private:
  bool Fits(uint32_t n) {
    if (ok_ && pos_ <= code_.size() && n <= code_.size() - pos_) return true;
    ok_ = false;
    return false;
  }
  const uint8_t *At() const { return code_.data() + pos_; }
  uint32_t Advance(uint32_t value, uint32_t n) {
    pos_ += n;
    return value;
  }

  std::span<const uint8_t> code_;
  uint32_t pos_;
  bool ok_ = true;
};

}  // namespace hotaru
