// The bank letters and their variable codes: what the compiler writes for a reference is the
// code the variables are read and written by, at the edges of every bank.

#include <functional>
#include <string>

#include "script/compiler/expression_compiler.h"
#include "script/var_codes.h"
#include "script/variables.h"
#include "unit/script/script_fixture.h"

namespace hotaru::test {
namespace {

using VarCodeTest = ScriptTest;

TEST_F(VarCodeTest, EveryBankRunsFromItsBaseToTheNextBank) {
  for (const VarBank &bank : kVarBanks) {
    const std::string letter(1, bank.letter);
    const int last = bank.entries - 1;
    EXPECT_EQ(VarCodeOf(letter + "0"), bank.base) << letter;
    EXPECT_EQ(VarCodeOf(letter + std::to_string(last)), bank.base + last) << letter;
    EXPECT_EQ(BankOfCode(bank.base), &bank) << letter;
    EXPECT_EQ(BankOfCode(bank.base + last), &bank) << letter;
    EXPECT_NE(BankOfCode(bank.base + bank.entries), &bank) << letter;
    EXPECT_EQ(BankOfLetter(bank.letter), &bank) << letter;
  }
  EXPECT_EQ(BankOfCode(-1), nullptr);
  EXPECT_EQ(BankOfCode(kCodeConstant), nullptr) << "the constants are no bank";
  EXPECT_EQ(BankOfLetter(kRandomLetter), nullptr) << "Q names random numbers, not a bank";
}

// A value written through a bank's last code is read back through it and lands in that
// bank, not in the next one (B is left out: assignments never write it).
TEST_F(VarCodeTest, TheLastCodeOfEachBankReachesItsLastEntry) {
  struct Case {
    char letter;
    std::function<int32_t(const Engine &)> lastEntry;
  };
  const Case cases[] = {
      {'V', [](const Engine &x) { return x.vars.V.back(); }},
      {'F', [](const Engine &x) { return x.vars.F.test(x.vars.F.size() - 1) ? 1 : 0; }},
      {'E', [](const Engine &x) { return x.vars.E.test(x.vars.E.size() - 1) ? 1 : 0; }},
      {'D', [](const Engine &x) { return x.vars.D.back(); }},
      {'R', [](const Engine &x) { return x.vars.R.back(); }},
      {'S', [](const Engine &x) { return x.vars.S.back(); }},
      {'L', [](const Engine &x) { return x.vars.L.back(); }},
      {'G', [](const Engine &x) { return x.vars.G.back(); }},
  };
  for (const Case &c : cases) {
    const VarBank *bank = BankOfLetter(c.letter);
    ASSERT_NE(bank, nullptr);
    const int code = bank->base + bank->entries - 1;
    WriteVar(e(), code, 1);
    EXPECT_EQ(c.lastEntry(e()), 1) << c.letter;
    EXPECT_EQ(ReadParam(e(), code), 1) << c.letter;
  }
}

}  // namespace
}  // namespace hotaru::test
