#pragma once
// The streamed-music player's records: one WADY track of the music archive decoded a second
// at a time into a four-second ring that the mixer plays.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/files.h"
#include "resources/wady.h"

namespace hotaru {

inline constexpr int kStreamSegments = 4;

struct StreamBgmState {
  int buffer = -1;  // the mixer's stream buffer of the track, -1 none
  std::unique_ptr<FileReader> file;
  // Byte offsets in the archive file: the data, its end, the loop point, the next read.
  uint64_t dataStart = 0;
  uint64_t dataEnd = 0;
  uint64_t loopPosition = 0;
  uint64_t readPosition = 0;
  int segmentBytes = 0;  // a second of decoded sound: 2 x rate x channels
  int nextSegment = 0;   // the segment filled next, once the play cursor has left it
  std::optional<WadyDecoder> decoder;
  std::array<int16_t, 2> loopPredictors{};
  // A loop region shorter than the read buffer, kept whole: it is read again many times for
  // one segment.
  std::vector<uint8_t> shortLoop;
  bool oneShot = false;     // shorter than the ring: played once, never refilled
  bool endReached = false;  // decoding has passed the end of the data
  int startCounter = 0;     // frames since the start, up to the first refill
  int fadeCounter = 0;      // 0 no fade; the track stops once it passes 1000
  int fadeStep = 0;
  int musicState = 0;  // 0 none, 1 playing, 2 paused
  bool active = false;
  // Work buffers, sized from the track's own header.
  std::vector<uint8_t> input;
  std::vector<int16_t> samples;
  std::vector<uint8_t> pcm;
};

}  // namespace hotaru
