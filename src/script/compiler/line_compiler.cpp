#include "script/compiler/line_compiler.h"

#include <string>

#include "resources/text_utils.h"
#include "script/command_table.h"
#include "script/compiler/command_encoder.h"
#include "script/compiler/compiler_state.h"
#include "script/compiler/expression_compiler.h"
#include "script/compiler/sections.h"
#include "script/compiler/sjis_text.h"
#include "script/opcodes.h"

namespace hotaru {

namespace {

constexpr std::string_view kOptionMark = "\x81\x9C";    // "●"
constexpr std::string_view kOpenBracket = "\x81\x79";   // "【"
constexpr std::string_view kCloseBracket = "\x81\x7A";  // "】"
constexpr std::string_view kFullWidthYen = "\x81\x8F";  // "￥"

// "$0" to "$3" and "＄０" to "＄３": the player names a speaker line can stand for.
constexpr std::string_view kPlayerSpeakers[] = {"$0",
                                                "$1",
                                                "$2",
                                                "$3",
                                                "\x81\x90\x82\x4F",
                                                "\x81\x90\x82\x50",
                                                "\x81\x90\x82\x51",
                                                "\x81\x90\x82\x52"};

void CompileSpeaker(CompilerState &s, std::string_view name) {
  for (size_t i = 0; i < std::size(kPlayerSpeakers); ++i) {
    if (name == kPlayerSpeakers[i]) {
      s.Emit8(OP_PLAYER_SPEAKER);
      s.Emit8(static_cast<uint32_t>(i % 4));
      return;
    }
  }
  s.Emit8(OP_SPEAKER);
  s.Emit16(s.TextReference(name));
}

// A message text line. A final half-width "\" or full-width "￥" is removed and joins the
// next line to the same message; otherwise a page wait follows before the next line.
void CompileText(CompilerState &s, std::string_view text) {
  size_t last = LastSjisChar(text);
  std::string_view tail = text.substr(last);
  bool joined = tail == "\\" || tail == kFullWidthYen;
  if (joined) text = text.substr(0, last);
  s.Emit8(OP_TEXT);
  s.Emit16(s.PoolIndex(s.pool.Intern(text)));
  s.pageWaitDue = !joined;
}

void CompileRemark(CompilerState &s, std::string_view line) {
  s.Emit8(OP_REMARK);
  s.Emit16(s.TextReference(line));
}

}  // namespace

void CompileLine(CompilerState &s, std::string_view line) {
  bool wasText = s.previousWasText;
  s.previousWasText = false;
  if (line.empty()) {
    s.Emit8(s.modes.lineWaitMode == 2 && wasText ? OP_PAGE_WAIT : OP_BLANK);
    return;
  }
  std::string text(CutComments(line, SjisCharLength(line, 0)));
  if (text.starts_with(kOptionMark)) text.replace(0, kOptionMark.size(), "<");
  if (text.empty()) {
    s.Emit8(OP_BLANK);
    return;
  }
  if (text.starts_with(kOpenBracket)) {
    if (s.modes.nameBracketMode == 1) {
      text.replace(0, kOpenBracket.size(), ">");
      size_t close = FindSjisCharacter(text, kCloseBracket);
      if (close != std::string::npos) text.resize(close);
    } else if (s.modes.nameBracketMode == 2) {
      text.insert(0, ">");
    }
  }
  std::string_view t = text;
  switch (t[0]) {
    case '!':
      s.Emit8(OP_CALC);
      s.Read(LineReading::kAssignment, t.substr(1));
      CompileExpr(s, t.substr(1));
      break;
    case '#':
      CompileRemark(s, t);
      if (std::optional<Definition> d = SplitDefinition(t))
        s.localDefinitions.push_back(std::move(*d));
      break;
    case '@':
    case '*':
      if (IsChoiceHeader(t))
        CompileChoiceHeader(s, t, wasText);
      else
        CompileCommand(s, t);
      break;
    case '/':
    case ';':
      CompileRemark(s, t);
      break;
    case ':':
      CompileLabel(s, t.substr(1));
      break;
    case '<':
      CompileOption(s, t.substr(1));
      break;
    case '=':
      s.Emit8(OP_CLICK_WAIT);
      break;
    case '>':
      CompileSpeaker(s, t.substr(1));
      break;
    case '\\':
      s.Emit8(OP_PAGE_WAIT);
      break;
    case '{':
      CompileOpenBrace(s);
      break;
    case '}':
      CompileCloseBrace(s);
      break;
    default:
      CompileText(s, t);
      s.previousWasText = true;
      break;
  }
}

void CompileCommand(CompilerState &s, std::string_view text) {
  // An IF with a command after "@" continues with that command in a record of its own;
  // the loop stands for that call, so a line of many IFs cannot exhaust the stack.
  std::string next;
  for (;;) {
    std::string_view raw = text.substr(text.empty() ? 0 : SjisCharLength(text, 0));
    std::string tabless = Without(raw, '\t');
    std::string_view command = CutComments(tabless);
    std::string upper = UpperAscii(command);
    const CommandInfo *info = FindCommand(upper);
    if (!info) {
      s.Read(LineReading::kUnknownCommand, command);
      s.Report(CompileError::kSyntax, upper);
      s.Emit8(OP_BAD_COMMAND);
      s.Emit16(s.PoolIndex(s.pool.Append(raw)));
      return;
    }
    s.Read(LineReading::kCommand, command, static_cast<int>(info - kCommands));
    if (info->choiceHeader) return;
    std::string_view withBlanks = command.substr(info->name.size());
    std::string params = Without(withBlanks, ' ');
    if (info->opcode != OP_WEB) params = UpperAscii(params);
    if (info->opcode != OP_IF) {
      EncodeCommand(s, *info, params);
      if (info->opcode == OP_ELSE) s.blocks[s.depth].pendingKind = kBlockConditional;
      if (info->opcode == OP_LOOP) {
        s.blocks[s.depth].pendingKind = kBlockLoop;
        s.blocks[s.depth].loopOffset = static_cast<uint32_t>(s.recordStart);
      }
      return;
    }
    s.Emit8(OP_IF);
    s.Read(LineReading::kCondition, withBlanks);
    CompileExpr(s, params);
    s.blocks[s.depth].pendingKind = kBlockConditional;
    size_t at = FindSjisChar(withBlanks, '@');
    if (at != std::string_view::npos) {
      s.CloseRecord();
      s.OpenRecord();
      next = std::string(withBlanks.substr(at));
      text = next;
      continue;
    }
    size_t bang = FindSjisChar(params, '!');
    if (bang != std::string::npos) {
      s.CloseRecord();
      s.OpenRecord();
      s.Emit8(OP_CALC);
      s.Read(LineReading::kAssignment, withBlanks.substr(FindSjisChar(withBlanks, '!') + 1));
      CompileExpr(s, std::string_view(params).substr(bang + 1));
    }
    return;
  }
}

}  // namespace hotaru
