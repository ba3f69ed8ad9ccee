#pragma once
// WAV files of PCM sound: read (8-bit or 16-bit, mono or stereo, any rate; 8-bit samples are
// widened to 16 bits), written whole, or written as a run goes by a streaming writer that
// fixes the sizes in the header when it is closed. The start of the first loop of a sampler
// chunk ("smpl", as audio editors write loop points) is read and written with the sound.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace hotaru {

// 16-bit PCM, frames of `channels` interleaved samples.
struct PcmSound {
  int channels = 2;  // 1 or 2
  uint32_t rate = 44100;
  std::vector<int16_t> samples;
  std::optional<uint32_t> loopStartFrame;  // where a looped play starts again

  size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
};

struct WavRead {
  std::optional<PcmSound> sound;
  std::string problem;     // why there is no sound, in words for the person who made the file
  bool truncated = false;  // the data chunk claims more bytes than the file holds
};

// A RIFF WAVE file's PCM sound. Refused, with the reason: not RIFF WAVE, no format or data
// chunk, a format other than PCM (WAVE_FORMAT_EXTENSIBLE is taken when its sub-format is PCM),
// sample sizes other than 8 and 16 bits, more than two channels, a rate of 0. A data chunk cut
// short by the end of the file gives the whole frames that are there.
WavRead DecodeWav(std::span<const uint8_t> bytes);
WavRead ReadWav(const std::string &path);

// A 44-byte header and the samples, then a sampler chunk when the sound has a loop start
// (looping from there to the end).
std::vector<uint8_t> EncodeWav(const PcmSound &sound);
bool WriteWav(const std::string &path, const PcmSound &sound);

// Writes 16-bit PCM to a WAV file as it is made. The header's sizes are written by Close; a
// file that was never closed reads as a WAV file cut short. Data stops at the largest size
// the header's 32-bit fields can count.
class WavStreamWriter {
 public:
  WavStreamWriter() = default;
  ~WavStreamWriter();
  WavStreamWriter(const WavStreamWriter &) = delete;
  WavStreamWriter &operator=(const WavStreamWriter &) = delete;

  // Creates (replaces) the file; false when it cannot be written.
  bool Open(const std::string &path, uint32_t rate, int channels = 2);
  bool IsOpen() const { return file_ != nullptr; }
  // Appends whole frames of interleaved samples; false once a write failed or the file is
  // full (what did not fit is dropped).
  bool Append(std::span<const int16_t> samples);
  // Writes the sizes and closes the file; false when anything failed since Open.
  bool Close();

  uint64_t FramesWritten() const { return dataBytes_ / (2 * static_cast<uint64_t>(channels_)); }

 private:
  std::FILE *file_ = nullptr;
  int channels_ = 2;
  uint32_t dataBytes_ = 0;
  bool failed_ = false;
};

}  // namespace hotaru
