#pragma once
// The items of a command table signature (the grammar is in command_table.h), read by the
// compiler to encode a command and by the interpreter and the disassembler to decode its
// record.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "resources/text_utils.h"

namespace hotaru {

struct SignatureItem {
  char layout = 0;
  bool wholeText = false;  // "*": the whole parameter text rather than one field
  int field = 0;           // the field number, or the value of a "=" constant
  std::string_view flags;

  bool Has(char flag) const { return flags.find(flag) != std::string_view::npos; }
  // The text this item encodes from.
  std::string Text(std::string_view params) const {
    return wholeText ? std::string(params) : TextField(params, field);
  }
};

class Signature {
 public:
  static constexpr size_t kMaxItems = 12;

  explicit constexpr Signature(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && count_ < kMaxItems) {
      size_t end = text.find(' ', i);
      if (end == std::string_view::npos) end = text.size();
      items_[count_++] = Parse(text.substr(i, end - i));
      i = end + 1;
    }
  }

  constexpr const SignatureItem *begin() const { return items_.data(); }
  constexpr const SignatureItem *end() const { return items_.data() + count_; }
  constexpr size_t size() const { return count_; }

 private:
  static constexpr SignatureItem Parse(std::string_view item) {
    SignatureItem out;
    out.layout = item.empty() ? '\0' : item[0];
    size_t i = 1;
    if (i < item.size() && item[i] == '*') {
      out.wholeText = true;
      ++i;
    }
    for (; i < item.size() && item[i] >= '0' && item[i] <= '9'; ++i)
      out.field = out.field * 10 + (item[i] - '0');
    out.flags = item.substr(i < item.size() ? i : item.size());
    return out;
  }

  std::array<SignatureItem, kMaxItems> items_{};
  size_t count_ = 0;
};

// The layout letters of a signature, one for each item: "b0 h1 h2 h3" lays out "bhhh".
struct RecordLayout {
  std::array<char, Signature::kMaxItems> letters{};
  size_t size = 0;

  constexpr std::string_view view() const { return {letters.data(), size}; }
};

constexpr RecordLayout LayoutOf(std::string_view signature) {
  RecordLayout out;
  for (const SignatureItem &item : Signature(signature)) out.letters[out.size++] = item.layout;
  return out;
}

}  // namespace hotaru
