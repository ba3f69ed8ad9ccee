#include "script/compiler/script_compiler.h"

#include <cstring>

#include "resources/text_utils.h"
#include "script/compiler/line_compiler.h"
#include "script/compiler/sjis_text.h"
#include "script/compiler/source_lines.h"
#include "script/opcodes.h"

namespace hotaru {

namespace {

enum SectionMode : int {
  kScriptLines = 0,
  kRuleSprites = 1,
  kRuleBackgrounds = 2,
  kRuleMapOld = 3,
  kRuleEtc = 4,
  kRuleViewer = 5,
  kRuleDefinitions2 = 6,
  kRuleDictionary = 7,
};

struct SectionMarker {
  std::string_view line;
  SectionMode mode;
  bool consumed;  // the marker line itself stays out of the pool
};

constexpr SectionMarker kSectionMarkers[] = {
    {"#RULE_SPR2", kRuleDefinitions2, false}, {"#RULE_BG2", kRuleDefinitions2, false},
    {"#RULE_SPR", kRuleSprites, true},        {"#RULE_BG", kRuleBackgrounds, true},
    {"#RULE_MAP_OLD", kRuleMapOld, false},    {"#RULE_ETC", kRuleEtc, false},
    {"#RULE_VIEWER", kRuleViewer, false},     {"#RULE_DIC", kRuleDictionary, false},
};

const SectionMarker *FindSectionMarker(std::string_view line) {
  for (const SectionMarker &m : kSectionMarkers)
    if (line == m.line) return &m;
  return nullptr;
}

// A rule line goes to the pool as the readers of definition lists want it: upper-cased,
// without tabs and comments. Empty lines are dropped, except in the dictionary, whose pages
// keep them.
void CompileRuleLine(CompilerState &s, std::string_view line, int mode) {
  if (mode == kRuleDictionary && line.empty()) {
    s.PoolIndex(s.pool.Append(""));
    return;
  }
  if (line.empty() || line[0] == ';') return;
  std::string text = Without(UpperAscii(line), '\t');
  std::string_view kept = CutComments(text);
  if (!kept.empty()) s.PoolIndex(s.pool.Append(kept));
}

// Each definition replaces the first occurrence of its name, globals first, then locals,
// each set in order of definition. A "#" line is substituted before it defines, so a file
// whose definitions name each other twice doubles its line with every definition; a
// replacement that would lengthen the line past kMostSubstitutedBytes is not made, and
// *tooLong says so.
std::string ApplyDefinitions(std::string_view line, std::span<const Definition> globals,
                             std::span<const Definition> locals, bool *tooLong) {
  std::string out(line);
  for (std::span<const Definition> set : {globals, locals}) {
    for (const Definition &d : set) {
      // Every name begins with "#": a line without one has nothing more to replace.
      if (out.find('#') == std::string::npos) return out;
      size_t at = out.find(d.name);
      if (at == std::string::npos) continue;
      if (d.value.size() > d.name.size() &&
          out.size() - d.name.size() + d.value.size() > kMostSubstitutedBytes) {
        *tooLong = true;
        continue;
      }
      out.replace(at, d.name.size(), d.value);
    }
  }
  return out;
}

std::string_view StripLeadingBlanksThenTabs(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  while (i < line.size() && line[i] == '\t') ++i;
  return line.substr(i);
}

void ResolveFixups(CompilerState &s, size_t line) {
  auto [first, last] = s.fixups.equal_range(line);
  for (auto it = first; it != last; ++it) {
    s.code[it->second] = static_cast<uint8_t>(s.W());
    s.code[it->second + 1] = static_cast<uint8_t>(s.W() >> 8);
  }
  s.fixups.erase(first, last);
}

// A script context holds 60000 bytes of code: the script ends before the first line whose
// records would not fit with the final zero byte, and every offset past that end is
// brought back to it, so that the file stays readable.
void LimitCodeSize(CompilerState &s, std::vector<CompileDiagnostic> &diagnostics) {
  if (s.code.size() <= kCodeBufferBytes) return;
  size_t endByte = s.code.size() - 1;
  size_t first = 0;
  for (size_t r = 0; r < s.records.size(); ++r) {
    size_t recordEnd = r + 1 < s.records.size() ? s.records[r + 1].offset : endByte;
    if (recordEnd > kCodeBufferBytes - 1) {
      first = r;
      break;
    }
  }
  int line = s.records[first].line;
  while (first > 0 && s.records[first - 1].line == line) --first;
  uint32_t cut = s.records[first].offset;
  diagnostics.push_back(CompileDiagnostic{line, 2, CompileError::kCodeTooLarge, {}});
  s.code.resize(cut);
  s.Emit8(0);
  for (uint32_t at : s.offsetWords) {
    if (at + 1 >= cut) continue;
    uint32_t value = static_cast<uint32_t>(s.code[at] | (s.code[at + 1] << 8));
    if (value > cut) {
      s.code[at] = static_cast<uint8_t>(cut);
      s.code[at + 1] = static_cast<uint8_t>(cut >> 8);
    }
  }
  // Labels are defined in code order: those whose records are gone are the last ones.
  while (!s.labelOffsets.empty() && s.labelOffsets.back() > cut) {
    s.labelOffsets.pop_back();
    s.labelNames.pop_back();
  }
}

}  // namespace

std::vector<Definition> ReadGlobalDefinitions(std::string_view defSource) {
  std::vector<Definition> out;
  std::vector<std::string_view> lines = SplitSourceLines(defSource);
  for (size_t i = 1; i < lines.size(); ++i) {
    if (!lines[i].starts_with('#')) continue;
    if (std::optional<Definition> d = SplitDefinition(lines[i])) out.push_back(std::move(*d));
  }
  return out;
}

CompileOutput CompileSource(std::string_view source, std::span<const Definition> globals,
                            CompileModes modes) {
  CompilerState s;
  s.modes = modes;
  std::vector<std::string_view> lines = SplitSourceLines(source);
  uint32_t sourceLines = static_cast<uint32_t>(lines.size());
  // Every script ends with a return; a rule file is only a list of lines.
  if (lines.empty() || !lines[0].starts_with("#RULE")) lines.push_back("@end");
  s.lines = lines;

  std::vector<int> poolLines;
  auto notePoolLines = [&](size_t line) {
    while (poolLines.size() < s.pool.texts().size()) poolLines.push_back(static_cast<int>(line));
  };
  int mode = kScriptLines;
  for (size_t i = 0; i < lines.size(); ++i) {
    s.line = static_cast<int>(i);
    if (const SectionMarker *marker = FindSectionMarker(lines[i])) {
      mode = marker->mode;
      if (marker->consumed) continue;
    }
    if (mode != kScriptLines) {
      CompileRuleLine(s, lines[i], mode);
      notePoolLines(i);
      continue;
    }
    bool tooLong = false;
    std::string text = ApplyDefinitions(lines[i], globals, s.localDefinitions, &tooLong);
    if (tooLong) s.Report(CompileError::kSubstitutedLineTooLong);
    s.insertedWaitAt.reset();
    if (s.pageWaitDue) {
      s.OpenRecord();
      s.insertedWaitAt = s.W();
      s.Emit8(modes.lineWaitMode == 0 ? OP_PAGE_WAIT : OP_NOP);
      s.CloseRecord();
      s.pageWaitDue = false;
    }
    if (!s.fixups.empty()) ResolveFixups(s, i);
    std::string_view body = StripLeadingBlanksThenTabs(text);
    if (body.starts_with("//")) body = {};
    s.OpenRecord();
    CompileLine(s, body);
    s.CloseRecord();
    notePoolLines(i);
  }
  // A block left open is reported where it opens, which is where the maker has to look.
  for (int level = 0; level < s.depth; ++level) {
    s.line = s.blocks[static_cast<size_t>(level)].openLine;
    s.Report(CompileError::kUnclosedBlock);
  }
  s.Emit8(0);

  CompileOutput out;
  out.diagnostics = std::move(s.diagnostics);
  LimitCodeSize(s, out.diagnostics);
  out.script.code = std::move(s.code);
  out.script.pool = s.pool.texts();
  out.script.labelNames = std::move(s.labelNames);
  out.script.labelOffsets = std::move(s.labelOffsets);
  out.script.sourceLines = sourceLines;
  out.poolLines = std::move(poolLines);
  out.readings = std::move(s.readings);
  return out;
}

int ScriptCompiler::CompileScript(std::string_view name) {
  if (!globals_) {
    std::optional<std::string> def = reader_("_DEF");
    if (!def) return 1;
    globals_ = ReadGlobalDefinitions(*def);
  }
  std::optional<std::string> source = reader_(UpperAscii(name));
  if (!source) return 1;
  output_ = CompileSource(*source, *globals_, modes_);
  return 0;
}

}  // namespace hotaru
