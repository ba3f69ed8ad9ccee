// Streamed music: the WADY track is decoded a second at a time into the segments of a
// four-second ring as the mixer's play cursor leaves them; at the end of the data decoding
// goes on from the loop point with the predictors stored for it.

#include "sound/stream_bgm.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "base/engine.h"
#include "sound/clips.h"
#include "sound/sound.h"
#include "sound/sound_state.h"

namespace hotaru {
namespace {

// The ring holds four seconds, so the first frames after a start have nothing to refill.
constexpr int kNoRefillFrames = 8;
constexpr int kFadeEnd = 1000;
constexpr int kSilentHundredthsDb = 9999;

// n bytes of data from the read position: from the kept loop region when it is there.
void ReadData(StreamBgmState &m, uint8_t *out, size_t n) {
  if (!m.shortLoop.empty() && m.readPosition >= m.loopPosition) {
    std::memcpy(out, m.shortLoop.data() + (m.readPosition - m.loopPosition), n);
    return;
  }
  // Only a failing disk gets here (the entry is cut to the file): zero bytes hold the sound.
  if (!m.file->ReadAt(m.readPosition, out, n)) std::fill(out, out + n, uint8_t{0});
}

// Decodes `need` bytes of data from the read position into the samples at `at`. Reaching the
// end of the data, decoding goes on from the loop point with its stored predictors, as many
// times as a loop shorter than `need` takes. Answers where the samples end.
size_t DecodeAhead(Engine &e, StreamBgmState &m, size_t need, size_t at) {
  // The staff roll plays its music once: what comes after the end is silence.
  const bool rollRuns = GameState(e, S_STAFF_ROLL) != 0;
  while (need > 0) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(
        {need, m.dataEnd - m.readPosition, static_cast<uint64_t>(m.input.size())}));
    ReadData(m, m.input.data(), n);
    int16_t *out = m.samples.data() + at;
    m.decoder->Decode(std::span<const uint8_t>(m.input.data(), n), out);
    if (rollRuns && m.endReached) std::fill(out, out + n, int16_t{0});
    at += n;
    need -= n;
    m.readPosition += n;
    if (m.readPosition >= m.dataEnd) {
      m.readPosition = m.loopPosition;
      m.decoder->Restart(m.loopPredictors);
      m.endReached = true;
    }
  }
  return at;
}

// Copies `count` samples as little-endian bytes into the ring at offset.
void WriteRing(Engine &e, StreamBgmState &m, int offset, size_t count) {
  m.pcm.resize(2 * count);
  for (size_t i = 0; i < count; ++i) {
    const uint16_t v = static_cast<uint16_t>(m.samples[i]);
    m.pcm[2 * i] = static_cast<uint8_t>(v);
    m.pcm[2 * i + 1] = static_cast<uint8_t>(v >> 8);
  }
  e.platform.audio.WriteStreamBuffer(m.buffer, offset, m.pcm.data(),
                                     static_cast<int>(m.pcm.size()));
}

void FillSegment(Engine &e, StreamBgmState &m, int segment) {
  const size_t count = DecodeAhead(e, m, static_cast<size_t>(m.segmentBytes / 2), 0);
  WriteRing(e, m, segment * m.segmentBytes, count);
}

// The fade's attenuation added to a, in hundredths of a decibel: the amplitude falls in a
// straight line to silence as the counter reaches its end.
int FadeAttenuation(int a, int counter) {
  const double left = 1.0 - static_cast<double>(counter) / kFadeEnd;
  if (left <= 0.0) return kSilentHundredthsDb - a;
  return std::min(kSilentHundredthsDb - a,
                  static_cast<int>(std::lround(-2000.0 * std::log10(left))));
}

void Refuse(Engine &e, const std::string &path, uint64_t offset, const std::string &why) {
  Trace(e,
        "music: the track at " + std::to_string(offset) + " of " + path + " does not play: " + why);
}

}  // namespace

void StartStreamBgm(Engine &e, const std::string &path, uint64_t offset, uint64_t size) {
  SoundState &s = e.sound;
  StreamBgmState &m = s.stream;
  if (!s.soundReady) return;
  StopStreamBgm(e);
  m.fadeCounter = 0;
  m.fadeStep = 0;
  auto file = std::make_unique<FileReader>(path);
  if (!file->ok()) return;
  // An archive cut short holds less of the entry than its record says.
  const std::optional<uint64_t> fileSize = file->Size();
  const uint64_t held = fileSize && *fileSize > offset ? std::min(size, *fileSize - offset) : 0;
  std::array<uint8_t, kWadyHeaderSize> head{};
  const size_t headBytes = static_cast<size_t>(std::min<uint64_t>(held, kWadyHeaderSize));
  if (!file->ReadAt(offset, head.data(), headBytes)) return;
  const std::span<const uint8_t> headRead(head.data(), headBytes);
  const std::optional<WadyHeader> header = ParseWadyHeader(headRead);
  if (!header) return Refuse(e, path, offset, WadyHeaderProblem(headRead));
  const uint32_t length = WadyDataLength(*header, held);
  if (length == 0) return Refuse(e, path, offset, "it holds no sound");
  const WadyLoopPoint loop = WadyLoop(*header, length);
  if (header->loopStart >= length)
    Trace(e, "music: the loop point of the track at " + std::to_string(offset) + " of " + path +
                 " lies past its end; it loops from its start");
  const int rate = static_cast<int>(header->rate);
  const int channels = header->channels;
  const int segmentBytes = 2 * rate * channels;
  const int buffer =
      e.platform.audio.CreateStreamBuffer(rate, channels, kStreamSegments * segmentBytes);
  if (buffer < 0) return;

  m.buffer = buffer;
  m.file = std::move(file);
  m.dataStart = offset + kWadyHeaderSize;
  m.dataEnd = m.dataStart + length;
  m.loopPosition = m.dataStart + loop.start;
  m.readPosition = m.dataStart;
  m.segmentBytes = segmentBytes;
  m.decoder.emplace(header->scale, header->channels);
  m.loopPredictors = loop.predictors;
  m.input.assign(static_cast<size_t>(segmentBytes / 2), 0);
  m.shortLoop.clear();
  if (m.dataEnd - m.loopPosition < m.input.size()) {
    m.shortLoop.resize(static_cast<size_t>(m.dataEnd - m.loopPosition));
    if (!m.file->ReadAt(m.loopPosition, m.shortLoop.data(), m.shortLoop.size()))
      std::fill(m.shortLoop.begin(), m.shortLoop.end(), uint8_t{0});
  }
  m.endReached = false;
  m.active = true;

  // A track of fewer bytes than four seconds of mono (two of stereo) fits the ring with room
  // to spare: it plays once, the rest of the ring silent.
  m.oneShot = length < 4u * header->rate;
  if (m.oneShot) {
    m.samples.assign(static_cast<size_t>(kStreamSegments * segmentBytes / 2), 0);
    DecodeAhead(e, m, length, 0);
    WriteRing(e, m, 0, m.samples.size());
  } else {
    m.samples.assign(static_cast<size_t>(segmentBytes / 2), 0);
    for (int segment = 0; segment < kStreamSegments; ++segment) FillSegment(e, m, segment);
  }
  e.platform.audio.SetStreamPosition(buffer, 0);
  SetStreamBgmVolume(e);
  e.platform.audio.PlayStreamBuffer(buffer, !m.oneShot);
  m.nextSegment = 0;
  m.startCounter = 0;
  m.musicState = 1;
}

void StopStreamBgm(Engine &e) {
  StreamBgmState &m = e.sound.stream;
  if (!m.active) return;
  m.active = false;
  e.platform.audio.ReleaseStreamBuffer(m.buffer, kCutRampMs);
  m.buffer = -1;
  m.file.reset();
  m.decoder.reset();
  m.shortLoop.clear();
  m.musicState = 0;
}

bool StreamBgmActive(const Engine &e) {
  return e.sound.stream.active;
}

void PauseStreamBgm(Engine &e) {
  StreamBgmState &m = e.sound.stream;
  if (m.buffer < 0 || m.musicState != 1) return;
  e.platform.audio.StopStreamBuffer(m.buffer);
  m.musicState = 2;
}

void ResumeStreamBgm(Engine &e) {
  StreamBgmState &m = e.sound.stream;
  if (m.buffer < 0 || m.musicState != 2) return;
  e.platform.audio.PlayStreamBuffer(m.buffer, !m.oneShot);
  m.musicState = 1;
}

// Attenuation a in hundredths of a decibel: about 54 dB over the range of master x music.
void SetStreamBgmVolume(Engine &e) {
  StreamBgmState &m = e.sound.stream;
  if (m.buffer < 0) return;
  const int master = std::clamp(e.vars.G[PS_MASTER_VOLUME], 0, 255);
  const int music = std::clamp(e.vars.G[PS_BGM_VOLUME], 0, 255);
  int a = 5420 - master * music / 12;
  int d = m.fadeCounter != 0 ? FadeAttenuation(a, m.fadeCounter) : 0;
  if (e.sound.windowActive == 0 || e.core.SystemScreen == SS_PANIC) d = kSilentHundredthsDb - a;
  if (music == 0) {
    a = kSilentHundredthsDb;
    d = 0;
  }
  e.platform.audio.SetStreamVolume(m.buffer, -(a + d));
}

void StartStreamBgmFade(Engine &e, int step) {
  StreamBgmState &m = e.sound.stream;
  m.fadeStep = std::max(step, 1);
  m.fadeCounter = m.fadeStep;
}

void RefillStreamBgm(Engine &e) {
  StreamBgmState &m = e.sound.stream;
  if (!e.sound.soundReady || m.buffer < 0 || !m.active) return;
  if (m.fadeCounter != 0) {
    m.fadeCounter += m.fadeStep;
    if (m.fadeCounter > kFadeEnd) {
      StopStreamBgm(e);
      m.fadeCounter = 0;
      return;
    }
  }
  if (m.oneShot) return;
  if (m.startCounter < kNoRefillFrames && ++m.startCounter < kNoRefillFrames) return;
  const int cursor = e.platform.audio.StreamPlayCursor(m.buffer);
  if (cursor < 0) return;
  const int playing = cursor / m.segmentBytes;
  while (playing != m.nextSegment) {
    FillSegment(e, m, m.nextSegment);
    m.nextSegment = (m.nextSegment + 1) % kStreamSegments;
  }
}

int StreamBgmFramesUntilDue(const Engine &e) {
  const StreamBgmState &m = e.sound.stream;
  if (!e.sound.soundReady || m.buffer < 0 || !m.active || (m.oneShot && m.fadeCounter == 0))
    return kSoundNeverDue;
  if (m.fadeCounter != 0 || m.startCounter < kNoRefillFrames) return 1;
  return kSoundPollFrames;
}

void StreamArchivedMusic(Engine &e, const std::string &path, uint32_t offset, uint32_t size) {
  StartStreamBgm(e, path, offset, size);
}

}  // namespace hotaru
