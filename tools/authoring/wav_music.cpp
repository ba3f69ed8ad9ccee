#include "authoring/wav_music.h"

#include "platform/wav_file.h"

namespace hotaru {

WavMusic EncodeWavMusic(std::span<const uint8_t> wav, std::optional<uint8_t> scale,
                        std::optional<uint64_t> loopStartFrame) {
  WavMusic out;
  WavRead read = DecodeWav(wav);
  if (!read.sound) {
    out.problem = read.problem;
    return out;
  }
  out.truncated = read.truncated;
  out.frames = read.sound->Frames();
  out.loopFromFile = !loopStartFrame && read.sound->loopStartFrame;
  WadyEncodeOptions options;
  options.scale = scale;
  options.loopStartFrame =
      loopStartFrame ? *loopStartFrame : read.sound->loopStartFrame.value_or(0);
  WadyEncoded encoded =
      EncodeWady(read.sound->samples, read.sound->channels, read.sound->rate, options);
  if (!encoded.problem.empty()) {
    out.problem =
        encoded.problem +
        (out.loopFromFile ? " (the loop start is the file's own, from its sampler chunk)" : "");
    return out;
  }
  out.encoded = std::move(encoded);
  return out;
}

}  // namespace hotaru
