#pragma once
// The texts of a compiled script in index order. Lookups ignore the letter case of ASCII
// letters; an index beside the ordered texts keeps them from scanning the pool.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hotaru {

class StringPool {
 public:
  // 0xFFFF stands for "no text" in a record, so the indices stop one below it; the count
  // fits the 16-bit field of the file header.
  static constexpr size_t kMaxTexts = 0xFFFF;

  // The first text equal to this one when letter case is ignored.
  std::optional<uint16_t> Find(std::string_view text) const;
  // Find, or append the text as given; nothing when the pool is full.
  std::optional<uint16_t> Intern(std::string_view text);
  // Appends the text without a lookup; nothing when the pool is full.
  std::optional<uint16_t> Append(std::string_view text);

  const std::vector<std::string> &texts() const { return texts_; }
  void Clear();

 private:
  std::vector<std::string> texts_;
  std::unordered_map<std::string, uint16_t> firstByKey_;  // upper-cased text → first index
};

}  // namespace hotaru
