#include "script/command_table.h"

namespace hotaru {

namespace {

// The rows follow the opcode numbers, and so does the interpreter's dispatch.
constexpr bool CommandsInOpcodeOrder() {
  for (size_t i = 1; i < std::size(kCommands); ++i)
    if (kCommands[i].opcode < kCommands[i - 1].opcode) return false;
  return true;
}
static_assert(CommandsInOpcodeOrder(), "ORDER OPCODES: the command table follows the opcodes");

}  // namespace

const CommandInfo *FindCommand(std::string_view upperText) {
  for (const CommandInfo &c : kCommands)
    if (upperText.starts_with(c.name)) return &c;
  return nullptr;
}

std::string_view OpcodeName(uint8_t opcode, int subKind) {
  std::optional<RecordDecoder> d = DecoderFor(opcode, subKind);
  return d ? d->name : std::string_view("?");
}

}  // namespace hotaru
