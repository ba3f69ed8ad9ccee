#pragma once
// The 84 script commands in the order the compiler matches them, and the layouts of the
// records the compiler writes for its own line kinds. The compiler encodes a command from its
// row; the disassembler and traces decode records with the same rows.
//
// A signature lists the parameters after the opcode, in record order, separated by blanks.
// Each item is a layout letter, a source (a field number of the parameter text, or "*" for
// the whole blank-free parameter text) and optional flags:
//
//   c  CompactByte of the field's integer           flag d: 1 when the field is empty
//   b  byte of the field's integer                  flags: n 255 when negative, z 40 when 0,
//                                                   p plain decimal and 1 when empty,
//                                                   f the integer when the field starts with
//                                                   a digit, else 1, u "CV" 1 / "SE" 2 / else 0,
//                                                   w "ON" 255 / "OFF" 254 / else the integer
//   h  short of the field's integer
//   t  word: index of the text in the string pool   (default: upper-cased, looked up, 0xFFFF
//                                                   when empty); flags: r an empty text is a
//                                                   bad parameter and the command compiles to
//                                                   nothing, e the empty text is entered too,
//                                                   a appended without a lookup, k case kept
//   v  word: VarCode of the field
//   x  expression ending with 0xFF                  flag l: the constant-true expression when
//                                                   the text is empty
//   =  constant byte (the digit after it): the sub-kind of a shared opcode
//   S  sprite list: CompactByte effect, byte n, n text words (read from up to five fields)
//   B  approach list: byte speed, byte n, n bytes (read from up to four fields)
//   O  object list: byte n (3 to 6), n VarCode words
// Layouts that only the driver writes:
//   o  word: a code offset
//   T  option table: byte c, c offset words, one offset word for the block's end
//
// Grep "ORDER OPCODES" in opcodes.h when adding an opcode.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "script/opcodes.h"

namespace hotaru {

struct CommandInfo {
  std::string_view name;  // as matched: a trailing blank is part of the name
  Opcode opcode;
  std::string_view signature;
  bool choiceHeader = false;  // used as a command it compiles to nothing
};

inline constexpr size_t kCommandCount = 84;

std::span<const CommandInfo> CommandTable();

// The first command whose name is a prefix of the upper-cased command text, or nullptr.
const CommandInfo *FindCommand(std::string_view upperText);

// A record kind the driver or the line compiler writes outside the command table.
struct RecordKind {
  Opcode opcode;
  std::string_view name;
  std::string_view signature;
};

std::span<const RecordKind> RecordKinds();

// How to read a record with this opcode. subKind is the body's second byte (-1 when unknown:
// the first row of the opcode answers): opcodes that several commands share through a sub-kind byte
// ("JMP " and "CHAIN ", the object motions) are told apart by it. Nothing for an opcode that is
// never written.
struct RecordDecoder {
  std::string_view name;
  std::string_view signature;
};
std::optional<RecordDecoder> DecoderFor(uint8_t opcode, int subKind);

// A short name for traces: the command name without its trailing blank, or the name of a
// structural record ("TEXT", "LABEL", ...); "?" for an opcode that is never written.
std::string_view OpcodeName(uint8_t opcode, int subKind = -1);

}  // namespace hotaru
