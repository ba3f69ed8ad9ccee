#pragma once
// Compiled scripts assembled record by record, for the interpreter's tests that need records
// the compiler never writes (damaged ones, or more options than a choice block may hold):
// the records, text pool and label names of the compiled file, with blocks and choice blocks
// framed as the compiler frames them. Expressions are compiled by the engine's compiler.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hotaru::test {

// The tokens the engine's compiler writes for an expression ("V1=V1+1", "F3=1 | S6>=$10"),
// its end byte included.
std::vector<uint8_t> ExpressionTokens(std::string_view text);

class ScriptAssembler {
 public:
  // The code offset the next record will have.
  uint32_t Here() const { return static_cast<uint32_t>(code_.size()); }
  // The pool index of a text (found again when already in the pool, case kept).
  uint16_t Text(std::string_view text);

  // A record on a source line of its own; answers its offset.
  uint32_t Record(const std::vector<uint8_t> &body);
  // Bytes appended to the code as they are (damaged records).
  void Raw(const std::vector<uint8_t> &bytes);
  // A command: its opcode and the parameter bytes (see Word() for 16-bit values).
  uint32_t Command(uint8_t opcode, const std::vector<uint8_t> &params = {});

  // Control flow. A brace takes the kind the line before it set: IF 1, a choice header 0
  // (as does a brace with nothing before it).
  uint32_t If(std::string_view condition);
  uint32_t Open();
  uint32_t Close();
  uint32_t End();

  // A choice header; the options of its block follow the next Open(), and its Close()
  // ends the block. `variable` is the preset (SELECT) or selecting variable (CJMP) code,
  // `mapName` the click map's name.
  uint32_t Choice(uint8_t opcode, int optionCount, std::optional<uint16_t> variable = {},
                  std::string_view mapName = {});
  // An option line; without a condition it is always available, and an empty condition
  // compiles to the end byte alone.
  uint32_t Option(std::string_view text, std::optional<std::string_view> condition = {});

  // The compiled file: header, code (with the byte 0 that ends it) and texts; no labels.
  std::vector<uint8_t> Build() const;

  static std::vector<uint8_t> Word(uint16_t value) {
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
  }

 private:
  // The option table of a choice header: where its offset words start, and how many.
  struct Table {
    size_t firstWord = 0;
    int count = 0;
  };
  struct Depth {
    int pendingKind = 0;
    std::optional<Table> pendingChoice;  // for the block the next brace opens
    std::optional<Table> choice;         // of the block this depth is inside
    int optionsFilled = 0;
  };
  struct OpenBlock {
    int kind = 0;
    size_t endWord = 0;      // the opening brace's end offset, patched at its close
    uint32_t afterOpen = 0;  // the position after the opening brace's body
  };

  Depth &Current();
  void Patch(size_t pos, uint32_t value);

  std::vector<uint8_t> code_;
  std::vector<std::string> pool_;
  std::vector<Depth> depths_ = std::vector<Depth>(1);
  std::vector<OpenBlock> blocks_;
  int line_ = -1;
};

}  // namespace hotaru::test
