#include "script/record_decoder.h"

#include "base/bytes.h"
#include "script/expression_tokens.h"

namespace hotaru {
namespace {

constexpr ptrdiff_t kLongestToken = 5;

}  // namespace

bool SkipExpression(const uint8_t *&p, const uint8_t *last) {
  const uint8_t *q = p;
  // Before this point no token can run past the end of the code, so none is checked.
  const uint8_t *unchecked = last - q >= kLongestToken ? last - (kLongestToken - 1) : q;
  while (q < unchecked) {
    const uint8_t token = *q;
    q += TokenBytes(token);
    if (token == kTokenEnd) {
      p = q;
      return true;
    }
  }
  while (q < last) {
    const uint8_t token = *q;
    if (last - q < TokenBytes(token)) return false;
    q += TokenBytes(token);
    if (token == kTokenEnd) {
      p = q;
      return true;
    }
  }
  return false;
}

uint16_t OperandList::operator[](size_t k) const {
  if (k >= count_) return 0;
  const uint8_t *p = entries_ + k * width_;
  return width_ == 1 ? p[0] : ReadLE16(p);
}

CodeSpan Operands::Expression(size_t i) const {
  return i < count_ ? CodeSpan{items_[i].at, items_[i].count} : CodeSpan{};
}

OperandList Operands::List(size_t i) const {
  if (i >= count_) return {};
  return {code_ + items_[i].at, items_[i].count, layout_[i] == 'B' ? 1u : 2u};
}

std::optional<Operands> DecodeOperands(std::string_view layout, std::span<const uint8_t> code,
                                       uint32_t from) {
  std::optional<Operands> decoded(std::in_place);
  const bool inside = from <= code.size();
  Operands::Reading in{code.data(), code.data() + code.size(),
                       code.data() + (inside ? from : code.size())};
  bool ok = inside && layout.size() <= Signature::kMaxItems;
  for (size_t i = 0; ok && i < layout.size(); ++i) ok = decoded->ReadItem(i, layout[i], in);
  if (ok) {
    decoded->Finish(layout.size(), in);
  } else {
    decoded.reset();
  }
  return decoded;
}

}  // namespace hotaru
