/*
 * Turns a compiled script into a text listing, walking the code one record at a time.
 * DisassembleCompiledFile cuts out each body by its length byte, DecodeBody finds the table row
 * for it, and Item reads one parameter per signature item through a RecordReader. A body that does
 * not decode is shown as hex and the walk goes on; a record that is empty or overruns the code
 * ends it. Either case clears Disassembly::complete.
 */
#include "authoring/script_disassembler.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "platform/encoding.h"
#include "script/command_table.h"
#include "script/command_table_signature.h"
#include "script/compiler/compiled_file.h"
#include "script/expression_tokens.h"
#include "script/var_codes.h"

namespace hotaru {

namespace {

// Output is cut at 127 characters, so text of unbounded length, such as pool entries and hex
// dumps, is appended by the callers with + rather than passed in.
std::string Format(const char *format, auto... args) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

// A variable code as a script writes it. In expressions the codes past the banks are
// random numbers (Q); as parameters they are constants.
std::string VarName(uint32_t code, bool inExpression) {
  if (code == 0xFFFF && !inExpression) return "none";
  if (const VarBank *bank = BankOfCode(static_cast<int>(code)))
    return bank->letter + std::to_string(code - static_cast<uint32_t>(bank->base));
  // Code kCodeConstant + 5 prints as 5 in a parameter and as the random letter followed by 5 in an
  // expression.
  uint32_t n = code - kCodeConstant;
  return inExpression ? kRandomLetter + std::to_string(n) : std::to_string(n);
}

class RecordReader {
 public:
  RecordReader(std::span<const uint8_t> body, const CompiledScript &script)
      : body_(body), script_(script) {}

  bool ok() const { return ok_; }
  size_t left() const { return body_.size() - pos_; }

  uint32_t Byte() {
    if (pos_ + 1 > body_.size()) return Fail();
    return body_[pos_++];
  }
  uint32_t Word() {
    if (pos_ + 2 > body_.size()) return Fail();
    uint32_t v = ReadLE16(body_.data() + pos_);
    pos_ += 2;
    return v;
  }
  std::string Text() {
    uint32_t index = Word();
    if (!ok_) return {};
    if (index == 0xFFFF) return "none";
    // A bad index is reported in the text only; ok() stays true, so the record still counts as
    // decoded.
    if (index >= script_.pool.size()) return Format("#%u (no such text)", index);
    return Format("#%u \"", index) + SjisToUtf8(script_.pool[index]) + "\"";
  }
  std::string Expression() {
    static constexpr std::string_view kOperators[] = {
        "+", "-", "*", "/", "&", "|", "%", "=", "<>", ">", ">=", "<", "<=", " & ", " | ", "[", "]"};
    std::string out;
    for (;;) {
      uint32_t b = Byte();
      if (!ok_) return out + " (no end byte)";
      if (b == kTokenEnd) return out.empty() ? "(empty)" : out;
      if (b <= kTokenLastVarHigh) {
        // The token itself is the high byte of the code, so this pair is stored high byte first,
        // unlike Word.
        out += VarName(b << 8 | Byte(), true);
      } else if (b == kTokenByte) {
        out += std::to_string(Byte());
      } else if (b == kTokenShort) {
        out += std::to_string(static_cast<int16_t>(Word()));
      } else if (b == kTokenLong) {
        // The low half is read in its own statement because the order in which the operands of |
        // are evaluated is not fixed.
        uint32_t lo = Word();
        out += std::to_string(static_cast<int32_t>(lo | Word() << 16));
      } else {
        out += kOperators[b - kTokenAdd];
      }
    }
  }

 private:
  // Moving to the end makes every later Byte or Word fail as well, so callers may read on with
  // zeros and test ok() afterwards.
  uint32_t Fail() {
    ok_ = false;
    pos_ = body_.size();
    return 0;
  }

  std::span<const uint8_t> body_;
  const CompiledScript &script_;
  size_t pos_ = 0;
  bool ok_ = true;
};

std::string Effect(uint32_t b) {
  // 128 gives 100 ms, 130 gives 300 ms and 255 gives 12800 ms.
  return b >= 128 ? Format("fade %ums", (b - 127) * 100) : Format("effect %u", b);
}

std::string Item(RecordReader &r, const SignatureItem &item) {
  switch (item.layout) {
    case 'c':
      return Effect(r.Byte());
    case 'b':
      return std::to_string(r.Byte());
    case 'h':
      return std::to_string(static_cast<int16_t>(r.Word()));
    case 't':
      return r.Text();
    case 'v':
      return VarName(r.Word(), false);
    case 'x':
      return r.Expression();
    case '=':
      // The byte is consumed to keep the reader in step; the empty text makes DecodeBody leave it
      // out of the listing.
      r.Byte();
      return {};
    case 'o':
      return Format("-> %04X", r.Word());
    case 'S': {
      std::string out = Effect(r.Byte());
      for (uint32_t n = r.Byte(), i = 0; r.ok() && i < n; ++i) out += ", " + r.Text();
      return out;
    }
    case 'B': {
      uint32_t speed = r.Byte();
      std::string out = speed == 0 ? "FAST" : speed == 2 ? "SLOW" : "speed 1";
      for (uint32_t n = r.Byte(), i = 0; r.ok() && i < n; ++i)
        out += ", " + std::to_string(r.Byte());
      return out;
    }
    case 'O': {
      std::string out;
      for (uint32_t n = r.Byte(), i = 0; r.ok() && i < n; ++i)
        out += (i ? ", " : "") + VarName(r.Word(), false);
      return out;
    }
    case 'T': {
      std::string out = "options";
      for (uint32_t n = r.Byte(), i = 0; r.ok() && i < n; ++i) out += Format(" %04X", r.Word());
      return out + Format(", end %04X", r.Word());
    }
    default:
      return "?";
  }
}

std::string Hex(std::span<const uint8_t> bytes) {
  std::string out;
  for (uint8_t b : bytes) out += Format(" %02X", b);
  return out;
}

// One record body: the name and the decoded parameters; false when it does not decode.
bool DecodeBody(std::span<const uint8_t> body, const CompiledScript &script, std::string &out) {
  int subKind = body.size() > 1 ? body[1] : -1;
  std::optional<RecordDecoder> decoder = DecoderFor(body[0], subKind);
  if (!decoder) {
    out += Format("opcode %u:", body[0]) + Hex(body.subspan(1));
    return false;
  }
  out += decoder->name;
  // Only the opcode is skipped: a subkind byte is still unread and is the first byte the
  // signature's items meet.
  RecordReader r(body.subspan(1), script);
  const char *separator = " ";
  for (const SignatureItem &item : Signature(decoder->signature)) {
    std::string text = Item(r, item);
    if (!r.ok()) break;
    if (text.empty()) continue;
    out += separator + text;
    // Changes only once something was printed, so a skipped first item leaves no stray comma.
    separator = ", ";
  }
  if (!r.ok()) {
    out += " (body too short:" + Hex(body) + ")";
    return false;
  }
  // Unread bytes are listed but do not make the record fail.
  if (r.left() > 0) out += " (extra bytes:" + Hex(body.subspan(body.size() - r.left())) + ")";
  return true;
}

}  // namespace

Disassembly DisassembleCompiledFile(std::span<const uint8_t> bytes) {
  Disassembly d;
  DecodedFile file = DecodeCompiledFile(bytes);
  if (!file.script) {
    d.text = "not a compiled script: " + file.problem + "\n";
    d.complete = false;
    return d;
  }
  const CompiledScript &s = *file.script;
  d.text = Format("code %zu bytes, %zu texts, %zu labels, %u source lines\n\nrecords:\n",
                  s.code.size(), s.pool.size(), s.labelNames.size(), s.sourceLines);
  const std::vector<uint8_t> &code = s.code;
  size_t p = 0;
  while (p < code.size()) {
    // Tested before the record check, which would report a lone final zero as a record cut short.
    if (p + 1 == code.size() && code[p] == 0) {
      d.text += Format("  %04zX  end of code\n", p);
      ++p;
      break;
    }
    // A record is a two-byte line, a length byte and the body. With 10 bytes of code and p = 5,
    // the length may be 1 or 2. The first test must come first, as it keeps code[p + 2] within the
    // code.
    if (p + 3 > code.size() || p + 3 + code[p + 2] > code.size() || code[p + 2] == 0) {
      d.text +=
          Format("  %04zX  record cut short or empty:", p) + Hex(std::span(code).subspan(p)) + "\n";
      d.complete = false;
      break;
    }
    size_t length = code[p + 2];
    // Lines are stored from 0 and listed from 1.
    d.text += Format("  %04zX  line %-5u ", p, ReadLE16(code.data() + p) + 1u);
    if (!DecodeBody(std::span(code).subspan(p + 3, length), s, d.text)) d.complete = false;
    d.text += "\n";
    p += 3 + length;
  }
  // Also true after the break for a broken record, which therefore gets both messages.
  if (p < code.size() || code.empty() || code.back() != 0) {
    d.text += "  (the code does not end with its zero byte after the last record)\n";
    d.complete = false;
  }
  d.text += "\nlabels:\n";
  for (size_t i = 0; i < s.labelNames.size(); ++i)
    d.text += Format("  %3zu  %04X  ", i, s.labelOffsets[i]) + SjisToUtf8(s.labelNames[i]) + "\n";
  d.text += "\ntexts:\n";
  for (size_t i = 0; i < s.pool.size(); ++i)
    d.text += Format("  %5zu  \"", i) + SjisToUtf8(s.pool[i]) + "\"\n";
  return d;
}

}  // namespace hotaru
