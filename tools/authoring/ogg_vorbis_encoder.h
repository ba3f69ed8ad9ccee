#pragma once
// Ogg Vorbis files made from 16-bit PCM (libvorbisenc, variable bit rate).

#include <cstdint>
#include <span>
#include <vector>

namespace hotaru {

// Interleaved samples of `channels` (1 or 2) at `rate` as an Ogg Vorbis stream at the given
// quality (-0.1 to 1.0); empty when the encoder refuses the rate or channel count.
std::vector<uint8_t> EncodeOggVorbis(std::span<const int16_t> samples, int channels, int rate,
                                     float quality = 0.4f);

}  // namespace hotaru
