#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "authoring/ogg_vorbis_encoder.h"
#include "platform/wav_file.h"

namespace demo_art {
namespace {

constexpr int kRate = 44100;
constexpr double kTau = 6.283185307179586;

// Mono samples as floats in -1..1 until they are written.
using Wave = std::vector<float>;

Wave Silence(double seconds) {
  return Wave(static_cast<size_t>(seconds * kRate), 0.0f);
}

double Hz(int midiNote) {
  return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// A plucked note: a few harmonics under a fast attack and an exponential decay.
void AddNote(Wave &w, double at, double seconds, double hz, double level) {
  const size_t from = static_cast<size_t>(at * kRate);
  const size_t n = static_cast<size_t>(seconds * kRate);
  for (size_t i = 0; i < n && from + i < w.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double envelope = std::min(1.0, t * 200.0) * std::exp(-t * 3.0 / seconds);
    const double v = std::sin(kTau * hz * t) + 0.3 * std::sin(2 * kTau * hz * t) +
                     0.1 * std::sin(3 * kTau * hz * t);
    w[from + i] += static_cast<float>(level * envelope * v);
  }
}

// A spoken-sounding phrase: a voiced buzz whose pitch glides, through two formant-like
// resonances that move from syllable to syllable.
Wave Voice(double pitchHz, int syllables, uint32_t seed) {
  Wave w = Silence(0.22 * syllables + 0.15);
  double phase = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const int syllable = static_cast<int>(t / 0.22);
    const double inSyllable = std::fmod(t, 0.22) / 0.22;
    const uint32_t h = seed * 2654435761u + static_cast<uint32_t>(syllable) * 40503u;
    const double f1 = 400 + (h % 400), f2 = 1100 + ((h >> 9) % 900);
    phase += kTau * pitchHz * (1.0 + 0.08 * std::sin(kTau * 1.3 * t)) / kRate;
    double v = 0;
    for (int k = 1; k <= 12; ++k) {
      const double f = k * pitchHz;
      const double gain =
          std::exp(-std::pow((f - f1) / 180, 2)) + 0.6 * std::exp(-std::pow((f - f2) / 250, 2));
      v += gain * std::sin(k * phase) / k;
    }
    const double syllableEnvelope = std::sin(3.14159 * std::min(1.0, inSyllable * 1.15));
    w[i] = static_cast<float>(0.35 * v * (syllable < syllables ? syllableEnvelope : 0.0));
  }
  return w;
}

// Noise from a fixed generator, so the same bytes come out every run.
struct Noise {
  uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(static_cast<int32_t>(state) / 2147483648.0);
  }
};

// Rain: bright noise with scattered drops; wind: dark noise swelling slowly. Both loop, so
// their ends meet their starts without a step (a short cross-fade folded into the start).
Wave Ambience(bool rain, double seconds, uint32_t seed) {
  Wave w = Silence(seconds);
  Noise noise{seed};
  double low = 0, lower = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const float n = noise.Next();
    low += 0.05 * (n - low);
    lower += 0.01 * (low - lower);
    double v;
    if (rain) {
      v = 0.12 * (n - low);
      if ((noise.state >> 8) % 9000 == 0) v += 0.25;  // a drop
    } else {
      v = 2.2 * lower * (0.6 + 0.4 * std::sin(kTau * t / seconds));
    }
    w[i] = static_cast<float>(v);
  }
  const size_t fold = static_cast<size_t>(0.2 * kRate);
  for (size_t i = 0; i < fold; ++i) {
    const float a = static_cast<float>(i) / fold;
    w[i] = w[i] * a + w[w.size() - fold + i] * (1 - a);
  }
  w.resize(w.size() - fold);
  return w;
}

// Interleaved 16-bit samples of one wave, or two as stereo.
std::vector<int16_t> Samples(const Wave &left, const Wave *right) {
  std::vector<int16_t> samples;
  const int channels = right ? 2 : 1;
  samples.reserve(left.size() * static_cast<size_t>(channels));
  auto pcm = [](float v) {
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32000.0f));
  };
  for (size_t i = 0; i < left.size(); ++i) {
    samples.push_back(pcm(left[i]));
    if (right) samples.push_back(pcm((*right)[i]));
  }
  return samples;
}

std::vector<uint8_t> Ogg(const Wave &left, const Wave *right = nullptr) {
  return hotaru::EncodeOggVorbis(Samples(left, right), right ? 2 : 1, kRate);
}

// Twelve seconds of a slow arpeggio over four chords; the loop starts at the second chord,
// so the first bar is an introduction heard once. A WAV file whose sampler chunk gives the
// loop start, so the music archive's WADY track carries it.
Sound Music() {
  const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 55, 59}};
  Wave left = Silence(12.0), right = Silence(12.0);
  for (int bar = 0; bar < 4; ++bar) {
    for (int step = 0; step < 8; ++step) {
      const double at = bar * 3.0 + step * 0.375;
      const int note = chords[bar][step % 3] + (step >= 3 && step < 6 ? 12 : 0);
      AddNote(step % 2 ? right : left, at, 1.2, Hz(note), 0.18);
      AddNote(step % 2 ? left : right, at, 1.2, Hz(note), 0.08);
    }
    AddNote(left, bar * 3.0, 3.0, Hz(chords[bar][0] - 12), 0.2);
    AddNote(right, bar * 3.0, 3.0, Hz(chords[bar][0] - 12), 0.2);
  }
  hotaru::PcmSound wav{2, kRate, Samples(left, &right), 3 * kRate};
  return {"music", "M01", hotaru::EncodeWav(wav), ".wav"};
}

// A short tune of the music room: four seconds over one chord, looping from the start.
Sound RoomTrack(const char *name, int root) {
  Wave left = Silence(4.0), right = Silence(4.0);
  for (int step = 0; step < 8; ++step) {
    const int note = root + (step % 4 == 0 ? 0 : step % 4 == 1 ? 4 : step % 4 == 2 ? 7 : 12);
    AddNote(step % 2 ? right : left, step * 0.5, 0.9, Hz(note), 0.16);
  }
  hotaru::PcmSound wav{2, kRate, Samples(left, &right), 0};
  return {"music", name, hotaru::EncodeWav(wav), ".wav"};
}

}  // namespace

std::vector<Sound> Sounds() {
  std::vector<Sound> all;
  all.push_back(Music());
  all.push_back(RoomTrack("M02", 62));
  all.push_back(RoomTrack("M03", 65));
  // Hotaru's voices; HOT_002X is heard when the player has changed the names.
  all.push_back({"voices", "HOT_001", Ogg(Voice(260, 6, 1))});
  all.push_back({"voices", "HOT_002", Ogg(Voice(270, 5, 2))});
  all.push_back({"voices", "HOT_002X", Ogg(Voice(250, 7, 3))});
  all.push_back({"voices", "HOT_003", Ogg(Voice(255, 6, 4))});
  // Kei's voice, switched off on the configuration screen in the demo.
  all.push_back({"voices", "KEI_001", Ogg(Voice(140, 5, 5))});

  Wave bell = Silence(1.6);
  AddNote(bell, 0, 1.6, Hz(88), 0.35);
  AddNote(bell, 0, 1.6, Hz(95), 0.2);
  all.push_back({"effects", "BELL", Ogg(bell)});
  Wave chime = Silence(2.0);
  AddNote(chime, 0, 2.0, Hz(96), 0.25);
  AddNote(chime, 0.02, 2.0, Hz(103), 0.12);
  all.push_back({"effects", "CHIME", Ogg(chime)});
  all.push_back({"effects", "RAIN", Ogg(Ambience(true, 4.0, 7))});
  all.push_back({"effects", "WIND", Ogg(Ambience(false, 6.0, 11))});
  // System sounds: clicks and short blips for menus and screens.
  for (int n = 1; n <= 6; ++n) {
    Wave click = Silence(0.12);
    AddNote(click, 0, 0.12, Hz(72 + 3 * n), 0.25);
    char name[8];
    std::snprintf(name, sizeof name, "SSE%02d", n);
    all.push_back({"effects", name, Ogg(click)});
  }
  return all;
}

}  // namespace demo_art
