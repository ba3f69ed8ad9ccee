#pragma once
// An Ogg Vorbis clip decoded from bytes in memory (an archive entry or a whole file), a
// piece at a time as it plays: nothing is copied to disk and nothing is decoded ahead.

#include <cstdint>
#include <memory>
#include <vector>

namespace hotaru {

class OggClip {
 public:
  // nullptr when the bytes are not an Ogg Vorbis stream this decoder can play.
  static std::unique_ptr<OggClip> Open(std::shared_ptr<const std::vector<uint8_t>> bytes);
  ~OggClip();
  OggClip(const OggClip &) = delete;
  OggClip &operator=(const OggClip &) = delete;

  int rate() const { return rate_; }
  int channels() const { return channels_; }
  int64_t frames() const { return frames_; }  // -1 when the stream does not say

  // Up to maxFrames frames of 16-bit stereo (a mono clip is doubled, channels past the
  // second are dropped); 0 at the end of the clip or on a damaged page that cannot be
  // skipped.
  int Read(int16_t *stereo, int maxFrames);
  // Moves to a frame counted from the clip's start; false when the stream cannot seek there.
  bool Seek(int64_t frame);

  // Where the decoder reads: the clip's bytes and the offset of the next read.
  struct MemorySource {
    const std::vector<uint8_t> *bytes = nullptr;
    size_t at = 0;
  };

 private:
  struct Decoder;
  OggClip() = default;

  std::shared_ptr<const std::vector<uint8_t>> bytes_;
  MemorySource source_;  // where vorbisfile reads; points into bytes_
  std::unique_ptr<Decoder> decoder_;
  int rate_ = 0;
  int channels_ = 0;
  int64_t frames_ = -1;
  std::vector<int16_t> interleaved_;
};

}  // namespace hotaru
