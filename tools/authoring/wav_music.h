#pragma once
// A WAV file's sound as a WADY music track: at the scale of the smallest error unless one
// is given, looping from the loop start given, else from the file's own (the first loop of
// its sampler chunk), else from the beginning.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "authoring/wady_encoder.h"

namespace hotaru {

struct WavMusic {
  std::optional<WadyEncoded> encoded;
  std::string problem;        // why there is none, in words for the person who made the file
  bool truncated = false;     // the file ends inside its sound, which is encoded as far as it goes
  size_t frames = 0;          // samples per channel encoded
  bool loopFromFile = false;  // the loop start is the file's own
};

WavMusic EncodeWavMusic(std::span<const uint8_t> wav, std::optional<uint8_t> scale,
                        std::optional<uint64_t> loopStartFrame);

}  // namespace hotaru
