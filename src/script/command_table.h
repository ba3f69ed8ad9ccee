#pragma once
// The 84 script commands in the order the compiler matches them, and the layouts of the
// records the compiler writes for its own line kinds. The compiler encodes a command from its
// row; the interpreter, the disassembler and traces decode records with the same rows.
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
#include <iterator>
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

// Matched in this order: the first name that is a prefix of the command text wins, so
// "GAMEINIT" and "GAMECLR" must stay before "GAME", and "SE " before "SELOOP". The rows
// also follow the opcode numbers (ORDER OPCODES).
inline constexpr CommandInfo kCommands[] = {
    {"BG ", OP_BG, "c1d t0r"},
    {"GRA ", OP_BG, "c1d t0r"},
    {"BGKEEP ", OP_BGKEEP, "c1d t0r"},
    {"SPR", OP_SPR, "S"},
    {"CLRS", OP_CLRS, "c0d"},
    {"CLRB", OP_CLRS, "c0d"},
    {"CV ", OP_CV, "t*"},
    {"SE ", OP_SE, "t0"},
    {"SELOOP", OP_SELOOP, "t0 b1"},
    {"SEOFF", OP_SEOFF, "b0"},
    {"XFADE ", OP_XFADE, ""},
    {"MUSIC ", OP_MUSIC, "h0"},
    {"JMP ", OP_JMP, "=0 t*"},
    {"CHAIN ", OP_JMP, "=1 t*"},
    {"CALL ", OP_CALL, "t*"},
    {"GO ", OP_GO, "t*"},
    {"IF ", OP_IF, "x*"},
    {"ELSE", OP_ELSE, ""},
    {"END", OP_END, ""},
    {"RETURN", OP_END, ""},
    {"STOP", OP_STOP, ""},
    {"SHAKE ", OP_SHAKE, "b0 h1 h2"},
    {"WIN_OPEN", OP_WIN_OPEN, "h0"},
    {"WIN_CLOSE", OP_WIN_CLOSE, "h0"},
    {"SLEEP ", OP_SLEEP, "h0"},
    {"UNTIL", OP_UNTIL, "b*u"},
    {"GAMEINIT", OP_GAMEINIT, ""},
    {"LOOP", OP_LOOP, "x*l"},
    {"BRING ", OP_BRING, "B"},
    {"TITLE ", OP_TITLE, "t*"},
    {"SAVECTRL ", OP_SAVECTRL, "b0"},
    {"MASK", OP_MASK, "t*"},
    {"MAP", OP_MAP, "t*"},
    {"DBG_MODE", OP_DBG_MODE, "b0"},
    {"GAMECLR", OP_GAMECLR, ""},
    {"EXITGAME", OP_EXITGAME, ""},
    {"LOAD", OP_LOAD, "b0"},
    {"CJMP", OP_CJMP, "", true},
    {"SETNAME", OP_SETNAME, "t0a b1"},
    {"CONFIG", OP_CONFIG, ""},
    {"VIEWER ", OP_VIEWER, "b0"},
    {"OVR ", OP_OVR, "c1d t0"},
    {"WATCH ", OP_WATCH, "b0w v1"},
    {"OBJ_SET ", OP_OBJ_SET, "b0 t1 h2 h3 b4"},
    {"OBJ_DEL ", OP_OBJ_DEL, "b0n"},
    {"OBJ_IN ", OP_OBJ_MOTION, "=0 b0 h1 h2 h3 h4"},
    {"OBJ_OUT ", OP_OBJ_MOTION, "=1 b0 h1 h2 h3 h4"},
    {"OBJ_MOV ", OP_OBJ_MOTION, "=2 b0 h1 h2 h3 h4"},
    {"ANIM ", OP_ANIM, "t*"},
    {"MAINTENANCE", OP_MAINTENANCE, "b*"},
    {"BREAK", OP_BREAK, ""},
    {"MAKE_MASK ", OP_MAKE_MASK, "b*"},
    {"TW_SET", OP_TW_SET, "b*"},
    {"WEB ", OP_WEB, "t*k"},
    {"FACE", OP_FACE, "b1f t0"},
    {"VSYNC", OP_VSYNC, ""},
    {"OBJ ", OP_OBJ, "O"},
    {"SPECIAL", OP_SPECIAL, "b0"},
    {"SCROLL ", OP_SCROLL, "t0e b1 b2p"},
    {"ROLLMODE ", OP_ROLLMODE, "b0 h1 h2 b3z"},
    {"GRA_ENTRY ", OP_GRA_ENTRY, "t*"},
    {"GAME", OP_GAME, ""},
    {"UPDATE", OP_UPDATE, "c0"},
    {"IN_SPR ", OP_IN_SPR, "b0 h1 h2 h3"},
    {"OUT_SPR ", OP_OUT_SPR, "b0 h1 h2 h3"},
    {"MOV_SPR", OP_MOV_SPR, "b0 h1 h2 h3"},
    {"CLICK", OP_CLICK, ""},
    {"CLS", OP_CLS, ""},
    {"POS_SPR ", OP_POS_SPR, "b0 h1 h2 h3"},
    {"MFADE", OP_MFADE, "h0 t1"},
    {"CHAR", OP_CHAR, "b0 t1 h2 h3"},
    {"DEL_CHAR", OP_DEL_CHAR, "b0n"},
    {"MEMCLR", OP_MEMCLR, ""},
    {"MULTI ", OP_MULTI, "t0"},
    {"CHG_TW ", OP_CHG_TW, "t0e h1 h2 h3 h4 h5 h6 h7 h8 h9 h10"},
    {"TW_MODE", OP_TW_MODE, "b0"},
    {"TRANS_SPR", OP_TRANS_SPR, "b0 b1"},
    {"ZOOM_SPR", OP_ZOOM_SPR, "b0 h1 h2"},
    {"DICT", OP_DICT, "h0"},
    {"SAVE_THMB", OP_SAVE_THMB, "t0"},
    {"LPSEFO", OP_LPSEFO, "h0 b1"},
    {"BGZOOM", OP_BGZOOM, "h0 h1 h2 h3"},
    {"LPSEFI", OP_LPSEFI, "t0 h1 b2"},
    {"LPSEXF", OP_LPSEXF, "t0 h1"},
};
static_assert(std::size(kCommands) == kCommandCount, "the command set has 84 entries");

// A record kind the driver or the line compiler writes outside the command table.
struct RecordKind {
  Opcode opcode;
  std::string_view name;
  std::string_view signature;
};

inline constexpr RecordKind kRecordKinds[] = {
    {OP_NOP, "NOP", ""},
    {OP_TEXT, "TEXT", "t"},
    {OP_REMARK, "REMARK", "t"},
    {OP_BLANK, "BLANK", ""},
    {OP_PAGE_WAIT, "PAGE_WAIT", ""},
    {OP_CLICK_WAIT, "CLICK_WAIT", ""},
    {OP_CALC, "CALC", "x"},
    {OP_LABEL, "LABEL", "b"},
    {OP_BLOCK_OPEN, "BLOCK_OPEN", "b o"},
    {OP_BLOCK_CLOSE, "BLOCK_CLOSE", "b o"},
    {OP_OPTION, "OPTION", "t x"},
    {OP_PLAYER_SPEAKER, "PLAYER_SPEAKER", "b"},
    {OP_SPEAKER, "SPEAKER", "t"},
    {OP_BAD_COMMAND, "BAD_COMMAND", "t"},
    {OP_SELECT, "SELECT", "v T"},
    {OP_CLICKMAP, "CLICKMAP", "t T"},
    {OP_SWITCH, "SWITCH", "T"},
    {OP_CJMP, "CJMP", "v T"},
};

constexpr std::span<const CommandInfo> CommandTable() {
  return kCommands;
}

constexpr std::span<const RecordKind> RecordKinds() {
  return kRecordKinds;
}

// The first command whose name is a prefix of the upper-cased command text, or nullptr.
const CommandInfo *FindCommand(std::string_view upperText);

// How to read a record with this opcode. subKind is the body's second byte (-1 when unknown:
// the first row of the opcode answers): opcodes that several commands share through a sub-kind byte
// ("JMP " and "CHAIN ", the object motions) are told apart by it. Nothing for an opcode that is
// never written.
struct RecordDecoder {
  std::string_view name;
  std::string_view signature;
};

constexpr std::optional<RecordDecoder> DecoderFor(uint8_t opcode, int subKind) {
  for (const RecordKind &k : kRecordKinds)
    if (k.opcode == opcode) return RecordDecoder{k.name, k.signature};
  for (const CommandInfo &c : kCommands) {
    if (c.opcode != opcode || c.choiceHeader) continue;
    bool subKindMatches = subKind < 0 || c.signature.size() < 2 || c.signature[0] != '=' ||
                          subKind == c.signature[1] - '0';
    if (!subKindMatches) continue;
    std::string_view name = c.name;
    if (name.ends_with(' ')) name.remove_suffix(1);
    return RecordDecoder{name, c.signature};
  }
  return std::nullopt;
}

// A short name for traces: the command name without its trailing blank, or the name of a
// structural record ("TEXT", "LABEL", ...); "?" for an opcode that is never written.
std::string_view OpcodeName(uint8_t opcode, int subKind = -1);

}  // namespace hotaru
