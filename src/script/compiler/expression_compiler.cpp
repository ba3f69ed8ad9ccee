#include "script/compiler/expression_compiler.h"

#include <cstdint>
#include <optional>
#include <string>

#include "resources/text_utils.h"
#include "script/compiler/compiler_state.h"
#include "script/compiler/sjis_text.h"
#include "script/expression_tokens.h"
#include "script/var_codes.h"

namespace hotaru {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Leading decimal digits of text from i; the value wraps as 32-bit arithmetic does.
uint32_t ReadDecimal(std::string_view text, size_t &i, size_t maxDigits = SIZE_MAX) {
  uint32_t n = 0;
  for (size_t k = 0; k < maxDigits && i < text.size() && IsDigit(text[i]); ++k, ++i)
    n = n * 10 + static_cast<uint32_t>(text[i] - '0');
  return n;
}

// The code of "letter n" in an expression; the numbers the banks hold (Q: 1 to 1900) pass
// without a report.
struct ExpressionLetter {
  uint32_t base;
  uint32_t first;
  uint32_t end;
};

std::optional<ExpressionLetter> ExpressionLetterOf(char c) {
  if (c == kRandomLetter) return ExpressionLetter{kCodeConstant, kRandomFirst, kRandomEnd};
  const VarBank *bank = BankOfLetter(c);
  if (!bank) return std::nullopt;
  return ExpressionLetter{static_cast<uint32_t>(bank->base), 0,
                          static_cast<uint32_t>(bank->scriptNumbers)};
}

void EmitNumber(CompilerState &s, int32_t n) {
  if (n >= 0 && n <= 255) {
    s.Emit8(kTokenByte);
    s.Emit8(static_cast<uint32_t>(n));
  } else if (n < -32768 || n > 32767) {
    s.Emit8(kTokenLong);
    s.Emit16(static_cast<uint32_t>(n));
    s.Emit16(static_cast<uint32_t>(n) >> 16);
  } else {
    s.Emit8(kTokenShort);
    s.Emit16(static_cast<uint32_t>(n));
  }
}

}  // namespace

uint16_t VarCodeOf(std::string_view text) {
  if (text.empty()) return 0xFFFF;
  size_t i = 0;
  if (IsDigit(text[0])) return static_cast<uint16_t>(kCodeConstant + ReadDecimal(text, i));
  const VarBank *bank = BankOfLetter(text[0]);
  if (!bank) return 0xFFFF;
  i = 1;
  return static_cast<uint16_t>(static_cast<uint32_t>(bank->base) + ReadDecimal(text, i));
}

size_t CompileExpr(CompilerState &s, std::string_view text) {
  std::string upper = UpperAscii(CutComments(text));
  std::string_view u = upper;
  size_t i = 0;
  while (i < u.size()) {
    char c = u[i];
    if (SjisCharLength(u, i) == 2) {
      i += 2;  // a double-byte character means nothing here, and neither does its trail byte
      continue;
    }
    if (c == '@' || c == '!' || c == ')') break;
    char next = i + 1 < u.size() ? u[i + 1] : '\0';
    if (IsDigit(c)) {
      EmitNumber(s, static_cast<int32_t>(ReadDecimal(u, i)));
      continue;
    }
    if (c == '$') {
      uint32_t n = 0;
      for (++i; i < u.size() && HexDigit(u[i]) >= 0; ++i)
        n = n * 16 + static_cast<uint32_t>(HexDigit(u[i]));
      EmitNumber(s, static_cast<int32_t>(n));
      continue;
    }
    if (std::optional<ExpressionLetter> letter = ExpressionLetterOf(c)) {
      ++i;
      uint32_t n = ReadDecimal(u, i, 5);
      if (n < letter->first || n >= letter->end)
        s.Report(CompileError::kVariableOutOfRange, std::string(1, c) + std::to_string(n));
      uint32_t code = letter->base + n;
      s.Emit8(code >> 8);
      s.Emit8(code);
      continue;
    }
    uint8_t token = 0;
    size_t length = 1;
    switch (c) {
      case '+':
        token = kTokenAdd;
        break;
      case '-':
        token = kTokenSub;
        break;
      case '*':
        token = kTokenMul;
        break;
      case '/':
        token = kTokenDiv;
        break;
      case '%':
        token = kTokenMod;
        break;
      case '[':
        token = kTokenOpenBracket;
        break;
      case ']':
        token = kTokenCloseBracket;
        break;
      case '&':
        token = kTokenAnd;
        length = next == '&' ? 2 : 1;
        break;
      case '|':
        token = kTokenOr;
        length = next == '|' ? 2 : 1;
        break;
      case '=':
        token = next == '<' ? kTokenLessEqual : next == '>' ? kTokenGreaterEqual : kTokenEqual;
        length = token == kTokenEqual ? 1 : 2;
        break;
      case '<':
        token = next == '=' ? kTokenLessEqual : next == '>' ? kTokenNotEqual : kTokenLess;
        length = token == kTokenLess ? 1 : 2;
        break;
      case '>':
        token = next == '=' ? kTokenGreaterEqual : kTokenGreater;
        length = token == kTokenGreater ? 1 : 2;
        break;
      default:
        break;  // blanks, "(" and anything unknown are passed over
    }
    if (token) s.Emit8(token);
    i += length;
  }
  s.Emit8(kTokenEnd);
  return i;
}

}  // namespace hotaru
