#pragma once
// Integer handles over a table of objects: -1 is "none", a handle names one live slot.

#include <cstdint>
#include <optional>
#include <vector>

namespace hotaru {

// A handle is base | generation << 15 | index. A slot's generation changes whenever its
// object goes, so a handle kept after its object was deleted never names the next object
// stored there. Tables of different kinds use different bases, so a soft-image handle
// passed where a graph is expected finds nothing instead of the wrong picture.
template <typename T>
class HandleTable {
 public:
  static constexpr int kIndexBits = 15;
  static constexpr int kMaxCapacity = 1 << kIndexBits;
  static constexpr int kGenerationMask = 0xFFF;  // bits 15-26; the base lies above them

  HandleTable(int base, int capacity)
      : base_(base), capacity_(capacity < kMaxCapacity ? capacity : kMaxCapacity) {}

  int Add(T value) {
    size_t i = 0;
    while (i < slots_.size() && slots_[i]) ++i;
    if (i == slots_.size()) {
      if (static_cast<int>(slots_.size()) >= capacity_) return -1;
      slots_.emplace_back();
      generations_.push_back(0);
    }
    slots_[i] = std::move(value);
    return HandleOf(i);
  }

  T *Get(int handle) {
    if (handle < 0 || (handle & ~((kGenerationMask << kIndexBits) | (kMaxCapacity - 1))) != base_)
      return nullptr;
    size_t i = static_cast<size_t>(handle & (kMaxCapacity - 1));
    if (i >= slots_.size() || !slots_[i] || HandleOf(i) != handle) return nullptr;
    return &*slots_[i];
  }
  const T *Get(int handle) const { return const_cast<HandleTable *>(this)->Get(handle); }

  bool Remove(int handle) {
    if (!Get(handle)) return false;
    Free(static_cast<size_t>(handle & (kMaxCapacity - 1)));
    return true;
  }

  void Clear() {
    for (size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i]) Free(i);
  }

  int LiveCount() const {
    int n = 0;
    for (const auto &slot : slots_) n += slot.has_value();
    return n;
  }

  template <typename F>
  void ForEach(F &&f) {
    for (size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i]) f(HandleOf(i), *slots_[i]);
  }

 private:
  int HandleOf(size_t i) const {
    return base_ | (generations_[i] << kIndexBits) | static_cast<int>(i);
  }
  void Free(size_t i) {
    slots_[i].reset();
    generations_[i] = static_cast<uint16_t>((generations_[i] + 1) & kGenerationMask);
  }

  int base_;
  int capacity_;
  std::vector<std::optional<T>> slots_;
  std::vector<uint16_t> generations_;
};

}  // namespace hotaru
