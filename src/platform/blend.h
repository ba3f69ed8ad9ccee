#pragma once
// Row kernels of the software renderer: the one blend rule every draw goes through, and
// the exact integer helpers it is defined with. docs/rendering.md gives the rules.

#include <array>
#include <cstdint>

namespace hotaru {

// Round-to-nearest x / 255, exact for 0 <= x <= 255 * 255 (any product of two 8-bit
// values), so that a blend is the same on every machine without a division.
constexpr uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// round(255 * 256 / a): the reciprocal that Unpremultiply multiplies by, so that it needs
// neither a division nor more than 16 bits (p * scale stays below 65536 for p <= a).
constexpr std::array<uint16_t, 256> MakeUnpremultiplyScale() {
  std::array<uint16_t, 256> scale{};
  for (uint32_t a = 1; a < 256; ++a) scale[a] = static_cast<uint16_t>((255 * 256 + a / 2) / a);
  return scale;
}
inline constexpr std::array<uint16_t, 256> kUnpremultiplyScale = MakeUnpremultiplyScale();

// Straight colour of a premultiplied channel p <= a: (p * round(65280 / a) + 128) >> 8,
// within one level of p * 255 / a and exact for a = 255. A fully transparent pixel has no
// colour: 0.
constexpr uint32_t Unpremultiply(uint32_t p, uint32_t a) {
  return (p * kUnpremultiplyScale[a] + 128) >> 8;
}

// Unpremultiply over count BGRA pixels, alpha kept.
void UnpremultiplyRow(uint8_t *pixels, int count);

// Copies count BGRA pixels and makes them opaque: a graph drawn without its alpha channel
// must not carry that channel into the back buffer.
void CopyRowOpaque(uint8_t *dst, const uint8_t *src, int count);

// Reverses the order of count BGRA pixels (a mirrored draw reads its source this way).
void ReverseRow(uint8_t *dst, const uint8_t *src, int count);

// alpha[i] = Div255(alpha of src pixel i * blendAlpha).
void SourceAlphas(uint8_t *alpha, const uint8_t *src, int count, int blendAlpha);

// alpha[i] = Div255(alpha[i] * scale[i]).
void ScaleAlphas(uint8_t *alpha, const uint8_t *scale, int count);

// Each colour channel of dst pixel i becomes Div255(src * a + dst * (255 - a)) with
// a = alpha[i]. dst is opaque (the back buffer) and stays so. Runs of fully transparent
// pixels are skipped and runs of fully opaque ones copied.
void BlendRow(uint8_t *dst, const uint8_t *src, const uint8_t *alpha, int count);

}  // namespace hotaru
