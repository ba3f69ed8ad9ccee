/*
 * Lets the game start, steer and drop sounds by handle, and renders them into blocks of output.
 * Clips, rings and feeds derive from Source and differ in how Pull yields their next frame;
 * AddInto applies resampling and volume for all three. Mix adds each playing source to a float
 * sum, clears the playing flag of one that ran out, and rounds and clamps at the end. Operations
 * hold a Guard while they touch a source, and the handle lookups expect it to be held already.
 */
#include "platform/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>

#include "platform/ogg_clip.h"

namespace hotaru {

float LibraryVolumeGain(int volume255) {
  if (volume255 <= 0) return 0.0f;
  if (volume255 >= 255) return 1.0f;
  // 10·log10(v/255) dB is an amplitude of 10^(dB/20) = sqrt(v/255).
  return std::sqrt(static_cast<float>(volume255) / 255.0f);
}

// An amplitude factor is 10^(dB/20), which in hundredths is 10^(h/2000): -600 gives about 0.5. The
// lower cutoff yields a true zero, which the power alone would not reach.
float HundredthsDbGain(int hundredths) {
  if (hundredths <= -10000) return 0.0f;
  if (hundredths >= 0) return 1.0f;
  return std::pow(10.0f, static_cast<float>(hundredths) / 2000.0f);
}

namespace {

// 500 ms is 22050 frames. The product is taken in 64 bits because an int would overflow from about
// 48.7 seconds on.
int FramesOfMs(int ms) {
  return ms <= 0 ? 0 : static_cast<int>(static_cast<int64_t>(ms) * kMixRate / 1000);
}

}  // namespace

// A gain that moves to its target in equal steps over a number of output frames.
struct Ramp {
  float gain = 1.0f;
  float target = 1.0f;
  float step = 0.0f;
  int left = 0;

  void To(float to, int frames) {
    if (frames <= 0 && left > 0 && to == target) return;  // already on its way there
    target = to;
    if (frames <= 0) {
      gain = to;
      left = 0;
      return;
    }
    left = frames;
    step = (to - gain) / static_cast<float>(frames);
  }
  // From 1 to 0 over 4 frames the gains are 0.75, 0.5, 0.25 and 0. The last frame takes the target
  // itself, so no rounding error from the added steps remains.
  float Next() {
    if (left > 0 && --left == 0) {
      gain = target;
    } else if (left > 0) {
      gain += step;
    }
    return gain;
  }
  bool Silent() const { return left == 0 && target == 0.0f; }
};

struct AudioMixer::Source {
  virtual ~Source() = default;
  // The next frame at the source's own rate; false once there is none.
  virtual bool Pull(float *frame) = 0;

  int rate = kMixRate;
  bool playing = false;
  Ramp volume;
  // Linear interpolation between two source frames when the rate differs from the mix's.
  double phase = 0.0;
  float a[2] = {}, b[2] = {};
  bool primed = false;
  bool drained = false;

  // Drops the interpolation pair, so that the next output frame is read anew from the source's
  // position. The volume and a running ramp stay.
  void Restart() {
    phase = 0.0;
    primed = false;
    drained = false;
  }

  // Adds up to `frames` output frames into sum; false when the source ran out first.
  bool AddInto(float *sum, int frames) {
    float frame[2];
    for (int i = 0; i < frames; ++i) {
      if (rate == kMixRate) {
        if (!Pull(frame)) return false;
      } else {
        if (!primed) {
          if (!Pull(a)) return false;
          if (!Pull(b)) {
            std::copy(a, a + 2, b);
            drained = true;
          }
          primed = true;
        }
        // Once a Pull has failed, the final frame is held until phase reaches 1; only then does
        // the source end.
        if (drained && phase >= 1.0) return false;
        const float t = static_cast<float>(phase);
        frame[0] = a[0] + (b[0] - a[0]) * t;
        frame[1] = a[1] + (b[1] - a[1]) * t;
        // A 22050 Hz source advances 0.5 per output frame, so every second output lies midway
        // between two source frames. An 88200 Hz source advances 2, and the loop below pulls two
        // frames.
        phase += static_cast<double>(rate) / kMixRate;
        while (phase >= 1.0 && !drained) {
          phase -= 1.0;
          std::copy(b, b + 2, a);
          if (!Pull(b)) {
            std::copy(a, a + 2, b);
            drained = true;
          }
        }
      }
      const float g = volume.Next();
      sum[2 * i] += frame[0] * g;
      sum[2 * i + 1] += frame[1] * g;
    }
    return true;
  }
};

struct AudioMixer::ClipSource final : Source {
  std::unique_ptr<OggClip> clip;
  bool looped = false;
  int64_t loopStartFrame = 0;
  std::vector<int16_t> decoded;  // stereo frames decoded ahead of the one heard
  size_t next = 0;

  static constexpr int kChunkFrames = 1024;

  bool Refill() {
    decoded.resize(2 * kChunkFrames);
    int got = clip->Read(decoded.data(), kChunkFrames);
    // Reading 0 frames is taken as the clip's end. There is one retry after the seek: if that also
    // gives 0, the source ends instead of looping forever on nothing.
    if (got == 0 && looped) {
      // A loop start past the clip's end (or one it cannot seek to) loops the whole clip.
      if (!clip->Seek(loopStartFrame)) clip->Seek(0);
      got = clip->Read(decoded.data(), kChunkFrames);
    }
    decoded.resize(2 * static_cast<size_t>(got));
    next = 0;
    return got > 0;
  }
  bool Pull(float *frame) override {
    if (next >= decoded.size() && !Refill()) return false;
    frame[0] = decoded[next];
    frame[1] = decoded[next + 1];
    next += 2;
    return true;
  }
  // The decoded frames go along with the seek, or up to a chunk from the old position would be
  // heard first.
  void Rewind() {
    clip->Seek(0);
    decoded.clear();
    next = 0;
    Restart();
  }
};

struct AudioMixer::RingSource final : Source {
  std::vector<uint8_t> ring;
  int channels = 2;
  size_t cursor = 0;
  bool looped = false;

  bool Pull(float *frame) override {
    const size_t block = 2 * static_cast<size_t>(channels);
    if (cursor + block > ring.size()) {
      if (!looped) return false;
      cursor = 0;
    }
    const uint8_t *p = ring.data() + cursor;
    frame[0] = static_cast<int16_t>(p[0] | p[1] << 8);
    frame[1] = channels == 2 ? static_cast<int16_t>(p[2] | p[3] << 8) : frame[0];
    cursor += block;
    // Wraps right away, so that the cursor reported for a looped ring stays below the ring's size.
    // Played once, it rests at the end.
    if (cursor >= ring.size() && looped) cursor = 0;
    return true;
  }
};

struct AudioMixer::FeedSource final : Source {
  std::deque<int16_t> queue;  // interleaved
  int channels = 2;
  // Counts only frames taken from the queue, so silence while dry does not advance this clock.
  int64_t played = 0;

  bool Pull(float *frame) override {
    const size_t n = static_cast<size_t>(channels);
    if (queue.size() < n) {
      frame[0] = frame[1] = 0.0f;  // ran dry: silence until more is fed
      // Answering false would make Mix clear the playing flag, and FeedPcm does not set it again.
      return true;
    }
    frame[0] = queue[0];
    frame[1] = channels == 2 ? queue[1] : queue[0];
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(n));
    ++played;
    return true;
  }
};

class AudioMixer::Guard {
 public:
  explicit Guard(AudioMixer &m) : m_(m) {
    if (m_.lock_) m_.lock_();
  }
  ~Guard() {
    if (m_.unlock_) m_.unlock_();
  }
  Guard(const Guard &) = delete;
  Guard &operator=(const Guard &) = delete;

 private:
  AudioMixer &m_;
};

AudioMixer::AudioMixer() : sounds_(kSoundBase, kCapacity), streams_(kStreamBase, kCapacity) {}
// Defined here, where the nested source types are complete, because the tables own them through
// unique_ptr.
AudioMixer::~AudioMixer() = default;

// Takes no lock itself, so the pair has to be in place before another thread begins to mix.
void AudioMixer::SetDeviceLock(std::function<void()> lock, std::function<void()> unlock) {
  lock_ = std::move(lock);
  unlock_ = std::move(unlock);
}

AudioMixer::ClipSource *AudioMixer::Clip(int handle) {
  std::unique_ptr<ClipSource> *s = sounds_.Get(handle);
  return s ? s->get() : nullptr;
}
// Rings and feeds share streams_, and the cast tells them apart: a feed's handle gives null here,
// so ring operations answer -1 for it.
AudioMixer::RingSource *AudioMixer::Ring(int handle) {
  std::unique_ptr<Source> *s = streams_.Get(handle);
  return s ? dynamic_cast<RingSource *>(s->get()) : nullptr;
}
AudioMixer::FeedSource *AudioMixer::Feed(int handle) {
  std::unique_ptr<Source> *s = streams_.Get(handle);
  return s ? dynamic_cast<FeedSource *>(s->get()) : nullptr;
}

int AudioMixer::LoadSound(std::shared_ptr<const std::vector<uint8_t>> oggBytes) {
  // Opening reads the stream's headers; that happens before the lock is taken.
  std::unique_ptr<OggClip> clip = OggClip::Open(std::move(oggBytes));
  if (!clip) return -1;
  auto source = std::make_unique<ClipSource>();
  source->rate = clip->rate();
  source->clip = std::move(clip);
  Guard g(*this);
  return sounds_.Add(std::move(source));
}

int AudioMixer::DeleteSound(int handle, int fadeMs) {
  Guard g(*this);
  std::unique_ptr<ClipSource> *s = sounds_.Get(handle);
  if (!s) return -1;
  const int frames = FramesOfMs(fadeMs);
  // The source moves to fading_, where Mix goes on reading it without a handle, and the slot
  // removed below is left empty. A stopped sound, or a fade of no frames, skips this.
  if ((*s)->playing && frames > 0) {
    (*s)->volume.To(0.0f, frames);
    fading_.push_back(std::move(*s));
  }
  sounds_.Remove(handle);
  return 0;
}

int AudioMixer::PlaySound(int handle, bool looped) {
  Guard g(*this);
  ClipSource *s = Clip(handle);
  if (!s) return -1;
  s->Rewind();
  s->looped = looped;
  s->playing = true;
  return 0;
}

int AudioMixer::SoundPlaying(int handle) {
  Guard g(*this);
  ClipSource *s = Clip(handle);
  return s ? (s->playing ? 1 : 0) : -1;
}

int AudioMixer::SetSoundVolume(int handle, int volume255, int rampMs) {
  Guard g(*this);
  ClipSource *s = Clip(handle);
  if (!s) return -1;
  s->volume.To(LibraryVolumeGain(volume255), FramesOfMs(rampMs));
  return 0;
}

// Converted at the clip's own rate: 1500 ms at 48000 Hz is frame 72000. A sound already looping
// uses the new value at its next wrap.
int AudioMixer::SetSoundLoopStartMs(int handle, int ms) {
  Guard g(*this);
  ClipSource *s = Clip(handle);
  if (!s) return -1;
  s->loopStartFrame = ms <= 0 ? 0 : static_cast<int64_t>(ms) * s->rate / 1000;
  return 0;
}

int AudioMixer::CreateStreamBuffer(int rate, int channels, int bytes) {
  if (rate < 1 || rate > 192000 || (channels != 1 && channels != 2)) return -1;
  const int block = 2 * channels;
  if (bytes < block || bytes > kMaxStreamBytes) return -1;
  auto source = std::make_unique<RingSource>();
  source->rate = rate;
  source->channels = channels;
  // Rounded down to whole frames: 10 bytes of stereo become 8. At least one frame remains, so the
  // remainders by ring.size() elsewhere do not divide by zero.
  source->ring.assign(static_cast<size_t>(bytes - bytes % block), 0);
  Guard g(*this);
  return streams_.Add(std::move(source));
}

int AudioMixer::ReleaseStreamBuffer(int handle) {
  Guard g(*this);
  return streams_.Remove(handle) ? 0 : -1;
}

int AudioMixer::WriteStreamBuffer(int handle, int offset, const uint8_t *data, int size) {
  Guard g(*this);
  RingSource *s = Ring(handle);
  if (!s || offset < 0 || size < 0 || static_cast<size_t>(size) > s->ring.size()) return -1;
  size_t at = static_cast<size_t>(offset) % s->ring.size();
  for (size_t done = 0; done < static_cast<size_t>(size);) {
    // Takes at most two pieces: in a ring of 16 bytes, 8 bytes at offset 12 fill 12-15 and then
    // 0-3.
    const size_t n = std::min(static_cast<size_t>(size) - done, s->ring.size() - at);
    std::memcpy(s->ring.data() + at, data + done, n);
    done += n;
    at = (at + n) % s->ring.size();
  }
  return 0;
}

int AudioMixer::SetStreamPosition(int handle, int offset) {
  Guard g(*this);
  RingSource *s = Ring(handle);
  if (!s || offset < 0) return -1;
  const size_t block = 2 * static_cast<size_t>(s->channels);
  // Wrapped into the ring, then rounded down to a frame so that samples and channels stay aligned:
  // in a 16-byte stereo ring, offset 22 becomes 6 and then 4.
  s->cursor = (static_cast<size_t>(offset) % s->ring.size()) / block * block;
  s->Restart();
  return 0;
}

// Goes on from the cursor and interpolation state that a stop left. A ring played once to its end
// needs SetStreamPosition before it can be played once again.
int AudioMixer::PlayStreamBuffer(int handle, bool looped) {
  Guard g(*this);
  RingSource *s = Ring(handle);
  if (!s) return -1;
  s->looped = looped;
  s->playing = true;
  return 0;
}

int AudioMixer::StopStreamBuffer(int handle) {
  Guard g(*this);
  RingSource *s = Ring(handle);
  if (!s) return -1;
  s->playing = false;
  return 0;
}

int AudioMixer::StreamStatus(int handle) {
  Guard g(*this);
  RingSource *s = Ring(handle);
  return s ? (s->playing ? 1 : 0) : -1;
}

int AudioMixer::StreamPlayCursor(int handle) {
  Guard g(*this);
  RingSource *s = Ring(handle);
  return s ? static_cast<int>(s->cursor) : -1;
}

int AudioMixer::StreamBytes(int handle) {
  Guard g(*this);
  RingSource *s = Ring(handle);
  return s ? static_cast<int>(s->ring.size()) : -1;
}

int AudioMixer::SetStreamVolume(int handle, int hundredthsDb) {
  Guard g(*this);
  std::unique_ptr<Source> *s = streams_.Get(handle);
  if (!s) return -1;
  (*s)->volume.To(HundredthsDbGain(hundredthsDb), 0);
  return 0;
}

int AudioMixer::OpenPcmFeed(int rate, int channels) {
  if (rate < 1 || rate > 192000 || (channels != 1 && channels != 2)) return -1;
  auto source = std::make_unique<FeedSource>();
  source->rate = rate;
  source->channels = channels;
  source->playing = true;
  Guard g(*this);
  return streams_.Add(std::move(source));
}

int AudioMixer::FeedPcm(int handle, const int16_t *samples, int frames) {
  Guard g(*this);
  FeedSource *s = Feed(handle);
  if (!s || frames < 0) return -1;
  s->queue.insert(s->queue.end(), samples,
                  samples + static_cast<size_t>(frames) * static_cast<size_t>(s->channels));
  return 0;
}

int64_t AudioMixer::PcmFeedPlayedFrames(int handle) {
  Guard g(*this);
  FeedSource *s = Feed(handle);
  return s ? s->played : -1;
}

int AudioMixer::PcmFeedQueuedFrames(int handle) {
  Guard g(*this);
  FeedSource *s = Feed(handle);
  return s ? static_cast<int>(s->queue.size() / static_cast<size_t>(s->channels)) : -1;
}

void AudioMixer::Mix(int16_t *out, int frames) {
  if (frames <= 0) return;
  Guard g(*this);
  // Samples keep their 16-bit scale as floats, so only the total is clamped: 30000 + 20000 gives
  // 32767, but with a third source at -25000 the result is 25000, unclipped.
  sum_.assign(2 * static_cast<size_t>(frames), 0.0f);
  sounds_.ForEach([&](int, std::unique_ptr<ClipSource> &s) {
    if (s->playing && !s->AddInto(sum_.data(), frames)) s->playing = false;
  });
  streams_.ForEach([&](int, std::unique_ptr<Source> &s) {
    if (s->playing && !s->AddInto(sum_.data(), frames)) s->playing = false;
  });
  // A deleted sound leaves when its ramp has reached zero or its clip ends first. The playing flag
  // marks it for the removal below.
  for (std::unique_ptr<Source> &s : fading_)
    if (!s->AddInto(sum_.data(), frames) || s->volume.Silent()) s->playing = false;
  std::erase_if(fading_, [](const std::unique_ptr<Source> &s) { return !s->playing; });
  for (size_t i = 0; i < sum_.size(); ++i)
    out[i] = static_cast<int16_t>(std::clamp(std::lround(sum_[i]), -32768L, 32767L));
  framesMixed_ += static_cast<uint64_t>(frames);
}

int AudioMixer::SourcesPlaying() {
  Guard g(*this);
  int n = static_cast<int>(fading_.size());
  sounds_.ForEach([&](int, std::unique_ptr<ClipSource> &s) { n += s->playing ? 1 : 0; });
  streams_.ForEach([&](int, std::unique_ptr<Source> &s) { n += s->playing ? 1 : 0; });
  return n;
}

}  // namespace hotaru
