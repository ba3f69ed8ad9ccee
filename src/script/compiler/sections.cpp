#include "script/compiler/sections.h"

#include <string>
#include <vector>

#include "resources/text_utils.h"
#include "script/compiler/compiler_state.h"
#include "script/compiler/expression_compiler.h"
#include "script/compiler/sjis_text.h"
#include "script/expression_tokens.h"
#include "script/opcodes.h"

namespace hotaru {

namespace {

constexpr std::string_view kChoiceKeywords[] = {"SELECT", "CLICKMAP", "SWITCH", "CJMP"};

// The first character of a line as the option scan sees it: tabs do not count, and "●"
// reads as "<". Blanks do count, so an option indented with blanks is not seen.
char ScanKind(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && line[i] == '\t') ++i;
  if (i == line.size()) return '\0';
  if (line.substr(i).starts_with("\x81\x9C")) return '<';  // "●"
  return line[i];
}

struct OptionScan {
  std::vector<size_t> optionLines;
  size_t endLine;  // the line that closes the block, or one past the last line
};

// The option lines at the level just inside the header's depth, up to the line that
// brings the scan below that level.
OptionScan ScanOptions(const CompilerState &s) {
  OptionScan scan{{}, s.lines.size()};
  int inner = s.depth + 1;
  int depth = s.depth;
  for (size_t j = static_cast<size_t>(s.line) + 1; j < s.lines.size(); ++j) {
    char kind = ScanKind(s.lines[j]);
    if (kind == '{') {
      ++depth;
    } else if (kind == '}') {
      if (--depth < inner) {
        scan.endLine = j;
        break;
      }
    } else if (kind == '<' && depth == inner) {
      scan.optionLines.push_back(j);
    }
  }
  return scan;
}

void EmitOptionTable(CompilerState &s) {
  OptionScan scan = ScanOptions(s);
  size_t count = scan.optionLines.size();
  if (count > kMaxOptions) {
    s.Report(CompileError::kTooManyOptions, std::to_string(count));
    count = kMaxOptions;
  }
  s.Emit8(static_cast<uint32_t>(count));
  for (size_t k = 0; k < count; ++k) {
    s.AddFixup(scan.optionLines[k], s.W());
    s.Emit16(0);
  }
  s.AddFixup(scan.endLine, s.W());
  s.Emit16(0);
}

}  // namespace

void CompileLabel(CompilerState &s, std::string_view name) {
  std::string key(name);
  auto found = s.labelNumbers.find(key);
  if (found != s.labelNumbers.end()) {
    s.Report(CompileError::kDuplicateLabel, key);
    s.Emit8(OP_LABEL);
    s.Emit8(found->second);
    return;
  }
  if (s.labelNames.size() == kMaxLabels) {
    s.Report(CompileError::kTooManyLabels, key);
    s.Emit8(OP_NOP);
    return;
  }
  uint8_t number = static_cast<uint8_t>(s.labelNames.size());
  s.Emit8(OP_LABEL);
  s.Emit8(number);
  s.labelNames.push_back(key);
  s.labelOffsets.push_back(s.W());
  s.labelNumbers.emplace(std::move(key), number);
}

void CompileOpenBrace(CompilerState &s) {
  if (s.depth >= kBlockLevels - 1) {
    s.Report(CompileError::kNestTooDeep);
    s.Emit8(OP_NOP);
    return;
  }
  BlockLevel &level = s.blocks[s.depth];
  s.Emit8(OP_BLOCK_OPEN);
  s.Emit8(level.pendingKind);
  level.openWordAt = s.W();
  level.openLine = s.line;
  s.offsetWords.push_back(s.W());
  s.Emit16(0);
  ++s.depth;
}

void CompileCloseBrace(CompilerState &s) {
  if (s.depth == 0) {
    s.Report(CompileError::kUnbalancedBraces);
    s.Emit8(OP_NOP);
    return;
  }
  BlockLevel &level = s.blocks[--s.depth];
  s.Emit8(OP_BLOCK_CLOSE);
  s.Emit8(level.pendingKind);
  s.offsetWords.push_back(s.W());
  s.Emit16(level.pendingKind == kBlockLoop ? level.loopOffset : level.openWordAt + 2);
  uint32_t next = s.W();
  s.code[level.openWordAt] = static_cast<uint8_t>(next);
  s.code[level.openWordAt + 1] = static_cast<uint8_t>(next >> 8);
}

bool IsChoiceHeader(std::string_view line) {
  std::string upper = UpperAscii(line.substr(0, 9));
  std::string_view keyword = std::string_view(upper).substr(upper.empty() ? 0 : 1);
  for (std::string_view k : kChoiceKeywords)
    if (keyword.starts_with(k)) return true;
  return false;
}

void CompileChoiceHeader(CompilerState &s, std::string_view line, bool afterText) {
  s.Read(LineReading::kChoiceHeader, line);
  s.blocks[s.depth].pendingKind = kBlockPlain;
  std::string upper = UpperAscii(line);
  std::string_view keyword = std::string_view(upper).substr(1);
  // The header's own text starts after the prefix, the keyword and one separator
  // character (which may be a double-byte one).
  if (keyword.starts_with("CJMP")) {
    std::string_view var = SkipSjisChars(upper, 6);
    s.Emit8(OP_CJMP);
    s.Emit16(VarCodeOf(var.empty() ? "S6" : var));
  } else if (keyword.starts_with("SELECT")) {
    // The question and its choice are shown together: the text line before waits no more.
    if (afterText && s.insertedWaitAt) s.code[*s.insertedWaitAt] = OP_NOP;
    s.Emit8(OP_SELECT);
    s.Emit16(VarCodeOf(SkipSjisChars(upper, 8)));
  } else if (keyword.starts_with("SWITCH")) {
    s.Emit8(OP_SWITCH);
  } else {
    s.Emit8(OP_CLICKMAP);
    uint16_t index = s.PoolIndex(s.pool.Append(SkipSjisChars(upper, 10)));
    if (index >= 256 && index != 0xFFFF)
      s.Report(CompileError::kMapNameIndex, std::to_string(index));
    s.Emit16(index);
  }
  EmitOptionTable(s);
}

void CompileOption(CompilerState &s, std::string_view rest) {
  s.Emit8(OP_OPTION);
  if (!rest.starts_with("(")) {
    s.Emit16(rest.empty() ? 0xFFFF : s.PoolIndex(s.pool.Intern(rest)));
    for (uint8_t b : kConstantTrue) s.Emit8(b);
    return;
  }
  size_t close = rest.find(')');
  std::string_view condition = rest.substr(0, close);
  std::string_view text = close == std::string_view::npos ? "" : rest.substr(close + 1);
  s.Emit16(text.empty() ? 0xFFFF : s.PoolIndex(s.pool.Intern(text)));
  s.Read(LineReading::kCondition, condition.substr(1));
  CompileExpr(s, condition);
}

}  // namespace hotaru
