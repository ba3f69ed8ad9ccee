// The LZ stage of the picture encoder. Matches are found through hash chains over three-byte
// sequences within the 16384-byte window, with a bounded chain walk, and chosen lazily: a
// match is put off by one byte when the next position offers a better one. Matches are
// weighed by the bits they save, so a short near match can beat a longer far one.

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <utility>

#include "authoring/picture_encoder.h"

namespace hotaru {

namespace {

constexpr size_t kWindow = 16384;    // farthest distance a code can reach
constexpr size_t kLongest = 4096;    // longest single code
constexpr size_t kShortReach = 32;   // one-byte codes: distance 1-32, length 2-4
constexpr size_t kNearReach = 1024;  // two-byte codes: distance 1-1024, length 3-18
constexpr int kMaxChain = 64;        // candidates examined per position
constexpr size_t kLazyBelow = 64;    // a match this long is taken without looking ahead
constexpr int kHashBits = 16;

struct Match {
  size_t length = 0;
  size_t distance = 0;
  int gain = 0;  // bits saved against coding the same bytes as literals
};

// Bytes of the codes that cover a match, as EmitMatch chooses them.
int CodeBytes(size_t length, size_t distance) {
  if (distance <= kShortReach && length <= 4) return 1;
  if (distance <= kNearReach && length <= 18) return 2;
  int bytes = 0;
  while (length >= 3) {
    size_t n = length >= 4096 ? 4096 : length >= 1024 ? 1024 : std::min<size_t>(length, 256);
    length -= n;
    bytes += 3;
  }
  return bytes;
}

// A literal costs nine bits (its byte and its control bit), a code its bytes and one bit.
int Gain(size_t length, size_t distance) {
  int codes = CodeBytes(length, distance);
  return static_cast<int>(length) * 9 - codes * 8 - (codes + 2) / 3;
}

class LzPacker {
 public:
  explicit LzPacker(std::span<const uint8_t> data) : in_(data) {
    head_.fill(-1);
    prev_.fill(-1);
    out_.reserve(data.size() / 2 + 64);
  }

  std::vector<uint8_t> Run() {
    size_t n = in_.size();
    size_t pos = 0;
    Match cur = Find(pos);
    while (pos < n) {
      Insert(pos);
      if (cur.gain <= 0) {
        pending_++;
        ++pos;
        cur = Find(pos);
        continue;
      }
      if (cur.length < kLazyBelow && pos + 1 < n) {
        Match next = Find(pos + 1);
        if (next.gain > cur.gain) {
          pending_++;
          ++pos;
          cur = next;
          continue;
        }
      }
      FlushLiterals(pos);
      size_t covered = EmitMatch(cur.length, cur.distance);
      for (size_t k = 1; k < covered; ++k) Insert(pos + k);
      pos += covered;
      cur = Find(pos);
    }
    FlushLiterals(pos);
    return std::move(out_);
  }

 private:
  static uint32_t Hash(const uint8_t *p) {
    uint32_t v = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                 (static_cast<uint32_t>(p[2]) << 16);
    return (v * 2654435761u) >> (32 - kHashBits);
  }

  void Insert(size_t pos) {
    if (pos + 3 > in_.size()) return;
    uint32_t h = Hash(in_.data() + pos);
    prev_[pos % kWindow] = head_[h];
    head_[h] = static_cast<int32_t>(pos);
  }

  size_t MatchLength(size_t a, size_t b, size_t limit) const {
    const uint8_t *p = in_.data();
    size_t len = 0;
    while (len < limit && p[a + len] == p[b + len]) ++len;
    return len;
  }

  void Consider(Match &best, size_t length, size_t distance) const {
    int gain = Gain(length, distance);
    if (gain > best.gain || (gain == best.gain && length > best.length))
      best = {length, distance, gain};
  }

  // The best match for the bytes at pos among earlier positions. pos itself must not be in
  // the chains yet.
  Match Find(size_t pos) const {
    Match best;
    size_t limit = std::min(kLongest, in_.size() - pos);
    if (limit < 2) return best;
    const uint8_t *p = in_.data();
    if (limit >= 3) {
      int32_t cand = head_[Hash(p + pos)];
      for (int chain = 0; chain < kMaxChain && cand >= 0; ++chain) {
        size_t c = static_cast<size_t>(cand);
        size_t distance = pos - c;
        if (distance > kWindow) break;
        // The chain runs from near to far, so a later candidate wins only by being longer.
        if (p[c + best.length] == p[pos + best.length]) {
          size_t len = MatchLength(c, pos, limit);
          if (len >= 3) Consider(best, len, distance);
          if (len == limit) break;
        }
        int32_t next = prev_[c % kWindow];
        if (next >= cand) break;  // the ring slot was reused by a later position
        cand = next;
      }
    }
    // Two-byte matches exist only as one-byte codes, within the short reach; the hash of
    // three bytes cannot find them.
    if (best.gain < Gain(2, 1)) {
      for (size_t d = 1; d <= std::min(kShortReach, pos); ++d) {
        if (p[pos - d] == p[pos] && p[pos - d + 1] == p[pos + 1]) {
          Consider(best, 2, d);
          break;
        }
      }
    }
    return best;
  }

  void Bit(bool code) {
    if (items_ == 8) {
      control_ = out_.size();
      out_.push_back(0);
      items_ = 0;
    }
    if (code) out_[control_] |= static_cast<uint8_t>(0x80 >> items_);
    ++items_;
  }

  // Codes the pending literals, which end at pos: runs of 9-40 bytes take one code byte
  // instead of a control bit per byte.
  void FlushLiterals(size_t pos) {
    size_t start = pos - pending_;
    while (pending_ > 0) {
      size_t n = std::min<size_t>(pending_, 40);
      if (n >= 9) {
        Bit(true);
        out_.push_back(static_cast<uint8_t>(((n - 9) << 2) | 3));
        out_.insert(out_.end(), in_.begin() + start, in_.begin() + start + n);
      } else {
        n = 1;
        Bit(false);
        out_.push_back(in_[start]);
      }
      start += n;
      pending_ -= n;
    }
  }

  // Codes a match as one or more codes at the same distance (each continues the copy);
  // returns the bytes covered, which can fall one or two short of length.
  size_t EmitMatch(size_t length, size_t distance) {
    size_t covered = 0;
    while (true) {
      size_t left = length - covered;
      if (distance <= kShortReach && left >= 2 && left <= 4) {
        Bit(true);
        out_.push_back(static_cast<uint8_t>(((distance - 1) << 2) | (left - 2)));
        return covered + left;
      }
      if (left < 3) return covered;
      if (distance <= kNearReach && left <= 18) {
        Bit(true);
        out_.push_back(static_cast<uint8_t>(0x80 | ((distance - 1) >> 4)));
        out_.push_back(static_cast<uint8_t>((((distance - 1) & 15) << 4) | (left - 3)));
        return covered + left;
      }
      size_t n;
      uint8_t e;
      if (left >= 4096) {
        n = 4096;
        e = 255;
      } else if (left >= 1024) {
        n = 1024;
        e = 254;
      } else {
        n = std::min<size_t>(left, 256);
        e = static_cast<uint8_t>(n - 3);
      }
      Bit(true);
      out_.push_back(static_cast<uint8_t>(0xC0 | ((distance - 1) >> 8)));
      out_.push_back(static_cast<uint8_t>((distance - 1) & 0xFF));
      out_.push_back(e);
      covered += n;
    }
  }

  std::span<const uint8_t> in_;
  std::vector<uint8_t> out_;
  std::array<int32_t, 1 << kHashBits> head_;
  std::array<int32_t, kWindow> prev_;
  size_t control_ = 0;
  int items_ = 8;
  size_t pending_ = 0;
};

}  // namespace

std::vector<uint8_t> PackLz(std::span<const uint8_t> data) {
  // The tables are large for the stack.
  auto packer = std::make_unique<LzPacker>(data);
  return packer->Run();
}

}  // namespace hotaru
