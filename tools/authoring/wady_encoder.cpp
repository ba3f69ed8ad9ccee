#include "authoring/wady_encoder.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "base/bytes.h"
#include "resources/wady.h"

namespace hotaru {

namespace {

// Chooses bytes for one scale: the absolute byte nearest the input or the delta code
// nearest the change it needs, whichever decodes nearer.
class ByteChooser {
 public:
  explicit ByteChooser(uint8_t scale) {
    for (size_t i = 0; i < kWadySteps.size(); ++i) scaled_[i] = scale * kWadySteps[i];
  }

  // The byte for input sample x after predictor; the predictor becomes its decoded sample.
  uint8_t Choose(int x, int16_t &predictor, uint64_t &squaredError) const {
    // The absolute byte nearest x: a multiple of 512 from -32768 to 32256.
    int k = std::clamp((x + 256) >> 9, -64, 63);
    uint8_t best = static_cast<uint8_t>(0x80 | (k & 0x7F));
    int bestSample = k * 512;
    int bestError = std::abs(bestSample - x);
    // A delta lands where the predictor plus the delta wraps in 16 bits, so the change
    // wanted may lie a whole multiple of 65536 either way of x - predictor; only the
    // changes within the largest delta of it can beat the absolute byte.
    const int wanted = x - predictor;
    const int reach = scaled_.back() + bestError;
    const int lowestWrap = -((reach + wanted) >> 16);
    const int highestWrap = (reach - wanted) >> 16;
    auto consider = [&](int step, bool down) {
      int delta = down ? -scaled_[step] : scaled_[step];
      int sample = static_cast<int16_t>(static_cast<uint16_t>(predictor + delta));
      int error = std::abs(sample - x);
      if (error < bestError) {
        best = static_cast<uint8_t>(down && step != 0 ? 64 + step : step);
        bestSample = sample;
        bestError = error;
      }
      return error;
    };
    for (int wrap = lowestWrap; wrap <= highestWrap && bestError > 0; ++wrap) {
      int target = wanted + wrap * 65536;
      bool down = target < 0;
      int step = NearestStep(std::abs(target));
      // The nearest delta may pass the end of the 16 bits and wrap to the far side, where
      // the next smaller one would not.
      int error = consider(step, down);
      if (step > 0 && error != std::abs(scaled_[step] - std::abs(target))) consider(step - 1, down);
    }
    predictor = static_cast<int16_t>(bestSample);
    squaredError += static_cast<uint64_t>(bestError) * static_cast<uint64_t>(bestError);
    return best;
  }

 private:
  // The step whose scaled size is nearest magnitude (the smaller one on a tie).
  int NearestStep(int magnitude) const {
    auto above = std::lower_bound(scaled_.begin(), scaled_.end(), magnitude);
    if (above == scaled_.end()) return static_cast<int>(scaled_.size()) - 1;
    if (above == scaled_.begin()) return 0;
    bool upper = *above - magnitude < magnitude - above[-1];
    return static_cast<int>(above - scaled_.begin()) - (upper ? 0 : 1);
  }

  std::array<int, 64> scaled_;
};

// Encodes samples from the predictors given, leaving them as the decoder's state after the
// last sample; out may be null when only the error is wanted.
uint64_t EncodeRun(const ByteChooser &chooser, std::span<const int16_t> samples, int channels,
                   std::array<int16_t, 2> &predictors, uint8_t *out) {
  uint64_t squaredError = 0;
  int channel = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    uint8_t b = chooser.Choose(samples[i], predictors[static_cast<size_t>(channel)], squaredError);
    if (out) out[i] = b;
    channel = channels == 2 ? channel ^ 1 : 0;
  }
  return squaredError;
}

uint64_t WholeError(const ByteChooser &chooser, std::span<const int16_t> samples, int channels) {
  std::array<int16_t, 2> predictors = {0, 0};
  return EncodeRun(chooser, samples, channels, predictors, nullptr);
}

// Excerpts that stand for a long sound while scales are compared; each starts from the
// input's previous frame, the state a close encoding reaches there.
constexpr size_t kExcerpts = 16;
constexpr size_t kExcerptFrames = 2048;
// How many of the scales best on the excerpts are compared on the whole sound.
constexpr size_t kFinalists = 4;

uint64_t ExcerptError(const ByteChooser &chooser, std::span<const int16_t> samples, int channels) {
  size_t frames = samples.size() / static_cast<size_t>(channels);
  size_t stride = (frames - kExcerptFrames) / (kExcerpts - 1);
  uint64_t total = 0;
  for (size_t e = 0; e < kExcerpts; ++e) {
    size_t first = e * stride;
    std::array<int16_t, 2> predictors = {0, 0};
    if (first > 0) {
      const int16_t *previous = &samples[(first - 1) * static_cast<size_t>(channels)];
      predictors = {previous[0], channels == 2 ? previous[1] : int16_t{0}};
    }
    total += EncodeRun(chooser,
                       samples.subspan(first * static_cast<size_t>(channels),
                                       kExcerptFrames * static_cast<size_t>(channels)),
                       channels, predictors, nullptr);
  }
  return total;
}

}  // namespace

std::vector<uint8_t> EncodeWadyData(std::span<const int16_t> samples, int channels, uint8_t scale,
                                    uint64_t *squaredError) {
  std::vector<uint8_t> data(samples.size());
  std::array<int16_t, 2> predictors = {0, 0};
  uint64_t error = EncodeRun(ByteChooser(scale), samples, channels, predictors, data.data());
  if (squaredError) *squaredError += error;
  return data;
}

uint8_t ChooseWadyScale(std::span<const int16_t> samples, int channels) {
  size_t frames = samples.size() / static_cast<size_t>(channels);
  bool excerpts = frames > kExcerpts * kExcerptFrames;
  std::array<uint64_t, 256> errors;
  for (int s = 0; s < 256; ++s) {
    ByteChooser chooser(static_cast<uint8_t>(s));
    errors[static_cast<size_t>(s)] = excerpts ? ExcerptError(chooser, samples, channels)
                                              : WholeError(chooser, samples, channels);
  }
  std::array<uint8_t, 256> order;
  std::iota(order.begin(), order.end(), 0);
  // Stable: among equal errors the smaller scale comes first.
  std::stable_sort(order.begin(), order.end(),
                   [&](uint8_t a, uint8_t b) { return errors[a] < errors[b]; });
  if (!excerpts) return order[0];
  uint8_t best = order[0];
  uint64_t bestError = UINT64_MAX;
  for (size_t i = 0; i < kFinalists; ++i) {
    uint64_t error = WholeError(ByteChooser(order[i]), samples, channels);
    if (error < bestError || (error == bestError && order[i] < best)) {
      best = order[i];
      bestError = error;
    }
  }
  return best;
}

WadyEncoded EncodeWady(std::span<const int16_t> samples, int channels, uint32_t rate,
                       const WadyEncodeOptions &options) {
  WadyEncoded result;
  if (channels != 1 && channels != 2) {
    result.problem = "it has " + std::to_string(channels) + " channels; WADY holds mono or stereo";
    return result;
  }
  if (rate == 0 || rate > kWadyMaxRate) {
    result.problem = "its rate of " + std::to_string(rate) +
                     " Hz is outside what WADY plays (1 to " + std::to_string(kWadyMaxRate) +
                     " Hz)";
    return result;
  }
  if (samples.size() > UINT32_MAX - kWadyHeaderSize) {
    result.problem = "it is too long for one WADY entry (4 GiB of data at most)";
    return result;
  }
  const size_t perFrame = static_cast<size_t>(channels);
  samples = samples.first(samples.size() - samples.size() % perFrame);
  uint64_t frames = samples.size() / perFrame;
  if (frames == 0) {
    result.problem = "it holds no sound";
    return result;
  }
  if (options.loopStartFrame >= frames) {
    result.problem = "the loop start (" + std::to_string(options.loopStartFrame) +
                     ") is not before its end (" + std::to_string(frames) + " samples)";
    return result;
  }

  result.scale = options.scale ? *options.scale : ChooseWadyScale(samples, channels);
  ByteChooser chooser(result.scale);
  std::vector<uint8_t> &entry = result.entry;
  entry.assign(kWadyHeaderSize + samples.size(), 0);
  uint8_t *data = entry.data() + kWadyHeaderSize;
  size_t loopByte = static_cast<size_t>(options.loopStartFrame) * perFrame;
  std::array<int16_t, 2> predictors = {0, 0};
  result.squaredError = EncodeRun(chooser, samples.first(loopByte), channels, predictors, data);
  // The decoder starts again at the loop point with the state it had there the first time,
  // so the sound after the seam is the same on every pass.
  result.loopPredictors = predictors;
  result.squaredError +=
      EncodeRun(chooser, samples.subspan(loopByte), channels, predictors, data + loopByte);

  uint8_t *h = entry.data();
  std::copy_n("WADY", 4, h);
  h[5] = result.scale;
  WriteLE16(h + 6, static_cast<uint32_t>(channels));
  WriteLE32(h + 8, rate);
  WriteLE32(h + 12, static_cast<uint32_t>(samples.size()));
  WriteLE32(h + 24, static_cast<uint32_t>(loopByte));
  WriteLE16(h + 28, static_cast<uint16_t>(result.loopPredictors[0]));
  WriteLE16(h + 30, static_cast<uint16_t>(result.loopPredictors[1]));
  // The wave format of the decoded sound: PCM, 16 bits.
  WriteLE16(h + 32, 1);
  WriteLE16(h + 34, static_cast<uint32_t>(channels));
  WriteLE32(h + 36, rate);
  WriteLE32(h + 40, rate * 2 * static_cast<uint32_t>(channels));
  WriteLE16(h + 44, 2 * static_cast<uint32_t>(channels));
  WriteLE16(h + 46, 16);
  return result;
}

}  // namespace hotaru
