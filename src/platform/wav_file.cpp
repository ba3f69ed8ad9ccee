/*
 * Turns WAV bytes into 16-bit samples and back. Decoding walks the chunk list, checks the format
 * chunk, then converts the whole frames of the data chunk; the file functions wrap the in-memory
 * ones. The streaming writer shares the header layout and size limit with the encoder but takes
 * samples as they come: Open writes the largest sizes, Append counts the bytes and Close seeks
 * back to put in the true sizes. A failed write sticks until the next Open.
 */
#include "platform/wav_file.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace hotaru {

namespace {

constexpr size_t kWavHeaderSize = 44;
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// The sub-format that makes an extensible format record plain PCM, after its first field.
constexpr uint8_t kPcmSubFormatTail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                           0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
// The RIFF size field counts the file after its first 8 bytes.
constexpr uint32_t kMaxDataBytes = 0xFFFFFFFFu - (kWavHeaderSize - 8);

uint16_t Le16(const uint8_t *p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t Le32(const uint8_t *p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void PutLe16(uint8_t *p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void PutLe32(uint8_t *p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// h must have room for 44 bytes. Samples are 16 bits wide here, so a frame takes 2 * channels
// bytes: stereo at 44100 gives a byte rate of 176400 and a block alignment of 4.
void MakeHeader(uint8_t *h, uint32_t rate, int channels, uint32_t dataBytes) {
  std::memcpy(h, "RIFF", 4);
  PutLe32(h + 4, dataBytes + static_cast<uint32_t>(kWavHeaderSize - 8));
  std::memcpy(h + 8, "WAVEfmt ", 8);
  PutLe32(h + 16, 16);
  PutLe16(h + 20, kFormatPcm);
  PutLe16(h + 22, static_cast<uint32_t>(channels));
  PutLe32(h + 24, rate);
  PutLe32(h + 28, rate * 2 * static_cast<uint32_t>(channels));
  PutLe16(h + 32, 2 * static_cast<uint32_t>(channels));
  PutLe16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  PutLe32(h + 40, dataBytes);
}

// The most data bytes a file can count, in whole frames.
uint32_t MaxDataBytes(int channels) {
  // kMaxDataBytes is 4294967259, which splits a frame; rounding down gives 4294967258 for mono and
  // 4294967256 for stereo. Both are even, so the data chunk needs no padding byte.
  uint32_t frameBytes = channels == 1 ? 2 : 4;
  return kMaxDataBytes - kMaxDataBytes % frameBytes;
}

WavRead Refuse(std::string problem) {
  WavRead r;
  r.problem = std::move(problem);
  return r;
}

// A sampler chunk: nine fields, then loop records of six fields: cue point, type, start,
// end, fraction and play count; start and end count frames.
constexpr size_t kSamplerLoopCountAt = 28;
constexpr size_t kSamplerFirstLoopAt = 36;
constexpr size_t kSamplerLoopBytes = 24;
constexpr size_t kSamplerChunkBytes = kSamplerFirstLoopAt + kSamplerLoopBytes;

struct Chunk {
  size_t offset = 0;  // of the chunk's body
  uint64_t size = 0;  // as its header says
};

// The first problem of a format chunk, or "" when it describes sound this reader takes.
std::string FormatProblem(const uint8_t *fmt, uint64_t size) {
  // Sixteen bytes hold all the fields read below, except the sub-format of an extensible record.
  if (size < 16) return "its format chunk is too short";
  uint16_t tag = Le16(fmt);
  if (tag == kFormatExtensible) {
    // The sub-format fills bytes 24 to 39: four bytes with the real format number, then the fixed
    // tail of twelve. A body under 40 bytes cannot hold it, and the size test comes first so that
    // nothing past the body is read.
    if (size < 40 || Le32(fmt + 24) != kFormatPcm ||
        std::memcmp(fmt + 28, kPcmSubFormatTail, sizeof kPcmSubFormatTail) != 0)
      return "its samples are not PCM; save it as 16-bit PCM";
  } else if (tag == kFormatFloat) {
    return "its samples are floating point; save it as 16-bit PCM";
  } else if (tag != kFormatPcm) {
    return "its sound is compressed (format " + std::to_string(tag) +
           "), not PCM; save it as 16-bit PCM";
  }
  uint16_t channels = Le16(fmt + 2);
  uint32_t rate = Le32(fmt + 4);
  uint16_t blockAlign = Le16(fmt + 12);
  uint16_t bits = Le16(fmt + 14);
  if (channels != 1 && channels != 2)
    return "it has " + std::to_string(channels) + " channels; only mono and stereo are read";
  if (bits != 8 && bits != 16)
    return "its samples have " + std::to_string(bits) + " bits; only 8 and 16 bits are read";
  if (rate == 0) return "its sample rate is 0";
  // Stereo at 16 bits needs 2 * 16 / 8 = 4. With the channel and bit tests above, this also means
  // the frame size DecodeWav divides by is 1, 2 or 4.
  if (blockAlign != channels * bits / 8)
    return "its block alignment (" + std::to_string(blockAlign) +
           ") does not fit its channels and sample size";
  return "";
}

}  // namespace

WavRead DecodeWav(std::span<const uint8_t> bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return Refuse("not a WAV file (no RIFF WAVE header)");
  std::optional<Chunk> fmt, data, sampler;
  // at starts at 12 in a buffer of at least 12 bytes and moves only to positions below the end, so
  // the unsigned subtraction cannot wrap. Fewer than 8 bytes left cannot hold another chunk
  // header.
  for (size_t at = 12; bytes.size() - at >= 8;) {
    Chunk c{at + 8, Le32(bytes.data() + at + 4)};
    // The first chunk of each kind counts; later duplicates are passed over.
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && !fmt) fmt = c;
    if (std::memcmp(bytes.data() + at, "data", 4) == 0 && !data) data = c;
    if (std::memcmp(bytes.data() + at, "smpl", 4) == 0 && !sampler) sampler = c;
    // A body of 5 bytes is followed by one pad byte, so the next header starts 6 bytes on. The sum
    // is 64 bits wide: a claimed size near 4 GiB ends the walk instead of wrapping back into the
    // file.
    uint64_t next = c.offset + c.size + (c.size & 1);  // chunks are padded to even sizes
    if (next >= bytes.size()) break;
    at = static_cast<size_t>(next);
  }
  if (!fmt) return Refuse("a WAV file without a format chunk");
  // The walk records chunks whose claimed size runs past the end of the file. FormatProblem looks
  // at no more than 40 bytes, so only that much of the body has to be there.
  if (fmt->offset + std::min<uint64_t>(fmt->size, 40) > bytes.size() ||
      fmt->offset + 16 > bytes.size())
    return Refuse("its format chunk is cut short");
  if (std::string problem = FormatProblem(bytes.data() + fmt->offset, fmt->size); !problem.empty())
    return Refuse(problem);
  if (!data) return Refuse("a WAV file without a data chunk");

  const uint8_t *f = bytes.data() + fmt->offset;
  PcmSound sound;
  sound.channels = Le16(f + 2);
  sound.rate = Le32(f + 4);
  int sampleBytes = Le16(f + 14) / 8;
  WavRead read;
  // A data header that ends the file leaves nothing available, which gives a sound with no
  // samples, marked truncated if the header claims some.
  uint64_t available = bytes.size() - std::min<uint64_t>(data->offset, bytes.size());
  uint64_t dataBytes = data->size;
  if (dataBytes > available) {
    read.truncated = true;
    dataBytes = available;
  }
  uint64_t frameBytes = static_cast<uint64_t>(sampleBytes) * sound.channels;
  // Dividing before multiplying drops a partial last frame: 10 bytes of 4-byte stereo frames give
  // 2 frames, so 4 samples.
  size_t count = static_cast<size_t>(dataBytes / frameBytes) * sound.channels;
  sound.samples.resize(count);
  const uint8_t *p = bytes.data() + data->offset;
  if (sampleBytes == 1) {
    // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    for (size_t i = 0; i < count; ++i)
      sound.samples[i] = static_cast<int16_t>((static_cast<int>(p[i]) - 128) * 256);
  } else {
    for (size_t i = 0; i < count; ++i) sound.samples[i] = static_cast<int16_t>(Le16(p + 2 * i));
  }
  // A sampler chunk without a loop, or cut short, gives no loop point.
  if (sampler && sampler->size >= kSamplerChunkBytes &&
      bytes.size() - sampler->offset >= kSamplerChunkBytes) {
    const uint8_t *s = bytes.data() + sampler->offset;
    // The first loop record starts at byte 36 and its start field is 8 bytes in, at byte 44.
    // Further loops are not read.
    if (Le32(s + kSamplerLoopCountAt) > 0) sound.loopStartFrame = Le32(s + kSamplerFirstLoopAt + 8);
  }
  read.sound = std::move(sound);
  return read;
}

WavRead ReadWav(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Refuse("cannot be read");
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (in.bad()) return Refuse("cannot be read");
  return DecodeWav(bytes);
}

std::vector<uint8_t> EncodeWav(const PcmSound &sound) {
  // A loop start adds 68 bytes, 8 of chunk header and 60 of body. They come off the data limit
  // below so that the RIFF size still fits in 32 bits; 68 is a multiple of 4, so the reduced limit
  // still ends on a whole frame.
  const uint32_t samplerBytes = sound.loopStartFrame ? 8 + kSamplerChunkBytes : 0;
  uint64_t wanted = static_cast<uint64_t>(sound.samples.size()) * 2;
  uint32_t dataBytes = static_cast<uint32_t>(
      std::min<uint64_t>(wanted, MaxDataBytes(sound.channels) - samplerBytes));
  std::vector<uint8_t> out(kWavHeaderSize + dataBytes + samplerBytes);
  MakeHeader(out.data(), sound.rate, sound.channels, dataBytes);
  // MakeHeader counted the data alone; the RIFF size must cover the sampler chunk too.
  PutLe32(out.data() + 4, static_cast<uint32_t>(out.size() - 8));
  for (size_t i = 0; i < dataBytes / 2; ++i)
    PutLe16(out.data() + kWavHeaderSize + 2 * i, static_cast<uint16_t>(sound.samples[i]));
  if (sound.loopStartFrame) {
    uint8_t *chunk = out.data() + kWavHeaderSize + dataBytes;
    std::memcpy(chunk, "smpl", 4);
    PutLe32(chunk + 4, kSamplerChunkBytes);
    // Offsets from here count from the chunk's body, as they do in DecodeWav, so both sides share
    // the same constants.
    uint8_t *s = chunk + 8;
    // The sample period in nanoseconds; the MIDI and SMPTE fields stay 0.
    PutLe32(s + 8, sound.rate ? 1000000000u / sound.rate : 0);
    PutLe32(s + kSamplerLoopCountAt, 1);
    uint8_t *loop = s + kSamplerFirstLoopAt;
    uint32_t frames = dataBytes / (2 * static_cast<uint32_t>(sound.channels));
    PutLe32(loop + 8, *sound.loopStartFrame);
    PutLe32(loop + 12, frames > 0 ? frames - 1 : 0);  // the last frame played, inclusive
  }
  return out;
}

bool WriteWav(const std::string &path, const PcmSound &sound) {
  std::vector<uint8_t> bytes = EncodeWav(sound);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what the stream still holds, so a write error that shows only now is part of
  // the result.
  out.close();
  return !out.fail();
}

// The result is lost here; a caller who needs to know whether the file is complete calls Close
// itself.
WavStreamWriter::~WavStreamWriter() {
  if (file_) Close();
}

// A writer can be used again: a file still open is finished first. When the header cannot be
// written, the file stays open with failed_ set, and Close or the destructor releases it.
bool WavStreamWriter::Open(const std::string &path, uint32_t rate, int channels) {
  if (file_) Close();
  failed_ = false;
  dataBytes_ = 0;
  // Any count other than 1 is written as stereo.
  channels_ = channels == 1 ? 1 : 2;
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return false;
  // Until Close the sizes say "as much as there can be": a file left unclosed by a crash reads
  // as cut short, with everything that was written.
  uint8_t header[kWavHeaderSize];
  MakeHeader(header, rate, channels_, MaxDataBytes(channels_));
  failed_ = std::fwrite(header, 1, sizeof header, file_) != sizeof header;
  return !failed_;
}

bool WavStreamWriter::Append(std::span<const int16_t> samples) {
  if (!file_ || failed_) return false;
  // Room is counted in samples. The limit is a whole number of frames, so as long as callers
  // append whole frames, the cut below falls between frames too.
  uint64_t room = (MaxDataBytes(channels_) - dataBytes_) / 2;
  bool fits = samples.size() <= room;
  if (!fits) samples = samples.first(static_cast<size_t>(room));
  uint8_t buffer[8192];
  while (!samples.empty()) {
    // Up to 4096 samples at a time are put into little-endian order, whatever the byte order of
    // the machine.
    size_t n = std::min(samples.size(), sizeof buffer / 2);
    for (size_t i = 0; i < n; ++i) PutLe16(buffer + 2 * i, static_cast<uint16_t>(samples[i]));
    if (std::fwrite(buffer, 1, 2 * n, file_) != 2 * n) {
      failed_ = true;
      return false;
    }
    // room keeps this sum within the limit, so the 32-bit count cannot wrap.
    dataBytes_ += static_cast<uint32_t>(2 * n);
    samples = samples.subspan(n);
  }
  return fits;
}

bool WavStreamWriter::Close() {
  if (!file_) return false;
  uint8_t size[4];
  bool ok = !failed_;
  PutLe32(size, dataBytes_ + static_cast<uint32_t>(kWavHeaderSize - 8));
  // After a failed write the sizes stay at their maximum, so the file reads as cut short. Byte 4
  // holds the RIFF size and byte 40 the data size.
  ok = ok && std::fseek(file_, 4, SEEK_SET) == 0 && std::fwrite(size, 1, 4, file_) == 4;
  PutLe32(size, dataBytes_);
  ok = ok && std::fseek(file_, 40, SEEK_SET) == 0 && std::fwrite(size, 1, 4, file_) == 4;
  // fclose stands first so that it runs even when ok is already false; the other way round, a
  // failure would leave the file open.
  ok = (std::fclose(file_) == 0) && ok;
  file_ = nullptr;
  return ok;
}

}  // namespace hotaru
