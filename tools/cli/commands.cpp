// The table of hotaru-tool's commands. Grep "TOOL COMMANDS" when adding one.

#include <array>

#include "cli/command.h"

namespace hotaru::tool {

// TOOL COMMANDS
static constexpr std::array<Command, 0> kCommands = {};

std::span<const Command> Commands() { return kCommands; }

}  // namespace hotaru::tool
