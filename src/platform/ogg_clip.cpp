#include "platform/ogg_clip.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace hotaru {

struct OggClip::Decoder {
  OggVorbis_File file{};
  bool open = false;
  ~Decoder() {
    if (open) ov_clear(&file);
  }
};

namespace {

// vorbisfile reads the clip through these, over the bytes the clip keeps.
size_t ReadBytes(void *out, size_t size, size_t count, void *source) {
  auto *memory = static_cast<OggClip::MemorySource *>(source);
  const std::vector<uint8_t> &bytes = *memory->bytes;
  size_t &at = memory->at;
  if (size == 0 || at >= bytes.size()) return 0;
  const size_t items = std::min(count, (bytes.size() - at) / size);
  std::memcpy(out, bytes.data() + at, items * size);
  at += items * size;
  return items;
}

int SeekBytes(void *source, ogg_int64_t offset, int whence) {
  auto *memory = static_cast<OggClip::MemorySource *>(source);
  const int64_t size = static_cast<int64_t>(memory->bytes->size());
  int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<int64_t>(memory->at);
  if (whence == SEEK_END) base = size;
  const int64_t to = base + offset;
  if (to < 0 || to > size) return -1;
  memory->at = static_cast<size_t>(to);
  return 0;
}

long TellBytes(void *source) {
  return static_cast<long>(static_cast<OggClip::MemorySource *>(source)->at);
}

}  // namespace

std::unique_ptr<OggClip> OggClip::Open(std::shared_ptr<const std::vector<uint8_t>> bytes) {
  if (!bytes || bytes->empty()) return nullptr;
  std::unique_ptr<OggClip> clip(new OggClip());
  clip->bytes_ = std::move(bytes);
  clip->decoder_ = std::make_unique<Decoder>();
  clip->source_.bytes = clip->bytes_.get();
  const ov_callbacks callbacks{&ReadBytes, &SeekBytes, nullptr, &TellBytes};
  if (ov_open_callbacks(&clip->source_, &clip->decoder_->file, nullptr, 0, callbacks) != 0)
    return nullptr;
  clip->decoder_->open = true;
  const vorbis_info *info = ov_info(&clip->decoder_->file, -1);
  if (!info || info->channels < 1 || info->rate < 1 || info->rate > 192000) return nullptr;
  clip->rate_ = static_cast<int>(info->rate);
  clip->channels_ = info->channels;
  const ogg_int64_t total = ov_pcm_total(&clip->decoder_->file, -1);
  clip->frames_ = total < 0 ? -1 : total;
  return clip;
}

OggClip::~OggClip() = default;

int OggClip::Read(int16_t *stereo, int maxFrames) {
  if (maxFrames <= 0) return 0;
  const size_t wanted = static_cast<size_t>(maxFrames) * static_cast<size_t>(channels_);
  if (interleaved_.size() < wanted) interleaved_.resize(wanted);
  // A hole in the stream (a damaged page) is stepped over a few times before giving up.
  for (int holes = 0; holes < 8;) {
    int section = 0;
    const long got = ov_read(&decoder_->file, reinterpret_cast<char *>(interleaved_.data()),
                             static_cast<int>(wanted * sizeof(int16_t)), 0, 2, 1, &section);
    if (got == OV_HOLE) {
      ++holes;
      continue;
    }
    if (got <= 0) return 0;
    // A chained stream may change its channel count: read them as the current link says.
    const vorbis_info *info = ov_info(&decoder_->file, -1);
    const int channels = info && info->channels > 0 ? info->channels : channels_;
    const int frames = static_cast<int>(got / (2 * channels));
    for (int i = 0; i < frames; ++i) {
      const int16_t *in = interleaved_.data() + static_cast<size_t>(i) * channels;
      stereo[2 * i] = in[0];
      stereo[2 * i + 1] = channels > 1 ? in[1] : in[0];
    }
    return frames;
  }
  return 0;
}

bool OggClip::Seek(int64_t frame) {
  return ov_pcm_seek(&decoder_->file, frame) == 0;
}

}  // namespace hotaru
