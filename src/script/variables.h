#pragma once
// Reading and writing variables by their 16-bit code.

#include <cstdint>

namespace hotaru {

struct Engine;

// A command parameter: a variable's value or a constant.
int32_t ReadParam(Engine &e, int code);
// An expression operand: as ReadParam, but 55101-56999 give a random number below code − 55100.
int32_t ReadExpr(Engine &e, int code);
void WriteVar(Engine &e, int code, int32_t value);

// The global flags of bank E (the game-cleared flag E999, the dictionary's and the
// viewer's flags); numbers outside the bank read as clear and are not set.
void SetFlagE(Engine &e, int n);
bool FlagE(const Engine &e, int n);

}  // namespace hotaru
