#pragma once
// Integer handles over a table of objects: -1 is "none", a handle names one live slot.

#include <optional>
#include <vector>

namespace hotaru {

// Handles of different tables start at different bases so that a soft-image handle
// passed where a graph is expected finds nothing instead of the wrong picture.
template <typename T>
class HandleTable {
 public:
  HandleTable(int base, int capacity) : base_(base), capacity_(capacity) {}

  int Add(T value) {
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (!slots_[i]) {
        slots_[i] = std::move(value);
        return base_ + static_cast<int>(i);
      }
    }
    if (static_cast<int>(slots_.size()) >= capacity_) return -1;
    slots_.push_back(std::move(value));
    return base_ + static_cast<int>(slots_.size()) - 1;
  }

  T *Get(int handle) {
    if (handle < base_) return nullptr;
    size_t i = static_cast<size_t>(handle - base_);
    if (i >= slots_.size() || !slots_[i]) return nullptr;
    return &*slots_[i];
  }
  const T *Get(int handle) const { return const_cast<HandleTable *>(this)->Get(handle); }

  bool Remove(int handle) {
    if (!Get(handle)) return false;
    slots_[static_cast<size_t>(handle - base_)].reset();
    return true;
  }

  void Clear() { slots_.clear(); }

  int LiveCount() const {
    int n = 0;
    for (const auto &slot : slots_) n += slot.has_value();
    return n;
  }

  template <typename F>
  void ForEach(F &&f) {
    for (size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i]) f(base_ + static_cast<int>(i), *slots_[i]);
  }

 private:
  int base_;
  int capacity_;
  std::vector<std::optional<T>> slots_;
};

}  // namespace hotaru
