#pragma once
// A fixed set of bits stored as the system data stores it: bit n is bit n mod 8 of byte
// n / 8. Bits outside the set read as clear and cannot be set.

#include <array>
#include <cstddef>
#include <cstdint>

namespace hotaru {

template <size_t Bytes>
class FlagBits {
 public:
  static constexpr int64_t kBits = static_cast<int64_t>(Bytes) * 8;

  bool Test(int64_t bit) const {
    if (bit < 0 || bit >= kBits) return false;
    return (bytes_[static_cast<size_t>(bit / 8)] >> (bit % 8)) & 1;
  }
  void Set(int64_t bit) {
    if (bit < 0 || bit >= kBits) return;
    bytes_[static_cast<size_t>(bit / 8)] |= static_cast<uint8_t>(1u << (bit % 8));
  }
  std::array<uint8_t, Bytes> &bytes() { return bytes_; }
  const std::array<uint8_t, Bytes> &bytes() const { return bytes_; }

 private:
  std::array<uint8_t, Bytes> bytes_{};
};

}  // namespace hotaru
