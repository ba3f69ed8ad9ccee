#include "script/compiler/command_encoder.h"

#include <string>
#include <vector>

#include "resources/text_utils.h"
#include "script/command_table_signature.h"
#include "script/compiler/compiler_state.h"
#include "script/compiler/expression_compiler.h"
#include "script/expression_tokens.h"

namespace hotaru {

namespace {

bool StartsWithDigit(std::string_view text) {
  return !text.empty() && text[0] >= '0' && text[0] <= '9';
}

// An optional "-" and decimal digits, nothing else ("$" is not read).
int32_t PlainDecimal(std::string_view text) {
  size_t i = 0;
  bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  uint32_t n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    n = n * 10 + static_cast<uint32_t>(text[i] - '0');
  return static_cast<int32_t>(negative ? 0u - n : n);
}

uint8_t ByteParameter(const SignatureItem &item, std::string_view text) {
  int32_t v = ParseInt(text);
  if (item.Has('n')) return v < 0 ? 255 : static_cast<uint8_t>(v);
  if (item.Has('z')) return v == 0 ? 40 : static_cast<uint8_t>(v);
  if (item.Has('p')) return text.empty() ? 1 : static_cast<uint8_t>(PlainDecimal(text));
  if (item.Has('f')) return StartsWithDigit(text) ? static_cast<uint8_t>(v) : 1;
  if (item.Has('u')) return text == "CV" ? 1 : text == "SE" ? 2 : 0;
  if (item.Has('w')) return text == "ON" ? 255 : text == "OFF" ? 254 : static_cast<uint8_t>(v);
  return static_cast<uint8_t>(v);
}

uint16_t TextParameter(CompilerState &s, const SignatureItem &item, std::string_view text) {
  if (item.Has('a')) return s.PoolIndex(s.pool.Append(text));
  if (item.Has('e')) return s.PoolIndex(s.pool.Intern(text));
  if (item.Has('k')) return text.empty() ? 0xFFFF : s.PoolIndex(s.pool.Intern(text));
  return s.TextReference(text);
}

// Up to five fields: one that starts with a digit is the effect, every other one (empty
// ones too) the name of the next sprite slot.
void EncodeSpriteList(CompilerState &s, std::string_view params) {
  int32_t effect = 1;
  std::vector<std::string> names;
  for (int k = 0; k < 5; ++k) {
    std::string field = FieldOrEol(params, k);
    if (field == kEndOfLine) break;
    if (StartsWithDigit(field))
      effect = ParseInt(field);
    else
      names.push_back(std::move(field));
  }
  s.Emit8(CompactByte(effect));
  s.Emit8(static_cast<uint32_t>(names.size()));
  for (const std::string &name : names) s.Emit16(s.TextReference(name));
}

// Up to four fields: FAST and SLOW set the speed, numbers are the zoom steps; an empty
// field ends the list.
void EncodeApproachList(CompilerState &s, std::string_view params) {
  uint8_t speed = 1;
  std::vector<uint8_t> values;
  for (int k = 0; k < 4; ++k) {
    std::string field = TextField(params, k);
    if (field.empty()) break;
    if (field == "FAST")
      speed = 0;
    else if (field == "SLOW")
      speed = 2;
    else
      values.push_back(static_cast<uint8_t>(ParseInt(field)));
  }
  s.Emit8(speed);
  s.Emit8(static_cast<uint32_t>(values.size()));
  for (uint8_t v : values) s.Emit8(v);
}

// The object and two values always; up to three more while their fields are not empty.
void EncodeObjectList(CompilerState &s, std::string_view params) {
  std::vector<uint16_t> codes;
  for (int k = 0; k < 6; ++k) {
    std::string field = TextField(params, k);
    if (k >= 3 && field.empty()) break;
    codes.push_back(VarCodeOf(field));
  }
  s.Emit8(static_cast<uint32_t>(codes.size()));
  for (uint16_t c : codes) s.Emit16(c);
}

}  // namespace

uint8_t CompactByte(int32_t v) {
  if (v <= 128) return static_cast<uint8_t>(v);
  int32_t b = v / 100 + 127;
  return b > 255 ? 255 : static_cast<uint8_t>(b);
}

void EncodeCommand(CompilerState &s, const CommandInfo &command, std::string_view params) {
  Signature signature(command.signature);
  for (const SignatureItem &item : signature)
    if (item.Has('r') && item.Text(params).empty()) {
      s.Report(CompileError::kBadParameter);
      s.diagnostics.back().command = static_cast<int>(&command - kCommands);
      return;
    }
  s.Emit8(command.opcode);
  for (const SignatureItem &item : signature) {
    std::string text = item.Text(params);
    switch (item.layout) {
      case 'c':
        s.Emit8(CompactByte(item.Has('d') && text.empty() ? 1 : ParseInt(text)));
        break;
      case 'b':
        s.Emit8(ByteParameter(item, text));
        break;
      case 'h':
        s.Emit16(static_cast<uint32_t>(ParseInt(text)));
        break;
      case 't':
        s.Emit16(TextParameter(s, item, text));
        break;
      case 'v':
        s.Emit16(VarCodeOf(text));
        break;
      case 'x':
        if (item.Has('l') && text.empty()) {
          for (uint8_t b : kConstantTrue) s.Emit8(b);
        } else {
          s.Read(LineReading::kCondition, text);
          CompileExpr(s, text);
        }
        break;
      case '=':
        s.Emit8(static_cast<uint32_t>(item.field));
        break;
      case 'S':
        EncodeSpriteList(s, params);
        break;
      case 'B':
        EncodeApproachList(s, params);
        break;
      case 'O':
        EncodeObjectList(s, params);
        break;
      default:
        break;
    }
  }
}

}  // namespace hotaru
