#pragma once
// Integer handles over a table of objects: -1 is "none", a handle names one live slot.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

namespace hotaru {

// A handle is base | generation << 15 | index, always a non-negative int. A slot's
// generation moves on whenever its object goes, so a handle kept after its object was
// deleted never names the next object stored there. A slot that has given out all its
// generations is retired rather than wrapped; only when every slot of a full table is
// retired does the longest-retired one start again, so a stale handle could come back
// only after about 2^29 objects were made in that table. Tables of different kinds use
// different bases, so a soft-image handle passed where a graph is expected finds nothing
// instead of the wrong picture.
template <typename T>
class HandleTable {
 public:
  static constexpr int kIndexBits = 15;
  static constexpr int kMaxCapacity = 1 << kIndexBits;
  static constexpr int kGenerationBits = 14;  // bits 15-28; the base lies above them
  static constexpr int kGenerations = 1 << kGenerationBits;
  static constexpr int kHandleBits = kIndexBits + kGenerationBits;

  HandleTable(int base, int capacity)
      : base_(base), capacity_(capacity < kMaxCapacity ? capacity : kMaxCapacity) {}

  int Add(T value) {
    size_t i = 0;
    if (!free_.empty()) {
      i = free_.top();
      free_.pop();
    } else if (static_cast<int>(slots_.size()) < capacity_) {
      i = slots_.size();
      slots_.emplace_back();
      generations_.push_back(0);
    } else if (!retired_.empty()) {
      i = retired_.front();
      retired_.pop_front();
      generations_[i] = 0;
    } else {
      return -1;
    }
    slots_[i] = std::make_unique<T>(std::move(value));
    ++live_;
    return HandleOf(i);
  }

  T *Get(int handle) {
    if (handle < 0 || (handle & ~((1 << kHandleBits) - 1)) != base_) return nullptr;
    size_t i = static_cast<size_t>(handle & (kMaxCapacity - 1));
    if (i >= slots_.size() || !slots_[i] || HandleOf(i) != handle) return nullptr;
    return slots_[i].get();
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

  int LiveCount() const { return live_; }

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
    --live_;
    if (generations_[i] + 1 < kGenerations) {
      ++generations_[i];
      free_.push(i);
    } else {
      retired_.push_back(i);
    }
  }

  int base_;
  int capacity_;
  std::vector<std::unique_ptr<T>> slots_;
  std::vector<uint16_t> generations_;
  // Free slots with generations left, lowest first; retired slots, longest-retired first.
  std::priority_queue<size_t, std::vector<size_t>, std::greater<size_t>> free_;
  std::deque<size_t> retired_;
  int live_ = 0;
};

}  // namespace hotaru
