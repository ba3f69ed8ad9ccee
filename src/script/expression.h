#pragma once
// Evaluating compiled expressions: the conditions of IF, LOOP and options, and assignment
// lines.

#include <cstdint>
#include <span>

namespace hotaru {

struct Engine;

enum ExprMode : int { kExprAssign = 0, kExprCondition = 1 };

// Evaluates the expression at the context's offset and leaves the offset after its end
// byte. A condition answers 0 or 1; an assignment line performs its write and answers 0.
int EvalExpr(Engine &e, int mode, int context);

// The same on the bytes of an expression operand decoded with its record (its tokens and
// its end byte, all of them inside): whether the condition holds; false for an assignment.
bool EvalDecodedExpr(Engine &e, int mode, std::span<const uint8_t> expression);

}  // namespace hotaru
