#pragma once
// The parameters of one command, encoded from the signature of its row in the command table.

#include <cstdint>
#include <string_view>

#include "script/command_table.h"

namespace hotaru {

struct CompilerState;

// Appends the opcode and the parameters. params is the parameter text without blanks and
// tabs, upper-cased except for commands whose text keeps its case ("WEB "). A command whose
// required name is empty reports a bad parameter and appends nothing.
void EncodeCommand(CompilerState &s, const CommandInfo &command, std::string_view params);

// An effect value in one byte: v itself up to 128, else v / 100 + 127 (255 at most), read
// back as a duration of (b − 127) × 100 ms.
uint8_t CompactByte(int32_t v);

}  // namespace hotaru
