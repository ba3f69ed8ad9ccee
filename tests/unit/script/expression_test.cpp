// Expressions: conditions and assignment lines evaluated from their token bytes.

#include <set>

#include "base/random.h"
#include "script/compiler/compiled_file.h"
#include "script/expression.h"
#include "script/expression_tokens.h"
#include "script/variables.h"
#include "unit/script/script_fixture.h"

namespace hotaru::test {
namespace {

class ExpressionTest : public ScriptTest {
 protected:
  // Evaluates the tokens as context 0's code from offset 0.
  int EvalTokens(const std::vector<uint8_t> &tokens, int mode) {
    CompiledScript script;
    script.code = tokens;
    EXPECT_TRUE(LoadCompiledScript(e(), WriteCompiledFile(script), 0, 0, "TOKENS"));
    return EvalExpr(e(), mode, 0);
  }
  // Expressions as the engine's compiler writes them.
  int Condition(std::string_view text) {
    return EvalTokens(ExpressionTokens(text), kExprCondition);
  }
  void Assign(std::string_view text) {
    EXPECT_EQ(EvalTokens(ExpressionTokens(text), kExprAssign), 0);
  }
};

// A few expressions written out as bytes from the token format: the compiler writes these
// bytes, and they evaluate as the text says.
TEST_F(ExpressionTest, TokensWrittenByHandAreWhatTheCompilerWrites) {
  e().vars.V[1] = 41;
  e().vars.F.set(3);
  e().vars.S[6] = 16;
  e().vars.D[2] = -40001;
  struct Case {
    const char *text;
    std::vector<uint8_t> tokens;
    int condition;
  };
  const Case cases[] = {
      // V1 (code 1, high byte first) = V1 + constant byte 1
      {"V1=V1+1", {0x00, 0x01, 0xF5, 0x00, 0x01, 0xEE, 0xEB, 0x01, 0xFF}, 0},
      // F3 (40003 = 0x9C43) = 1, or S6 (53006 = 0xCF0E) >= 16
      {"F3=1 | S6>=$10",
       {0x9C, 0x43, 0xF5, 0xEB, 0x01, 0xFC, 0xCF, 0x0E, 0xF8, 0xEB, 0x10, 0xFF},
       1},
      // D2 (51002 = 0xC73A) < minus the 32-bit constant 40000
      {"D2<-40000", {0xC7, 0x3A, 0xF9, 0xEF, 0xED, 0x40, 0x9C, 0x00, 0x00, 0xFF}, 1},
      // 300 takes the 16-bit constant; Q6 is the code 55106 (0xD742)
      {"Q6<300", {0xD7, 0x42, 0xF9, 0xEC, 0x2C, 0x01, 0xFF}, 1},
      // brackets are tokens of their own and do not index
      {"V10[V1]=41", {0x00, 0x0A, 0xFD, 0x00, 0x01, 0xFE, 0xF5, 0xEB, 0x29, 0xFF}, 1},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(ExpressionTokens(c.text), c.tokens) << c.text;
    EXPECT_EQ(EvalTokens(c.tokens, kExprCondition), c.condition) << c.text;
  }
  EXPECT_EQ(EvalTokens(cases[0].tokens, kExprAssign), 0);
  EXPECT_EQ(V(1), 42) << "the assignment line wrote its target";
}

TEST_F(ExpressionTest, ArithmeticRunsLeftToRightWithoutPrecedence) {
  e().vars.V[1] = 7;
  e().vars.D[1] = -1;
  e().vars.D[2] = INT32_MIN;
  struct Case {
    const char *condition;
    int expected;
  };
  const Case cases[] = {
      {"1+2*3=9", 1},   {"1+2*3=7", 0},        {"7/2=3", 1},
      {"-7/2=-3", 1},   {"7%3=1", 1},          {"-7%3=-1", 1},
      {"V1-10=-3", 1},  {"V1*V1*V1=343", 1},   {"100000+1=100001", 1},
      {"5/0=0", 1},     {"5%0=0", 1},          {"D2/D1=D2", 1},
      {"D2%D1=0", 1},   {"$7FFFFFFF+1=D2", 1}, {"V1=7", 1},
      {"V1<>7", 0},     {"V1>6", 1},           {"V1>7", 0},
      {"V1>=7", 1},     {"V1<8", 1},           {"V1<7", 0},
      {"V1<=7", 1},     {"V1=<7", 1},          {"V1=>8", 0},
      {"V10[V1]=7", 1}, {"V1[2]=9", 1},
  };
  for (const Case &c : cases) EXPECT_EQ(Condition(c.condition), c.expected) << c.condition;
}

TEST_F(ExpressionTest, BitOperatorsAreEvaluated) {
  const std::vector<uint8_t> andTokens{kTokenByte, 12, kTokenBitAnd, kTokenByte, 10, kTokenEqual,
                                       kTokenByte, 8,  kTokenEnd};
  const std::vector<uint8_t> orTokens{kTokenByte,  12,         kTokenBitOr, kTokenByte, 3,
                                      kTokenEqual, kTokenByte, 15,          kTokenEnd};
  EXPECT_EQ(EvalTokens(andTokens, kExprCondition), 1);
  EXPECT_EQ(EvalTokens(orTokens, kExprCondition), 1);
}

// Clauses run left to right and the last one that decides wins.
TEST_F(ExpressionTest, TheLastDecisiveClauseWins) {
  struct Case {
    int v1, v2, v3;
    const char *condition;
    int expected;
  };
  const Case cases[] = {
      {1, 5, 3, "V1=1 | V2=2 & V3=3", 0},  // true decided, then false decided before "&"
      {1, 2, 0, "V1=1 | V2=2 & V3=3", 1},  // nothing false before "&": "|" decided true
      {0, 2, 3, "V1=1 | V2=2 & V3=3", 1},  // undecided until the last clause
      {1, 2, 0, "V1=1 & V2=2", 1},          {1, 3, 0, "V1=1 & V2=2", 0},
      {0, 2, 0, "V1=1 & V2=2", 0},          {1, 0, 0, "V1=1 | V2=2", 1},
      {0, 2, 0, "V1=1 | V2=2", 1},          {0, 0, 0, "V1=1 | V2=2", 0},
      {0, 0, 0, "V1=0 && V2=0 || V3=1", 1},
  };
  for (const Case &c : cases) {
    e().vars.V[1] = static_cast<int16_t>(c.v1);
    e().vars.V[2] = static_cast<int16_t>(c.v2);
    e().vars.V[3] = static_cast<int16_t>(c.v3);
    EXPECT_EQ(Condition(c.condition), c.expected)
        << c.condition << " with " << c.v1 << ", " << c.v2 << ", " << c.v3;
  }
}

TEST_F(ExpressionTest, AClauseWithoutAComparisonIsFalse) {
  e().vars.F.set(1);
  EXPECT_EQ(Condition("F1"), 0);
  EXPECT_EQ(Condition("F1 | F1=1"), 1) << "the last clause decides";
  EXPECT_EQ(Condition("F1=1 & F1"), 0);
}

TEST_F(ExpressionTest, AssignmentLinesWriteTheirTarget) {
  e().vars.V[1] = 41;
  Assign("V1=V1+1");
  EXPECT_EQ(V(1), 42);

  // Arithmetic before "=" computes the code of the variable that receives the value.
  e().vars.V[5] = 3;
  Assign("V100+V5=1");
  EXPECT_EQ(V(103), 1);
  EXPECT_EQ(V(100), 0);
  Assign("V10[V5]=9");
  EXPECT_EQ(V(13), 9);

  // As a condition the same text compares the sum of the values.
  e().vars.V[100] = -2;
  EXPECT_EQ(Condition("V100+V5=1"), 1);
}

TEST_F(ExpressionTest, EachBankKeepsItsOwnWidthAndWriteRule) {
  struct Case {
    const char *assignment;
    const char *check;  // a condition that holds afterwards
  };
  const Case cases[] = {
      {"V1=70000", "V1=4464"},
      {"V2=-40000", "V2=25536"},
      {"L3=70000", "L3=4464"},
      {"D4=70000", "D4=70000"},
      {"R5=-123456", "R5=-123456"},
      {"S6=$12345678", "S6=$12345678"},
      {"G7=99", "G7=99"},
      {"F8=5", "F8=1"},
      {"B9=5", "B9=0"},
      {"E10=1", "E10=1"},
  };
  for (const Case &c : cases) {
    Assign(c.assignment);
    EXPECT_EQ(Condition(c.check), 1) << c.assignment;
  }
  Assign("F8=0");
  EXPECT_FALSE(e().vars.F.test(8));
  Assign("E10=0");
  EXPECT_TRUE(e().vars.E.test(10)) << "a global flag is never cleared by a script";
}

TEST_F(ExpressionTest, RandomNumbersStayBelowTheirRange) {
  SeedRandom(e(), 12345);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    int value = ReadExpr(e(), 55106);  // Q6
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 6);
    seen.insert(value);
  }
  EXPECT_EQ(seen.size(), 6u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Condition("Q6<6"), 1);
  EXPECT_EQ(Condition("Q1900=0"), 1) << "compiles, but reads 0";
  EXPECT_EQ(ReadExpr(e(), 55100), 0) << "a random number below 0";
}

TEST_F(ExpressionTest, TheGeneratorIsTheProgramsOwn) {
  SeedRandom(e(), 1);
  // state x 22695477 + 1, bits 16-30 of the new state
  uint32_t state = 1;
  for (int i = 0; i < 5; ++i) {
    state = state * 22695477u + 1u;
    EXPECT_EQ(NextRandom(e()), static_cast<int>((state >> 16) & 0x7FFF));
  }
}

TEST_F(ExpressionTest, ConstantsAsParametersAndOutOfRangeCodes) {
  EXPECT_EQ(ReadParam(e(), 55100 + 77), 77);
  EXPECT_EQ(ReadParam(e(), 65099), 9999);
  EXPECT_EQ(ReadParam(e(), 65100), 0);
  EXPECT_EQ(ReadExpr(e(), 57000), 0);
  WriteVar(e(), 55100, 5);  // refused: a constant cannot be written
  WriteVar(e(), -1, 5);
  EXPECT_EQ(ReadParam(e(), -1), 0);
}

TEST_F(ExpressionTest, ReadingStopsAfter256TokensWithoutAnEnd) {
  std::vector<uint8_t> tokens(300, kTokenAdd);
  EvalTokens(tokens, kExprCondition);
  EXPECT_EQ(running().offset, 256u);
  EvalTokens(ExpressionTokens("V1=V1"), kExprCondition);
  EXPECT_EQ(running().offset, ExpressionTokens("V1=V1").size()) << "left after the end byte";
}

TEST_F(ExpressionTest, AnExpressionCutByTheEndOfTheCodeWritesNothing) {
  std::vector<uint8_t> tokens = ExpressionTokens("V1=5");
  tokens.pop_back();                             // no end byte
  tokens.insert(tokens.end(), {kTokenLong, 1});  // and a constant cut short
  EXPECT_EQ(EvalTokens(tokens, kExprAssign), 0);
  EXPECT_EQ(V(1), 0);
}

}  // namespace
}  // namespace hotaru::test
