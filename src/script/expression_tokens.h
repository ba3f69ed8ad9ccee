#pragma once
// The token bytes of compiled expressions (conditions and assignment lines). A byte up to
// kTokenLastVarHigh starts a two-byte variable code, high byte first; the rest are below.

#include <cstdint>

namespace hotaru {

inline constexpr uint8_t kTokenLastVarHigh = 234;
inline constexpr uint8_t kTokenByte = 0xEB;   // one byte 0-255 follows
inline constexpr uint8_t kTokenShort = 0xEC;  // signed 16-bit little-endian follows
inline constexpr uint8_t kTokenLong = 0xED;   // signed 32-bit little-endian follows
inline constexpr uint8_t kTokenAdd = 0xEE;
inline constexpr uint8_t kTokenSub = 0xEF;
inline constexpr uint8_t kTokenMul = 0xF0;
inline constexpr uint8_t kTokenDiv = 0xF1;
inline constexpr uint8_t kTokenBitAnd = 0xF2;  // evaluated, never compiled
inline constexpr uint8_t kTokenBitOr = 0xF3;   // evaluated, never compiled
inline constexpr uint8_t kTokenMod = 0xF4;
inline constexpr uint8_t kTokenEqual = 0xF5;  // also the assignment of an assignment line
inline constexpr uint8_t kTokenNotEqual = 0xF6;
inline constexpr uint8_t kTokenGreater = 0xF7;
inline constexpr uint8_t kTokenGreaterEqual = 0xF8;
inline constexpr uint8_t kTokenLess = 0xF9;
inline constexpr uint8_t kTokenLessEqual = 0xFA;
inline constexpr uint8_t kTokenAnd = 0xFB;  // "&" between clauses
inline constexpr uint8_t kTokenOr = 0xFC;   // "|" between clauses
inline constexpr uint8_t kTokenOpenBracket = 0xFD;
inline constexpr uint8_t kTokenCloseBracket = 0xFE;
inline constexpr uint8_t kTokenEnd = 0xFF;

// The bytes of the token that starts with `first`; the end byte is one. Computed without a
// branch or a table: the scan of an expression waits on each token's size.
constexpr uint32_t TokenBytes(uint8_t first) {
  return 1u + (first <= kTokenByte) + 2u * (first == kTokenShort) + 4u * (first == kTokenLong);
}
static_assert(TokenBytes(0) == 2 && TokenBytes(kTokenLastVarHigh) == 2 &&
              TokenBytes(kTokenByte) == 2 && TokenBytes(kTokenShort) == 3 &&
              TokenBytes(kTokenLong) == 5 && TokenBytes(kTokenAdd) == 1 &&
              TokenBytes(kTokenEnd) == 1);

// V0 = V0: the condition of a LOOP without one, and of an option without one.
inline constexpr uint8_t kConstantTrue[] = {0x00, 0x00, kTokenEqual, 0x00, 0x00, kTokenEnd};

}  // namespace hotaru
