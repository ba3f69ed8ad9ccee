#include "script/compiler/compiler_state.h"

#include "resources/text_utils.h"
#include "script/opcodes.h"

namespace hotaru {

std::optional<Definition> SplitDefinition(std::string_view line) {
  std::string text(line);
  size_t blank = text.find(' ');
  if (blank != std::string::npos) text[blank] = '\t';
  size_t tab = text.find('\t');
  if (tab == std::string::npos) return std::nullopt;
  return Definition{text.substr(0, tab), text.substr(tab + 1)};
}

void CompilerState::Report(CompileError error, std::string detail) {
  diagnostics.push_back(CompileDiagnostic{line, 2, error, std::move(detail)});
}

void CompilerState::OpenRecord() {
  recordStart = code.size();
  records.push_back(RecordStart{W(), line});
  Emit16(static_cast<uint32_t>(line));
  Emit8(0);
}

void CompilerState::CloseRecord() {
  size_t body = code.size() - recordStart - 3;
  if (body == 0) {
    Emit8(OP_NOP);
    body = 1;
  }
  if (body > 255) Report(CompileError::kRecordTooLong);
  code[recordStart + 2] = static_cast<uint8_t>(body);
}

uint16_t CompilerState::PoolIndex(std::optional<uint16_t> index) {
  if (index) return *index;
  if (!poolFullReported) Report(CompileError::kPoolFull);
  poolFullReported = true;
  return 0xFFFF;
}

uint16_t CompilerState::TextReference(std::string_view text) {
  return text.empty() ? 0xFFFF : PoolIndex(pool.Intern(UpperAscii(text)));
}

void CompilerState::AddFixup(size_t lineIndex, uint32_t wordAt) {
  // The offsets are filled in all the same; the report keeps scripts within what a
  // compiler with a fixed table of 100 handles.
  if (fixups.size() == kMaxPendingFixups) Report(CompileError::kTooManyFixups);
  fixups.emplace(lineIndex, wordAt);
  offsetWords.push_back(wordAt);
}

}  // namespace hotaru
