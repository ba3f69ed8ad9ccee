#include "authoring/line_lint.h"

#include <optional>
#include <string_view>

#include "platform/encoding.h"
#include "resources/nearest_name.h"
#include "resources/text_utils.h"
#include "script/command_table.h"
#include "script/command_table_signature.h"
#include "script/command_usage.h"
#include "script/compiler/sjis_text.h"
#include "script/var_codes.h"

namespace hotaru {
namespace {

constexpr std::string_view kChoiceKeywords[] = {"SELECT", "CLICKMAP", "SWITCH", "CJMP"};

std::string Quoted(std::string_view sjis) {
  return "\"" + SjisToUtf8(sjis) + "\"";
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F');
}

// A whole number as the compiler reads one: an optional "-", then decimal digits or "$" and
// hexadecimal ones.
bool IsNumber(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  bool hex = text.starts_with('$');
  if (hex) text.remove_prefix(1);
  if (text.empty()) return false;
  for (char c : text)
    if (!(hex ? IsHexDigit(c) : IsDigit(c))) return false;
  return true;
}

bool IsPlainDecimal(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  if (text.empty()) return false;
  for (char c : text)
    if (!IsDigit(c)) return false;
  return true;
}

// A variable as commands read one: a bank letter and digits.
bool IsVariable(std::string_view text) {
  if (text.size() < 2 || !BankOfLetter(text[0])) return false;
  for (char c : text.substr(1))
    if (!IsDigit(c)) return false;
  return true;
}

// The command name without the blank that ends some names.
std::string_view Trimmed(std::string_view name) {
  return name.ends_with(' ') ? name.substr(0, name.size() - 1) : name;
}

// The operands of a usage, without their brackets, and how many come before the first one
// that may be left out.
struct Operands {
  std::vector<std::string_view> names;
  size_t required = 0;
};

Operands OperandsOf(std::string_view usage) {
  Operands out;
  bool optional = false;
  auto take = [&](std::string_view item) {
    const bool opensAfter = item.ends_with('[');
    while (!item.empty() && (item.front() == '[' || item.front() == ']')) {
      optional |= item.front() == '[';
      item.remove_prefix(1);
    }
    while (!item.empty() && (item.back() == ']' || item.back() == '[')) item.remove_suffix(1);
    if (!item.empty()) {
      out.names.push_back(item);
      if (!optional) ++out.required;
    }
    optional |= opensAfter;
  };
  for (size_t start = 0;;) {
    const size_t comma = usage.find(',', start);
    take(usage.substr(start, comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

// How many fields the compiler splits the parameters into.
size_t FieldCount(std::string_view params) {
  if (params.empty()) return 0;
  size_t n = 1;
  for (char c : params) n += c == ',' || c == ':';
  return n;
}

std::string Usage(const CommandUsage &u) {
  return "@" + std::string(Trimmed(u.name)) + (u.operands.empty() ? "" : " ") +
         std::string(u.operands);
}

class ReadingLinter {
 public:
  std::vector<LineFinding> Run(std::span<const LineReading> readings) {
    for (const LineReading &r : readings) {
      line_ = r.line + 1;
      switch (r.kind) {
        case LineReading::kCommand:
          Command(r);
          break;
        case LineReading::kChoiceHeader:
          ChoiceHeader(r.text);
          break;
        case LineReading::kCondition:
        case LineReading::kAssignment:
          if (std::string problem = ExpressionProblem(r.text, r.kind == LineReading::kAssignment);
              !problem.empty())
            Error(problem);
          break;
        case LineReading::kUnknownCommand:
          break;  // the compiler's own report says what was meant
      }
    }
    return std::move(findings_);
  }

 private:
  void Error(std::string message) { findings_.push_back({line_, false, std::move(message)}); }
  void Warning(std::string message) { findings_.push_back({line_, true, std::move(message)}); }

  // A name without a trailing blank that runs into a letter: "CLSS" is CLS and "S".
  void RunInto(const CommandInfo &info, std::string_view upper) {
    if (info.name.ends_with(' ') || upper.size() <= info.name.size()) return;
    const char next = upper[info.name.size()];
    if (!IsLetter(next) && next != '_') return;
    size_t end = info.name.size();
    while (end < upper.size() && (IsLetter(upper[end]) || IsDigit(upper[end]) || upper[end] == '_'))
      ++end;
    Warning(Quoted(upper.substr(0, end)) + " is read as " + std::string(info.name) +
            " followed by " + Quoted(upper.substr(info.name.size(), end - info.name.size())) +
            ": did you mean " + std::string(info.name) + "? (write a blank after it)");
  }

  void Command(const LineReading &r) {
    const CommandInfo &info = kCommands[static_cast<size_t>(r.command)];
    const CommandUsage &usage = kCommandUsages[static_cast<size_t>(r.command)];
    const std::string upper = UpperAscii(r.text);
    RunInto(info, upper);
    if (info.choiceHeader || info.opcode == OP_IF || info.opcode == OP_WATCH) return;
    const std::string params = Without(std::string_view(upper).substr(info.name.size()), ' ');
    const std::string_view name = Trimmed(info.name);
    const Operands operands = OperandsOf(usage.operands);
    const Signature signature(info.signature);
    bool wholeText = false;
    for (const SignatureItem &item : signature) {
      if (item.layout == 'S') return SpriteList(params, usage);
      if (item.layout == 'B') return ApproachList(params);
      if (item.layout == 'O') return ObjectList(params, usage, operands);
      wholeText |= item.wholeText;
      if (item.wholeText && item.layout == 'b') WholeNumber(name, item, params, operands);
    }
    if (wholeText) return;
    const size_t given = FieldCount(params);
    if (given > operands.names.size()) {
      Error(std::string(name) + " takes " + Count(operands.names.size()) + ", not " +
            std::to_string(given) + ": " + Usage(usage) + " (the rest is not read)");
      return;
    }
    if (given < operands.required) {
      Error(std::string(name) + " needs " + Count(operands.required) + ", not " +
            std::to_string(given) + ": " + Usage(usage));
      return;
    }
    for (const SignatureItem &item : signature)
      if (item.layout == 'c' || item.layout == 'b' || item.layout == 'h')
        FieldNumber(name, item, TextField(params, item.field), operands);
  }

  static std::string Count(size_t n) {
    return n == 0 ? "no operands" : n == 1 ? "1 operand" : std::to_string(n) + " operands";
  }

  static std::string_view OperandName(const Operands &operands, size_t field) {
    return field < operands.names.size() ? operands.names[field] : "operand";
  }

  void NotANumber(std::string_view command, std::string_view operand, std::string_view text,
                  const char *readsAs) {
    Error(std::string(command) + " wants a number for " + std::string(operand) + ", not " +
          Quoted(text) + ", which reads as " + readsAs +
          (IsVariable(text) ? " (a command reads a number here, not a variable)" : ""));
  }

  void FieldNumber(std::string_view command, const SignatureItem &item, std::string_view text,
                   const Operands &operands) {
    if (text.empty()) return;
    const std::string_view operand = OperandName(operands, static_cast<size_t>(item.field));
    if (item.Has('u')) {
      if (text != "CV" && text != "SE")
        Error(std::string(command) + " waits for CV, SE or both (nothing), not " + Quoted(text));
    } else if (item.Has('w')) {
      if (text != "ON" && text != "OFF" && !IsNumber(text))
        Error(std::string(command) + " takes ON, OFF or a number, not " + Quoted(text));
    } else if (item.Has('f')) {
      if (!IsDigit(text[0])) NotANumber(command, operand, text, "1");
    } else if (item.Has('p')) {
      if (!IsPlainDecimal(text)) NotANumber(command, operand, text, "the digits at its start");
    } else if (!IsNumber(text)) {
      NotANumber(command, operand, text, "0");
    }
  }

  void WholeNumber(std::string_view command, const SignatureItem &item, std::string_view params,
                   const Operands &operands) {
    if (item.Has('u')) {
      if (!params.empty() && params != "CV" && params != "SE")
        Error(std::string(command) + " waits for CV, SE or both (nothing), not " + Quoted(params));
      return;
    }
    if (!params.empty() && !IsNumber(params))
      NotANumber(command, OperandName(operands, 0), params, "0");
  }

  // Five fields at most, the effect among them: one that starts with a digit.
  void SpriteList(std::string_view params, const CommandUsage &usage) {
    const size_t given = FieldCount(params);
    if (given > 5)
      Error("SPR reads 5 fields, the effect among them, not " + std::to_string(given) + ": " +
            Usage(usage) + " (the rest is not read)");
  }

  void ApproachList(std::string_view params) {
    if (FieldCount(params) > 4)
      Error("BRING reads 4 fields at most (FAST or SLOW, and zoom steps); the rest is not read");
    for (int k = 0; k < 4; ++k) {
      const std::string field = TextField(params, k);
      if (field.empty()) break;
      if (field != "FAST" && field != "SLOW" && !IsNumber(field))
        Error("BRING takes FAST, SLOW or numbers, not " + Quoted(field) + ", which reads as 0");
    }
  }

  void ObjectList(std::string_view params, const CommandUsage &usage, const Operands &operands) {
    const size_t given = FieldCount(params);
    if (given < operands.required || given > operands.names.size()) {
      Error("OBJ takes " + std::to_string(operands.required) + " to " +
            std::to_string(operands.names.size()) + " operands, not " + std::to_string(given) +
            ": " + Usage(usage));
      return;
    }
    for (size_t k = 0; k < given; ++k) {
      const std::string field = TextField(params, static_cast<int>(k));
      if (!field.empty() && !IsVariable(field) && !IsPlainDecimal(field))
        Error("OBJ wants a variable or a number for " + std::string(operands.names[k]) + ", not " +
              Quoted(field));
    }
  }

  // The keyword is followed by one separator character, whatever it is.
  void ChoiceHeader(std::string_view line) {
    const std::string upper = UpperAscii(line);
    const std::string_view afterPrefix = std::string_view(upper).substr(1);
    for (std::string_view keyword : kChoiceKeywords) {
      if (!afterPrefix.starts_with(keyword)) continue;
      const std::string_view rest = afterPrefix.substr(keyword.size());
      if (!rest.empty() && rest[0] != ' ' && rest[0] != '\t') {
        Warning(Quoted(upper.substr(0, keyword.size() + 1 + SjisCharLength(rest, 0))) +
                " is read as " + std::string(keyword) + " and a separator " +
                Quoted(rest.substr(0, SjisCharLength(rest, 0))) + ": did you mean " +
                std::string(keyword) + "? (write a blank after it)");
        return;
      }
      const std::string preset(Without(Without(SkipSjisChars(rest, 1), ' '), '\t'));
      if (keyword == "SELECT" && !preset.empty() && !IsVariable(preset))
        Error("SELECT's preset is a variable (@SELECT V3), not " + Quoted(preset));
      if (keyword == "SWITCH" && !preset.empty())
        Warning("SWITCH takes nothing after it; " + Quoted(preset) + " is not read");
      return;
    }
  }

  int line_ = 0;
  std::vector<LineFinding> findings_;
};

// The tokens of an expression as the compiler reads it.
enum class Token { kOperand, kArithmetic, kComparison, kLogic };

struct WordMeaning {
  std::string_view word;
  std::string_view write;
};
constexpr WordMeaning kWords[] = {{"AND", "&&"}, {"OR", "||"}, {"NOT", "<>"},
                                  {"EQ", "="},   {"NE", "<>"}, {"LT", "<"},
                                  {"GT", ">"},   {"LE", "<="}, {"GE", ">="}};

}  // namespace

std::string ExpressionProblem(std::string_view text, bool assignment) {
  const std::string upper = UpperAscii(CutComments(text));
  std::string_view u = upper;
  std::vector<Token> tokens;
  std::vector<std::string_view> spellings;
  size_t i = 0;
  for (; i < u.size();) {
    const char c = u[i];
    if (SjisCharLength(u, i) == 2)
      return "the full-width " + Quoted(u.substr(i, 2)) +
             " means nothing in an expression and is passed over (write it half-width)";
    if (c == '@' || c == '!') break;
    if (c == ')') {
      const std::string_view after = u.substr(i + 1);
      if (after.find_first_not_of(" \t") != std::string_view::npos)
        return "\")\" ends the expression, so " + Quoted(after) +
               " is not read (parentheses do not group in expressions)";
      break;
    }
    const size_t start = i;
    if (IsDigit(c) || c == '$') {
      i += c == '$' ? 1 : 0;
      while (i < u.size() && (c == '$' ? IsHexDigit(u[i]) : IsDigit(u[i]))) ++i;
      tokens.push_back(Token::kOperand);
    } else if (IsLetter(c)) {
      size_t end = i;
      while (end < u.size() && IsLetter(u[end])) ++end;
      const std::string_view word = u.substr(i, end - i);
      if (word.size() > 1) {
        for (const WordMeaning &m : kWords)
          if (word == m.word)
            return Quoted(text.substr(start, word.size())) + " is not an operator here: write " +
                   std::string(m.write);
        return Quoted(text.substr(start, word.size())) +
               " means nothing in an expression (a variable is a bank letter and a number, V1)";
      }
      if (!BankOfLetter(c) && c != kRandomLetter)
        return Quoted(word) +
               " is not a variable bank (B, D, E, F, G, L, R, S, V, or Q for a "
               "random number)";
      ++i;
      if (i == u.size() || !IsDigit(u[i]))
        return "the variable " + Quoted(word) + " needs its number (" + std::string(word) + "1)";
      while (i < u.size() && IsDigit(u[i])) ++i;
      tokens.push_back(Token::kOperand);
    } else if (c == '+' || c == '-' || c == '*' || c == '/' || c == '%') {
      ++i;
      tokens.push_back(Token::kArithmetic);
    } else if (c == '=' || c == '<' || c == '>') {
      ++i;
      // "<=", "=>", "<>"... and "==", which reads as "=".
      if (i < u.size() && (u[i] == '=' || ((u[i] == '<' || u[i] == '>') && u[i] != c))) ++i;
      tokens.push_back(Token::kComparison);
    } else if (c == '&' || c == '|') {
      i += i + 1 < u.size() && u[i + 1] == c ? 2 : 1;
      tokens.push_back(Token::kLogic);
    } else {
      ++i;  // blanks, "(" and brackets
      continue;
    }
    spellings.push_back(u.substr(start, i - start));
  }
  if (tokens.empty()) return assignment ? "an assignment needs a variable, \"=\" and a value" : "";
  if (assignment && (tokens[0] != Token::kOperand || !IsVariable(spellings[0]) ||
                     tokens.size() < 2 || tokens[1] != Token::kComparison || spellings[1] != "="))
    return "an assignment is a variable, \"=\" and a value (!V1=V1+1)";
  // operand {arithmetic operand}, sides joined by one comparison, clauses by logic.
  bool wantOperand = true;
  int comparisons = 0;
  for (size_t k = 0; k < tokens.size(); ++k) {
    const Token t = tokens[k];
    const std::string_view s = spellings[k];
    if (t == Token::kOperand) {
      if (!wantOperand)
        return "an operator is missing between " + Quoted(spellings[k - 1]) + " and " + Quoted(s) +
               " (they are added)";
      wantOperand = false;
      continue;
    }
    // A sign may start a side: "V1=-1".
    if (wantOperand && !(t == Token::kArithmetic && (s == "-" || s == "+")))
      return "an operand is missing before " + Quoted(s);
    if (t == Token::kComparison && ++comparisons > 1 && !assignment)
      return "a condition compares once a clause: write 1<V1 && V1<3, not 1<V1<3";
    if (t == Token::kLogic) {
      if (assignment) return Quoted(s) + " joins conditions; an assignment has none";
      if (comparisons == 0)
        return "the condition before " + Quoted(s) +
               " compares nothing, so it counts as false (write V1<>0)";
      comparisons = 0;
    }
    wantOperand = true;
  }
  if (wantOperand)
    return "the expression ends with " + Quoted(spellings.back()) +
           ": an operand is missing after it";
  if (!assignment && comparisons == 0)
    return "the condition compares nothing, so it counts as false (write V1<>0, or V1=1)";
  return "";
}

std::vector<LineFinding> LintLineReadings(std::span<const LineReading> readings) {
  return ReadingLinter().Run(readings);
}

}  // namespace hotaru
