#pragma once
// The 16-bit codes that name variables in compiled scripts: a run of codes for each bank
// letter, the constants after them, and the random numbers of expressions. The compiler
// writes references with this table, the interpreter reads them with it and the
// disassembler names them with it.

#include "base/variable_banks.h"

namespace hotaru {

struct VarBank {
  char letter;
  int base;     // the code of entry 0
  int entries;  // entries 0 to entries - 1
  // Numbers an expression may write after the letter without a compile report; bank L is
  // checked against one row of 100.
  int scriptNumbers;
};

// In code order: each bank's codes end where the next bank's begin.
inline constexpr VarBank kVarBanks[] = {
    {'V', 0, kBankV, kBankV},     {'B', 10000, kBankB, kBankB}, {'F', 40000, kBankF, kBankF},
    {'E', 50000, kBankE, kBankE}, {'D', 51000, kBankD, kBankD}, {'R', 52000, kBankR, kBankR},
    {'S', 53000, kBankS, kBankS}, {'L', 54000, kBankL, 100},    {'G', 55000, kBankG, kBankG},
};

// Codes from here to kCodeConstantEnd - 1 read as command parameters are the constants
// code - 55100.
inline constexpr int kCodeConstant = 55100;
inline constexpr int kCodeConstantEnd = 65100;
// "Q n" in an expression is the code 55100 + n, a random number below n; the compiler
// takes n from 1 to 1900, and codes from kCodeRandomEnd on read as out of range.
inline constexpr char kRandomLetter = 'Q';
inline constexpr int kRandomFirst = 1;
inline constexpr int kRandomEnd = 1901;
inline constexpr int kCodeRandomEnd = 57000;

// The bank a reference letter (upper case) names, or nullptr.
constexpr const VarBank *BankOfLetter(char letter) {
  for (const VarBank &b : kVarBanks)
    if (b.letter == letter) return &b;
  return nullptr;
}

// The bank a code lies in, or nullptr for the constants, the random numbers and beyond.
constexpr const VarBank *BankOfCode(int code) {
  for (const VarBank &b : kVarBanks)
    if (code >= b.base && code < b.base + b.entries) return &b;
  return nullptr;
}

namespace var_codes_check {

constexpr bool BanksFollowEachOther() {
  int next = 0;
  for (const VarBank &b : kVarBanks) {
    if (b.base != next || b.scriptNumbers > b.entries) return false;
    next = b.base + b.entries;
  }
  return next == kCodeConstant;
}
static_assert(BanksFollowEachOther(), "the banks' codes run without gaps up to the constants");
static_assert(kCodeConstant + kRandomEnd - 1 == kCodeRandomEnd);

}  // namespace var_codes_check

}  // namespace hotaru
