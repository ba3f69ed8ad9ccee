#include "script/expression.h"

#include <cstdint>
#include <span>

#include "base/engine.h"
#include "script/code_reader.h"
#include "script/expression_tokens.h"
#include "script/report.h"
#include "script/script_messages.h"
#include "script/script_state.h"
#include "script/variables.h"

namespace hotaru {
namespace {

constexpr int kMaxTokens = 256;

// Comparisons of a clause; kAssign is "=" in an assignment line.
enum class Comparison {
  kNone,
  kEqual,
  kNotEqual,
  kGreater,
  kGreaterEqual,
  kLess,
  kLessEqual,
  kAssign
};

// 32-bit arithmetic as the scripts were written for: wrapping, and a division or remainder
// by zero gives 0 rather than stopping the game.
int32_t Combine(uint8_t op, int32_t left, int32_t right) {
  const uint32_t l = static_cast<uint32_t>(left), r = static_cast<uint32_t>(right);
  switch (op) {
    case kTokenSub:
      return static_cast<int32_t>(l - r);
    case kTokenMul:
      return static_cast<int32_t>(l * r);
    case kTokenDiv:
      if (right == 0) return 0;
      if (right == -1) return static_cast<int32_t>(0u - l);  // INT32_MIN / -1 wraps
      return left / right;
    case kTokenMod:
      if (right == 0 || right == -1) return 0;
      return left % right;
    case kTokenBitAnd:
      return left & right;
    case kTokenBitOr:
      return left | right;
    default:
      return static_cast<int32_t>(l + r);
  }
}

Comparison ComparisonOf(uint8_t token, bool assignment) {
  switch (token) {
    case kTokenEqual:
      return assignment ? Comparison::kAssign : Comparison::kEqual;
    case kTokenNotEqual:
      return Comparison::kNotEqual;
    case kTokenGreater:
      return Comparison::kGreater;
    case kTokenGreaterEqual:
      return Comparison::kGreaterEqual;
    case kTokenLess:
      return Comparison::kLess;
    default:
      return Comparison::kLessEqual;
  }
}

// Reads an expression that was decoded whole with its record: every token and the end byte
// lie in its bytes, so a read cannot fail. A read past them all the same reads the end byte.
class DecodedExpressionReader {
 public:
  explicit DecodedExpressionReader(std::span<const uint8_t> bytes)
      : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}

  uint8_t U8() { return p_ < end_ ? *p_++ : kTokenEnd; }
  int16_t S16() {
    uint16_t lo = U8();
    return static_cast<int16_t>(lo | U8() << 8);
  }
  int32_t S32() {
    uint32_t v = 0;
    for (int shift = 0; shift < 32; shift += 8) v |= static_cast<uint32_t>(U8()) << shift;
    return static_cast<int32_t>(v);
  }
  static constexpr bool ok() { return true; }

 private:
  const uint8_t *p_;
  const uint8_t *end_;
};

template <class Reader>
class Evaluator {
 public:
  Evaluator(Engine &e, int mode, Reader &in) : e_(e), in_(in), assignment_(mode == kExprAssign) {}

  // EvalExpr -> clause {("&" | "|") clause} END; clause -> side [comparison side]
  // Clauses run left to right and the last one that decides wins; within a side,
  // operators apply left to right without precedence.
  bool Run() {
    bool ended = false;
    for (int tokens = 0; tokens < kMaxTokens && !ended; ++tokens) ended = Token();
    if (!in_.ok()) return false;
    if (k_ == Comparison::kAssign) {
      WriteVar(e_, a_, b_);
      return false;
    }
    bool result = decision_ >= 0 ? decision_ == 1 : Clause();
    return !assignment_ && result;
  }

 private:
  // One token; true at the end byte (or when the code runs out).
  bool Token() {
    if (op_ == 0) op_ = kTokenAdd;
    uint8_t t = in_.U8();
    if (!in_.ok()) return true;
    if (t <= kTokenLastVarHigh) {
      int code = t * 256 + in_.U8();
      if (!in_.ok()) return true;
      if (assignment_ && !targetTaken_) {
        targetTaken_ = true;
        a_ = code;  // the code of the variable that receives the value, not its value
        return false;
      }
      Operand(ReadExpr(e_, code));
      return false;
    }
    switch (t) {
      case kTokenByte:
        Operand(in_.U8());
        return false;
      case kTokenShort:
        Operand(in_.S16());
        return false;
      case kTokenLong:
        Operand(in_.S32());
        return false;
      case kTokenAdd:
      case kTokenSub:
      case kTokenMul:
      case kTokenDiv:
      case kTokenBitAnd:
      case kTokenBitOr:
      case kTokenMod:
        op_ = t;
        return false;
      case kTokenAnd:
        if (!Clause()) decision_ = 0;
        NewClause();
        return false;
      case kTokenOr:
        if (Clause()) decision_ = 1;
        NewClause();
        return false;
      case kTokenOpenBracket:
      case kTokenCloseBracket:
        op_ = 0;
        return false;  // brackets do not index
      case kTokenEnd:
        return true;
      default:
        k_ = ComparisonOf(t, assignment_);
        op_ = 0;  // the right side starts afresh
        return false;
    }
  }

  void Operand(int32_t value) {
    int32_t &side = k_ == Comparison::kNone ? a_ : b_;
    side = Combine(op_, side, value);
  }

  void NewClause() {
    a_ = b_ = 0;
    k_ = Comparison::kNone;
    op_ = 0;
  }

  bool Clause() {
    switch (k_) {
      case Comparison::kNone:
        ScriptReport(e_, kReportRuntime, script_message::kBadExpression);
        return false;
      case Comparison::kNotEqual:
        return a_ != b_;
      case Comparison::kGreater:
        return a_ > b_;
      case Comparison::kGreaterEqual:
        return a_ >= b_;
      case Comparison::kLess:
        return a_ < b_;
      case Comparison::kLessEqual:
        return a_ <= b_;
      default:
        return a_ == b_;
    }
  }

  Engine &e_;
  Reader &in_;
  const bool assignment_;
  bool targetTaken_ = false;
  int32_t a_ = 0, b_ = 0;
  Comparison k_ = Comparison::kNone;
  uint8_t op_ = 0;     // the pending operator token; 0 none
  int decision_ = -1;  // -1 none, else the last decisive clause's result
};

}  // namespace

bool EvalDecodedExpr(Engine &e, int mode, std::span<const uint8_t> expression) {
  DecodedExpressionReader in(expression);
  return Evaluator<DecodedExpressionReader>(e, mode, in).Run();
}

int EvalExpr(Engine &e, int mode, int context) {
  if (context < 0 || context >= kScriptContexts) return 0;
  ScriptContext &c = e.script.contexts[static_cast<size_t>(context)];
  CodeReader in(c, c.offset);
  int result = Evaluator<CodeReader>(e, mode, in).Run() ? 1 : 0;
  c.offset = in.pos();
  return result;
}

}  // namespace hotaru
