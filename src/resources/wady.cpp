#include "resources/wady.h"

#include <cstring>

#include "base/bytes.h"

namespace hotaru {

std::optional<WadyHeader> ParseWadyHeader(std::span<const uint8_t> entry) {
  if (entry.size() < kWadyHeaderSize || std::memcmp(entry.data(), "WADY", 4) != 0)
    return std::nullopt;
  const uint8_t *p = entry.data();
  WadyHeader h;
  h.scale = p[5];
  h.channels = ReadLE16(p + 6);
  h.rate = ReadLE32(p + 8);
  h.dataLength = ReadLE32(p + 12);
  h.loopStart = ReadLE32(p + 24);
  h.loopPredictors = {ReadLE16s(p + 28), ReadLE16s(p + 30)};
  if (h.rate == 0 || h.rate > kWadyMaxRate) return std::nullopt;
  if (h.channels != 1 && h.channels != 2) return std::nullopt;
  return h;
}

std::string WadyHeaderProblem(std::span<const uint8_t> entry) {
  if (entry.size() < 4 || std::memcmp(entry.data(), "WADY", 4) != 0)
    return "not a WADY stream (it does not start with \"WADY\")";
  if (entry.size() < kWadyHeaderSize) return "the WADY header is cut short";
  uint32_t rate = ReadLE32(entry.data() + 8);
  if (rate == 0 || rate > kWadyMaxRate)
    return "its rate of " + std::to_string(rate) + " Hz is outside 1 to " +
           std::to_string(kWadyMaxRate) + " Hz";
  uint16_t channels = ReadLE16(entry.data() + 6);
  if (channels != 1 && channels != 2)
    return "it gives " + std::to_string(channels) + " channels; WADY holds mono or stereo";
  return "";
}

uint32_t WadyDataLength(const WadyHeader &header, uint64_t entrySize) {
  uint64_t held = entrySize > kWadyHeaderSize ? entrySize - kWadyHeaderSize : 0;
  uint64_t length = header.dataLength < held ? header.dataLength : held;
  return static_cast<uint32_t>(length - length % header.channels);
}

WadyLoopPoint WadyLoop(const WadyHeader &header, uint32_t dataLength) {
  uint32_t start = header.loopStart - header.loopStart % header.channels;
  if (start >= dataLength) return {};
  return {start, header.loopPredictors};
}

WadyDecoder::WadyDecoder(uint8_t scale, uint16_t channels) : scale_(scale), channels_(channels) {
  for (int b = 0; b < 256; ++b) {
    if (b < 0x80) {
      keep_[b] = 0xFFFF;
      add_[b] = static_cast<uint16_t>(scale * WadyDelta(static_cast<uint8_t>(b)));
    } else {
      keep_[b] = 0;
      add_[b] = static_cast<uint16_t>(WadyAbsoluteSample(static_cast<uint8_t>(b)));
    }
  }
}

void WadyDecoder::Restart(std::array<int16_t, 2> predictors) {
  predictor_ = {static_cast<uint16_t>(predictors[0]), static_cast<uint16_t>(predictors[1])};
  nextChannel_ = 0;
}

std::array<int16_t, 2> WadyDecoder::predictors() const {
  return {static_cast<int16_t>(predictor_[0]), static_cast<int16_t>(predictor_[1])};
}

void WadyDecoder::Decode(std::span<const uint8_t> in, int16_t *out) {
  const uint8_t *p = in.data();
  const uint8_t *end = p + in.size();
  auto step = [this](uint16_t predictor, uint8_t b) {
    return static_cast<uint16_t>((predictor & keep_[b]) + add_[b]);
  };
  if (channels_ == 1) {
    uint16_t first = predictor_[0];
    for (; p != end; ++p) *out++ = static_cast<int16_t>(first = step(first, *p));
    predictor_[0] = first;
    return;
  }
  uint16_t first = predictor_[0], second = predictor_[1];
  if (p != end && nextChannel_ == 1) *out++ = static_cast<int16_t>(second = step(second, *p++));
  for (; end - p >= 2; p += 2) {
    *out++ = static_cast<int16_t>(first = step(first, p[0]));
    *out++ = static_cast<int16_t>(second = step(second, p[1]));
  }
  if (p != end) {
    *out++ = static_cast<int16_t>(first = step(first, *p));
    nextChannel_ = 1;
  } else if (!in.empty()) {
    nextChannel_ = 0;
  }
  predictor_ = {first, second};
}

}  // namespace hotaru
