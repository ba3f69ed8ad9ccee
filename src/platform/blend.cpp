#include "platform/blend.h"

#include <bit>
#include <cstring>

namespace hotaru {

// Pixels are handled as 32-bit words whose top byte is alpha, which is the BGRA byte order
// only on a little-endian machine.
static_assert(std::endian::native == std::endian::little);

namespace {

// Pixels per run whose alphas are checked together: long enough that the blend loop over a
// run vectorises well, short enough that a sprite's edge does not turn a large opaque or
// empty area into blending work.
constexpr int kRun = 64;

// Div255 in 16-bit arithmetic, which vectorises eight lanes at a time: for x <= 255 * 255
// neither x + 128 nor the sum after it reaches 65536.
inline uint16_t Div255Narrow(uint16_t x) {
  x = static_cast<uint16_t>(x + 128);
  return static_cast<uint16_t>((x + (x >> 8)) >> 8);
}

// The blend of one run, in 16-bit arithmetic over bytes so that it vectorises: every byte
// gets a weight, and the alpha byte's weight 0 leaves the destination's opaque alpha alone.
inline void BlendRun(uint8_t *__restrict dst, const uint8_t *__restrict src,
                     const uint8_t *__restrict alpha, int count) {
  uint8_t weight[kRun * 4];
  for (int i = 0; i < count; ++i) {
    uint32_t w = alpha[i] * 0x00010101u;
    std::memcpy(weight + 4 * i, &w, 4);
  }
  for (int j = 0; j < 4 * count; ++j) {
    uint16_t a = weight[j];
    dst[j] =
        static_cast<uint8_t>(Div255Narrow(static_cast<uint16_t>(src[j] * a + dst[j] * (255 - a))));
  }
}

}  // namespace

void CopyRowOpaque(uint8_t *__restrict dst, const uint8_t *__restrict src, int count) {
  for (int i = 0; i < count; ++i) {
    uint32_t p;
    std::memcpy(&p, src + 4 * i, 4);
    p |= 0xFF000000u;
    std::memcpy(dst + 4 * i, &p, 4);
  }
}

void ReverseRow(uint8_t *__restrict dst, const uint8_t *__restrict src, int count) {
  for (int i = 0; i < count; ++i) std::memcpy(dst + 4 * i, src + 4 * (count - 1 - i), 4);
}

void SourceAlphas(uint8_t *__restrict alpha, const uint8_t *__restrict src, int count,
                  int blendAlpha) {
  const uint16_t b = static_cast<uint16_t>(blendAlpha);
  for (int i = 0; i < count; ++i)
    alpha[i] = static_cast<uint8_t>(Div255Narrow(static_cast<uint16_t>(src[4 * i + 3] * b)));
}

void ScaleAlphas(uint8_t *__restrict alpha, const uint8_t *__restrict scale, int count) {
  for (int i = 0; i < count; ++i)
    alpha[i] = static_cast<uint8_t>(Div255Narrow(static_cast<uint16_t>(alpha[i] * scale[i])));
}

void UnpremultiplyRow(uint8_t *pixels, int count) {
  for (int i = 0; i < count; i += kRun) {
    const int n = count - i < kRun ? count - i : kRun;
    uint8_t *p = pixels + 4 * i;
    // Opaque pixels keep their colour and transparent ones have none: a run of only those,
    // the inside and outside of a sprite, needs no work.
    uint32_t partial = 0;  // nonzero once some alpha is neither 0 nor 255
    for (int k = 0; k < n; ++k) {
      uint32_t pixel;
      std::memcpy(&pixel, p + 4 * k, 4);
      partial |= (((pixel >> 24) + 1) & 0xFF) >> 1;
    }
    if (partial == 0) continue;
    // A scale per byte, 256 (unchanged) for alpha, so that the multiplication vectorises.
    uint16_t scale[kRun * 4];
    for (int k = 0; k < n; ++k) {
      const uint64_t s = kUnpremultiplyScale[p[4 * k + 3]];
      const uint64_t lanes = s * 0x0000000100010001ull | 256ull << 48;
      std::memcpy(scale + 4 * k, &lanes, 8);
    }
    for (int j = 0; j < 4 * n; ++j)
      p[j] = static_cast<uint8_t>(static_cast<uint16_t>(p[j] * scale[j] + 128) >> 8);
  }
}

void BlendRow(uint8_t *__restrict dst, const uint8_t *__restrict src,
              const uint8_t *__restrict alpha, int count) {
  for (int i = 0; i < count; i += kRun) {
    const int n = count - i < kRun ? count - i : kRun;
    uint8_t all = 255, any = 0;
    for (int k = 0; k < n; ++k) {
      all &= alpha[i + k];
      any |= alpha[i + k];
    }
    if (any == 0) continue;
    if (all == 255) {
      CopyRowOpaque(dst + 4 * i, src + 4 * i, n);
    } else if (n == kRun) {
      BlendRun(dst + 4 * i, src + 4 * i, alpha + i, kRun);  // a constant count vectorises best
    } else {
      BlendRun(dst + 4 * i, src + 4 * i, alpha + i, n);
    }
  }
}

}  // namespace hotaru
