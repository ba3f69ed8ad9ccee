#pragma once
// Evaluating compiled expressions: the conditions of IF, LOOP and options, and assignment
// lines.

#include "script/code_reader.h"

namespace hotaru {

struct Engine;

enum ExprMode : int { kExprAssign = 0, kExprCondition = 1 };

// Evaluates the expression at the context's offset and leaves the offset after its end
// byte. A condition answers 0 or 1; an assignment line performs its write and answers 0.
int EvalExpr(Engine &e, int mode, int context);

// The same on a reader, which is left after the expression (or where reading failed).
bool EvalExprAt(Engine &e, int mode, CodeReader &in);

}  // namespace hotaru
