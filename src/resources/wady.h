#pragma once
// WADY, the music archive's audio format: one byte per sample of a delta code that expands to
// 16-bit PCM. An entry is a 48-byte header and the data (little-endian):
//   0  "WADY"
//   4  u8   not used
//   5  u8   scale: multiplier of the step table
//   6  u16  channels: 1 mono, 2 stereo (first-channel and second-channel bytes alternate)
//   8  u32  frames per second
//  12  u32  data length in bytes
//  16  8 bytes not used
//  24  u32  loop start: byte offset of the loop point in the data
//  28  s16  first channel's predictor at the loop point
//  30  s16  second channel's predictor at the loop point
//  32  16 bytes: a PCM wave format record of the decoded sound (tag 1, channels, rate, bytes
//      per second, block alignment, 16 bits). Players build their output format from the
//      fields above instead, so a damaged record changes nothing.
//  48  the data
//
// A data byte b below 0x80 adds scale × kWadyDeltas[b] to its channel's predictor; b from
// 0x80 up sets the predictor to b × 512 (the low 7 bits become the sample's top 7 bits).
// Both wrap around in 16 bits; nothing clamps. The predictor is the output sample.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace hotaru {

inline constexpr size_t kWadyHeaderSize = 48;
// Rates above this are refused: no output device plays them, and the player sizes its
// buffers from the rate.
inline constexpr uint32_t kWadyMaxRate = 192000;

// Delta codes 0-63 add these steps, codes 64-127 subtract them.
inline constexpr std::array<int16_t, 64> kWadySteps = {
    0,   2,   4,   6,   8,   10,  12,  15,  18,  21,  24,  28,  32,  36,  40,  44,
    49,  54,  59,  64,  70,  76,  82,  88,  95,  102, 109, 116, 124, 132, 140, 148,
    160, 170, 180, 190, 200, 210, 220, 230, 240, 255, 270, 285, 300, 320, 340, 360,
    380, 400, 425, 450, 475, 500, 525, 550, 580, 610, 650, 700, 750, 800, 900, 1000};

// The signed step of delta code b (0-127).
constexpr int WadyDelta(uint8_t b) {
  return b < 64 ? kWadySteps[b] : -kWadySteps[b - 64];
}

// The sample an absolute byte b (0x80-0xFF) stands for.
constexpr int16_t WadyAbsoluteSample(uint8_t b) {
  return static_cast<int16_t>(static_cast<uint16_t>(b << 9));
}

struct WadyHeader {
  uint8_t scale = 0;
  uint16_t channels = 1;    // 1 or 2
  uint32_t rate = 0;        // frames per second, 1 to kWadyMaxRate
  uint32_t dataLength = 0;  // as written; see WadyDataLength
  uint32_t loopStart = 0;   // as written; see WadyLoop
  std::array<int16_t, 2> loopPredictors = {0, 0};
};

// The header at the start of entry, or nothing when entry is shorter than the header, does not
// start with "WADY", or gives a rate of 0 or above kWadyMaxRate or channels other than 1 or 2.
std::optional<WadyHeader> ParseWadyHeader(std::span<const uint8_t> entry);

// Why ParseWadyHeader refuses entry, in words for the game maker; "" when it does not.
std::string WadyHeaderProblem(std::span<const uint8_t> entry);

// The bytes of data an entry of entrySize bytes really holds: the header's length cut to what
// follows the header, then down to whole frames (a stereo frame split by the end would hand
// the first channel's byte to the second channel when the data loops).
uint32_t WadyDataLength(const WadyHeader &header, uint64_t entrySize);

// Where decoding starts again when it reaches the end of the data, and the predictors it
// starts with.
struct WadyLoopPoint {
  uint32_t start = 0;  // byte offset in the data, a whole number of frames
  std::array<int16_t, 2> predictors = {0, 0};
};

// The header's loop point inside data of dataLength bytes (from WadyDataLength). A loop start
// inside a frame moves back to the frame's first byte, or the channels would swap at each
// loop. A loop start at or past the end would loop nothing, so the whole track loops instead,
// from the decoder's starting state.
WadyLoopPoint WadyLoop(const WadyHeader &header, uint32_t dataLength);

// A decoder's state: the scale, the channel count and one predictor per channel. Stereo
// bytes alternate between the predictors; the state remembers which channel the next byte
// belongs to, so data may be decoded in pieces of any length.
class WadyDecoder {
 public:
  WadyDecoder(uint8_t scale, uint16_t channels);

  // Decodes in.size() bytes into as many samples at out (room for in.size() samples).
  void Decode(std::span<const uint8_t> in, int16_t *out);

  // Continues at a frame's first byte with these predictors (the start, or a loop point).
  void Restart(std::array<int16_t, 2> predictors);

  uint8_t scale() const { return scale_; }
  uint16_t channels() const { return channels_; }
  // The predictors: each channel's last sample.
  std::array<int16_t, 2> predictors() const;
  // 0 when the next byte is a frame's first, 1 when it is a stereo frame's second.
  int nextChannel() const { return nextChannel_; }

 private:
  uint8_t scale_;
  uint16_t channels_;
  int nextChannel_ = 0;
  std::array<uint16_t, 2> predictor_ = {0, 0};
  // For every byte: the predictor is kept (0xFFFF) or dropped (0), then this is added. A
  // delta code adds its scaled step, an absolute byte replaces the predictor; both in 16 bits.
  std::array<uint16_t, 256> keep_;
  std::array<uint16_t, 256> add_;
};

}  // namespace hotaru
