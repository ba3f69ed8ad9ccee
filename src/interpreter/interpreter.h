#pragma once
// The interpreter: one record of a script context at a time, its operands decoded and
// handed to the subsystem that owns the command.

#include <cstdint>
#include <optional>
#include <string_view>

namespace hotaru {

struct Engine;

// One record of the context: 1 when the frame's script work ends, 0 to go on. The record's
// operands are decoded from its row of the command table; unless the command jumps, the
// context goes on at the next record, where the record's length says. A record whose body
// is not what its row describes is reported and stepped over; one whose operands run past
// the end of the code stops the game mode.
int ScriptStep(Engine &e, int context);
// The layout letters the interpreter's handler of an opcode reads, the same as those of the
// opcode's rows in the command table; nothing for an opcode whose records are stepped over.
std::optional<std::string_view> HandlerLayout(uint8_t opcode);

}  // namespace hotaru
