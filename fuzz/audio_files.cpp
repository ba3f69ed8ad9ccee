// DecodeWav and the WADY reader on arbitrary bytes: refused, or a sound of whole frames; a
// WADY entry's data length and loop point inside the entry and its data decoded whole.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/wav_file.h"
#include "resources/wady.h"

using namespace hotaru;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::span<const uint8_t> in(data, size);
  WavRead wav = DecodeWav(in);
  if (wav.sound) {
    if (wav.sound->channels != 1 && wav.sound->channels != 2) std::abort();
    if (wav.sound->samples.size() % static_cast<size_t>(wav.sound->channels) != 0) std::abort();
    if (wav.sound->samples.size() * 2 > size) std::abort();
  } else if (wav.problem.empty()) {
    std::abort();
  }

  std::optional<WadyHeader> header = ParseWadyHeader(in);
  if (header.has_value() != WadyHeaderProblem(in).empty()) std::abort();
  if (!header) return 0;
  uint32_t length = WadyDataLength(*header, size);
  if (length > size - kWadyHeaderSize || length % header->channels != 0) std::abort();
  WadyLoopPoint loop = WadyLoop(*header, length);
  if ((loop.start != 0 && loop.start >= length) || loop.start % header->channels != 0) std::abort();
  std::vector<int16_t> pcm(length);
  WadyDecoder decoder(header->scale, header->channels);
  decoder.Decode(in.subspan(kWadyHeaderSize, length), pcm.data());
  decoder.Restart(loop.predictors);
  decoder.Decode(in.subspan(kWadyHeaderSize + loop.start, length - loop.start), pcm.data());
  return 0;
}
