/*
 * Builds the bytes of a compiled script record by record, tracking the text pool and the nesting
 * of blocks as it goes. Offsets not yet known are written as zeros and patched later: Open()
 * leaves an end offset for Close(), and Choice() leaves a table that Option() and Close() fill. A
 * choice header leaves its table with the current depth, from which the next Open() moves it into
 * the new block.
 */
#include "support/script_assembler.h"

#include <stdexcept>

#include "base/bytes.h"
#include "script/compiler/compiled_file.h"
#include "script/compiler/compiler_state.h"
#include "script/compiler/expression_compiler.h"
#include "script/expression_tokens.h"
#include "script/opcodes.h"

namespace hotaru::test {

std::vector<uint8_t> ExpressionTokens(std::string_view text) {
  CompilerState s;
  CompileExpr(s, text);
  return s.code;
}

uint16_t ScriptAssembler::Text(std::string_view text) {
  for (size_t i = 0; i < pool_.size(); ++i)
    if (pool_[i] == text) return static_cast<uint16_t>(i);
  pool_.emplace_back(text);
  return static_cast<uint16_t>(pool_.size() - 1);
}

// Three header bytes, a 16-bit line number and the body's length, come before the body. The length
// is a single byte, so a body may hold at most 255 bytes.
uint32_t ScriptAssembler::Record(const std::vector<uint8_t> &body) {
  uint32_t at = Here();
  AppendLE16(code_, static_cast<uint32_t>(++line_));
  code_.push_back(static_cast<uint8_t>(body.size()));
  code_.insert(code_.end(), body.begin(), body.end());
  return at;
}

void ScriptAssembler::Raw(const std::vector<uint8_t> &bytes) {
  code_.insert(code_.end(), bytes.begin(), bytes.end());
}

uint32_t ScriptAssembler::Command(uint8_t opcode, const std::vector<uint8_t> &params) {
  std::vector<uint8_t> body{opcode};
  body.insert(body.end(), params.begin(), params.end());
  return Record(body);
}

uint32_t ScriptAssembler::If(std::string_view condition) {
  Current().pendingKind = 1;
  std::vector<uint8_t> e = ExpressionTokens(condition);
  e.insert(e.begin(), OP_IF);
  return Record(e);
}

uint32_t ScriptAssembler::Open() {
  Depth &d = Current();
  const int kind = d.pendingKind;
  uint32_t at = Record({OP_BLOCK_OPEN, static_cast<uint8_t>(kind), 0, 0});
  // The end word follows the three header bytes, the opcode and the kind. For a brace at offset 20
  // it lies at 25, and the body ends at 27, which is what Here() answers now.
  blocks_.push_back({kind, at + 5, Here()});
  Depth inner;
  inner.choice = d.pendingChoice;
  // Moved rather than copied, so that a second block at this depth does not fill the same table.
  d.pendingChoice.reset();
  depths_.push_back(inner);
  return at;
}

uint32_t ScriptAssembler::Close() {
  // The outermost depth has no OpenBlock, so this check also keeps depths_ from running empty.
  if (blocks_.empty()) throw std::logic_error("Close() without Open()");
  const OpenBlock block = blocks_.back();
  blocks_.pop_back();
  const Depth inner = depths_.back();
  depths_.pop_back();
  uint32_t at = Here();
  // The table has one word more than there are options, and the last one gets the closing brace's
  // offset. With two options and the table at 50, that word is at 54.
  if (inner.choice)
    Patch(inner.choice->firstWord + 2 * static_cast<size_t>(inner.choice->count), at);
  Record({OP_BLOCK_CLOSE, static_cast<uint8_t>(block.kind), static_cast<uint8_t>(block.afterOpen),
          static_cast<uint8_t>(block.afterOpen >> 8)});
  // Patched after the closing record is written, because the end offset points past it.
  Patch(block.endWord, Here());
  return at;
}

uint32_t ScriptAssembler::End() {
  return Record({OP_END});
}

uint32_t ScriptAssembler::Choice(uint8_t opcode, int optionCount, std::optional<uint16_t> variable,
                                 std::string_view mapName) {
  Depth &d = Current();
  d.pendingKind = 0;
  std::vector<uint8_t> body{opcode};
  if (opcode == OP_SELECT) AppendLE16(body, variable.value_or(0xFFFF));
  if (opcode == OP_CJMP) AppendLE16(body, variable.value_or(VarCodeOf("S6")));
  if (opcode == OP_CLICKMAP) {
    pool_.emplace_back(mapName);  // a map name is always appended
    AppendLE16(body, static_cast<uint32_t>(pool_.size() - 1));
  }
  body.push_back(static_cast<uint8_t>(optionCount));
  const size_t firstWordInBody = body.size();
  body.resize(body.size() + 2 * static_cast<size_t>(optionCount + 1), 0);
  uint32_t at = Record(body);
  // The table's position in the body becomes a position in the code by adding the record's offset
  // and its three header bytes.
  d.pendingChoice = Table{at + 3 + firstWordInBody, optionCount};
  return at;
}

uint32_t ScriptAssembler::Option(std::string_view text, std::optional<std::string_view> condition) {
  Depth &d = Current();
  uint32_t at = Here();
  // Options beyond the declared count still become records but get no word in the table, whose
  // last word is kept for Close().
  if (d.choice && d.optionsFilled < d.choice->count)
    Patch(d.choice->firstWord + 2 * static_cast<size_t>(d.optionsFilled++), at);
  std::vector<uint8_t> body{OP_OPTION};
  // An empty text is written as 0xFFFF in place of a pool index and adds nothing to the pool.
  std::vector<uint8_t> w = Word(text.empty() ? 0xFFFF : Text(text));
  body.insert(body.end(), w.begin(), w.end());
  if (!condition) {
    body.insert(body.end(), std::begin(kConstantTrue), std::end(kConstantTrue));
  } else if (condition->empty()) {
    body.push_back(kTokenEnd);
  } else {
    std::vector<uint8_t> e = ExpressionTokens(*condition);
    body.insert(body.end(), e.begin(), e.end());
  }
  return Record(body);
}

std::vector<uint8_t> ScriptAssembler::Build() const {
  CompiledScript script;
  script.code = code_;
  // The ending byte goes into the copy only, so more records can be added after a Build().
  script.code.push_back(0);
  script.pool = pool_;
  // line_ starts at -1 and rises with each Record(), so this is the number of records; bytes from
  // Raw() do not count.
  script.sourceLines = static_cast<uint32_t>(line_ + 1);
  return WriteCompiledFile(script);
}

ScriptAssembler::Depth &ScriptAssembler::Current() {
  return depths_.back();
}

void ScriptAssembler::Patch(size_t pos, uint32_t value) {
  WriteLE16(&code_[pos], value);
}

}  // namespace hotaru::test
