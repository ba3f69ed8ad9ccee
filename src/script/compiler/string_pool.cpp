#include "script/compiler/string_pool.h"

#include "resources/text_utils.h"

namespace hotaru {

std::optional<uint16_t> StringPool::Find(std::string_view text) const {
  auto it = firstByKey_.find(UpperAscii(text));
  if (it == firstByKey_.end()) return std::nullopt;
  return it->second;
}

std::optional<uint16_t> StringPool::Intern(std::string_view text) {
  std::string key = UpperAscii(text);
  auto it = firstByKey_.find(key);
  if (it != firstByKey_.end()) return it->second;
  if (texts_.size() >= kMaxTexts) return std::nullopt;
  uint16_t index = static_cast<uint16_t>(texts_.size());
  texts_.emplace_back(text);
  firstByKey_.emplace(std::move(key), index);
  return index;
}

std::optional<uint16_t> StringPool::Append(std::string_view text) {
  if (texts_.size() >= kMaxTexts) return std::nullopt;
  uint16_t index = static_cast<uint16_t>(texts_.size());
  texts_.emplace_back(text);
  // A lookup finds the first of equal texts, so a later copy never replaces it.
  firstByKey_.emplace(UpperAscii(text), index);
  return index;
}

void StringPool::Clear() {
  texts_.clear();
  firstByKey_.clear();
}

}  // namespace hotaru
