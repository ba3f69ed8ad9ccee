#pragma once
// The WADY encoder, the inverse of WadyDecoder: 16-bit PCM into one byte per sample. Each
// byte is the one whose decoded sample is nearest the input, a delta code or an absolute
// byte, chosen against the decoder's own state as it runs, so an error is never carried
// into the next sample.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace hotaru {

struct WadyEncodeOptions {
  std::optional<uint8_t> scale;  // nothing: the scale with the smallest error
  uint64_t loopStartFrame = 0;   // where the track continues when it reaches its end
};

struct WadyEncoded {
  std::vector<uint8_t> entry;  // header and data, as the music archive holds it
  std::string problem;         // why there is no entry
  uint8_t scale = 0;
  uint64_t squaredError = 0;  // summed over every sample
  std::array<int16_t, 2> loopPredictors = {0, 0};
};

// The WADY entry of interleaved 16-bit samples with 1 or 2 channels at rate frames per
// second. Refused, with the reason: other channel counts, a rate WADY cannot carry, data
// longer than its 32-bit length, no whole frame at all, a loop start past the last frame.
WadyEncoded EncodeWady(std::span<const int16_t> samples, int channels, uint32_t rate,
                       const WadyEncodeOptions &options = {});

// The data bytes of samples encoded with scale, starting from the decoder's first state;
// adds the summed squared error to *squaredError when given.
std::vector<uint8_t> EncodeWadyData(std::span<const int16_t> samples, int channels, uint8_t scale,
                                    uint64_t *squaredError = nullptr);

// The scale whose encoding of samples has the smallest summed squared error (the smallest
// such scale on a tie). A long sound is measured on excerpts spread over its length first,
// and the few best scales there are compared on the whole.
uint8_t ChooseWadyScale(std::span<const int16_t> samples, int channels);

}  // namespace hotaru
