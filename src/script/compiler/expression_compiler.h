#pragma once
// Variable references of command parameters and the token form of expressions (conditions
// of IF, LOOP and options, and assignment lines).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace hotaru {

struct CompilerState;

// The code of a parameter reference: empty → 0xFFFF; leading digits → the constant code
// 55100 + n; else a bank letter (B D E F G L R S V) and the digits after it (none: 0); any
// other letter → 0xFFFF. No range check; the code keeps its low 16 bits.
uint16_t VarCodeOf(std::string_view text);

// Appends the tokens of the expression in text and the end byte 0xFF to the code. The text
// is upper-cased and ends at ";;" or "//"; reading stops at "@", "!" or ")". Answers the
// byte offset in text where reading stopped.
size_t CompileExpr(CompilerState &s, std::string_view text);

}  // namespace hotaru
