#pragma once
// WADY streams for hotaru-tool's commands: encoded from WAV files, or checked as they are,
// with messages that name the file and what is wrong with it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "authoring/wady_encoder.h"

namespace hotaru::tool {

// How a WAV file becomes WADY: nothing given means the scale with the smallest error and
// the loop start of the file's sampler chunk, or 0.
struct WavToWady {
  std::optional<uint8_t> scale;
  std::optional<uint64_t> loopStartFrame;
};

// The WAV file at path encoded as WADY, or nothing after printing why to stderr. A WAV file
// cut short is encoded as far as it goes, with a warning.
std::optional<WadyEncoded> WadyFromWavFile(const std::string &path, const WavToWady &how);

// A music archive entry from a file: a WAV file (by its ".wav" extension or its RIFF header)
// encoded with the scale of the smallest error and its own loop start, or a WADY stream taken as it
// is after checking that its header is playable and its data all there. Nothing after printing why
// to stderr.
std::optional<std::vector<uint8_t>> MusicEntryFromFile(const std::string &path,
                                                       std::vector<uint8_t> bytes);

}  // namespace hotaru::tool
