#pragma once
// The one mixer every sound of the game goes through, summed into 44100 Hz stereo 16-bit:
// sound handles (Ogg Vorbis clips played once or looped), stream buffers (rings of PCM
// bytes with a play cursor, written ahead by the game) and PCM feeds (decoded sound pushed
// at any rate, with a clock of what was played). Sources of other rates are resampled.
//
// Handles are integers, -1 none; an operation on a handle that names nothing answers -1 and
// does nothing. The sound card's thread mixes while the game thread changes sources, so every
// operation takes the device's lock (none in headless runs, where Mix is called by the game).
//
// Volume changes can ramp over a time instead of jumping, and a deleted sound can ramp to
// silence: the handle is gone at once, what it played fades out inside the mixer, and the
// game frame is never held for it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/handle_table.h"

namespace hotaru {

inline constexpr int kMixRate = 44100;

// The game library's volume law: level v of 0-255 is an attenuation of 10·log10(v/255) dB,
// 0 silent. Answers the amplitude factor.
float LibraryVolumeGain(int volume255);
// A stream buffer's volume in hundredths of a decibel (0 full, -10000 and below silent).
float HundredthsDbGain(int hundredths);

class AudioMixer {
 public:
  struct Source;
  struct ClipSource;
  struct RingSource;
  struct FeedSource;

  static constexpr int kSoundBase = 0x60000000;
  static constexpr int kStreamBase = 0;
  static constexpr int kCapacity = 256;
  static constexpr int kMaxStreamBytes = 64 << 20;

  AudioMixer();
  ~AudioMixer();
  AudioMixer(const AudioMixer &) = delete;
  AudioMixer &operator=(const AudioMixer &) = delete;

  // The audio device's lock, taken around every change; set by a backend that mixes on
  // its own thread.
  void SetDeviceLock(std::function<void()> lock, std::function<void()> unlock);

  // Sound handles: an Ogg Vorbis clip from its bytes. -1 when they are not one.
  int LoadSound(std::shared_ptr<const std::vector<uint8_t>> oggBytes);
  // The handle goes at once; a sound still playing ramps to silence over fadeMs first.
  int DeleteSound(int handle, int fadeMs = 0);
  int PlaySound(int handle, bool looped);  // from the start
  int SoundPlaying(int handle);            // 1 playing, 0 stopped, -1 no such handle
  // Level 0-255 by the library's law, reached over rampMs (0: at once).
  int SetSoundVolume(int handle, int volume255, int rampMs = 0);
  // Where a looped sound starts again after its end.
  int SetSoundLoopStartMs(int handle, int ms);

  // Stream buffers: a ring of 16-bit PCM at its own rate and channel count (1 or 2).
  int CreateStreamBuffer(int rate, int channels, int bytes);
  // The handle goes at once; a ring still playing ramps to silence over fadeMs first.
  int ReleaseStreamBuffer(int handle, int fadeMs = 0);
  // Copies bytes into the ring at offset, going on from its start past its end.
  int WriteStreamBuffer(int handle, int offset, const uint8_t *data, int size);
  int SetStreamPosition(int handle, int offset);
  int PlayStreamBuffer(int handle, bool looped);  // once: stops at the ring's end
  int StopStreamBuffer(int handle);               // keeps the position
  int StreamStatus(int handle);                   // bit 0 playing; -1 no such handle
  int StreamPlayCursor(int handle);               // bytes from the ring's start; -1
  int StreamBytes(int handle);                    // the ring's size; -1
  // Hundredths of a decibel; also the volume of a PCM feed.
  int SetStreamVolume(int handle, int hundredthsDb);

  // PCM feeds: interleaved 16-bit frames pushed as they are decoded (a movie's sound). A
  // feed that runs dry plays silence until more comes.
  int OpenPcmFeed(int rate, int channels);
  int ClosePcmFeed(int handle) { return ReleaseStreamBuffer(handle); }
  int FeedPcm(int handle, const int16_t *samples, int frames);
  int64_t PcmFeedPlayedFrames(int handle);  // frames of the feed's own rate heard; -1
  int PcmFeedQueuedFrames(int handle);      // pushed and not yet heard; -1

  // Sums every playing source into frames of interleaved stereo.
  void Mix(int16_t *out, int frames);
  uint64_t FramesMixed() const { return framesMixed_; }
  // Sources that would sound now, fading ones included (for tests and the state dump).
  int SourcesPlaying();

 private:
  class Guard;
  ClipSource *Clip(int handle);
  RingSource *Ring(int handle);
  FeedSource *Feed(int handle);

  std::function<void()> lock_, unlock_;
  HandleTable<std::unique_ptr<ClipSource>> sounds_;
  HandleTable<std::unique_ptr<Source>> streams_;
  std::vector<std::unique_ptr<Source>> fading_;  // deleted sounds ramping to silence
  std::vector<float> sum_;
  uint64_t framesMixed_ = 0;
};

}  // namespace hotaru
