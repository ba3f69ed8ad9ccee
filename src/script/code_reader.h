#pragma once
// Reads a compiled expression from a context's code at any offset. Every read checks that
// its bytes lie inside the code; a read that does not reads 0, leaves the position where it
// was and marks the reader failed.

#include <cstdint>

#include "base/bytes.h"
#include "script/script_state.h"

namespace hotaru {

class CodeReader {
 public:
  CodeReader(const ScriptContext &context, uint32_t pos) : context_(context), pos_(pos) {}

  uint8_t U8() { return Fits(1) ? context_.code[pos_++] : 0; }
  uint16_t U16() { return Fits(2) ? Advance(ReadLE16(At()), 2) : 0; }
  int16_t S16() { return static_cast<int16_t>(U16()); }
  int32_t S32() { return Fits(4) ? Advance(ReadLE32s(At()), 4) : 0; }

  uint32_t pos() const { return pos_; }
  bool ok() const { return ok_; }

 private:
  bool Fits(uint32_t n) {
    if (ok_ && pos_ <= context_.codeSize && n <= context_.codeSize - pos_) return true;
    ok_ = false;
    return false;
  }
  const uint8_t *At() const { return context_.code.data() + pos_; }
  template <typename T>
  T Advance(T value, uint32_t n) {
    pos_ += n;
    return value;
  }

  const ScriptContext &context_;
  uint32_t pos_;
  bool ok_ = true;
};

}  // namespace hotaru
