#pragma once
// The interpreter: one record of a script context at a time, its operands decoded and
// handed to the subsystem that owns the command.

namespace hotaru {

struct Engine;

// One record of the context: 1 when the frame's script work ends, 0 to go on.
int ScriptStep(Engine &e, int context);

}  // namespace hotaru
