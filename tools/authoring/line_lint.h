#pragma once
// hotaru-tool lint's checks of a script's lines as the compiler read them, for what it must
// accept and a game maker would not expect: a command name run into its operands
// ("@WIN_OPENN 200" is WIN_OPEN with "N200"), an operand that is not a number where a
// number is read (it counts as 0), operands missing or left over, and an expression that
// does not say what it seems to ("and" for "&&", a "+" with nothing after it).

#include <span>
#include <string>
#include <vector>

#include "script/compiler/compiler_state.h"

namespace hotaru {

struct LineFinding {
  int line = 0;  // 1-based
  bool warning = false;
  std::string message;  // UTF-8
};

std::vector<LineFinding> LintLineReadings(std::span<const LineReading> readings);

// What is wrong with an expression as the compiler reads it (a condition, or the part of
// an assignment after "!"); empty when nothing is. Shift-JIS in, UTF-8 out.
std::string ExpressionProblem(std::string_view text, bool assignment);

}  // namespace hotaru
