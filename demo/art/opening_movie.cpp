/*
 * Computes a short clip from formulas and passes it to hotaru::WriteMpegMovie as a spec with two
 * callbacks, one for pictures and one for sound. Each callback works only from the frame or sample
 * index it is given and keeps nothing between calls. Both take their timing from the same frame
 * constants, so the chord fades out as the pictures end.
 */
#include "opening_movie.h"

#include <cmath>

#include "canvas.h"
#include "media/mpeg_writer.h"

namespace demo_art {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kFramesPerSecond = 30;
constexpr int kFrames = 75;  // two and a half seconds
constexpr int kFireflies = 22;
constexpr double kPi = 3.14159265358979323846;

// The same scatter on every run: an integer hash of the firefly and the property, 0-1.
double Scatter(int i, int salt) {
  // Unsigned arithmetic, so the products wrap in a defined way.
  uint32_t x = static_cast<uint32_t>(i) * 0x9E3779B9u + static_cast<uint32_t>(salt) * 0x85EBCA6Bu;
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return static_cast<double>(x & 0xFFFF) / 65535.0;
}

void DrawFrame(int frame, Image *picture) {
  const double t = static_cast<double>(frame) / kFramesPerSecond;
  Canvas canvas(kWidth, kHeight);
  // The sky darkens as the fireflies come out.
  const double dusk = std::min(1.0, t / 2.0);
  // Dusk reaches 1 at frame 60 (t = 2); the last 15 frames keep the night colours.
  canvas.VerticalGradient(0, 170, Mix({70, 60, 120}, {12, 14, 40}, dusk),
                          Mix({230, 140, 110}, {40, 40, 80}, dusk));
  canvas.VerticalGradient(170, kHeight, {20, 30, 60}, {8, 10, 24});
  canvas.Polygon({{0, 170}, {60, 150}, {130, 162}, {210, 140}, {320, 158}, {320, 172}, {0, 172}},
                 {16, 22, 34});
  for (int i = 0; i < kFireflies; ++i) {
    const double start = Scatter(i, 1) * 1.2;
    // Starts spread over 0 to 1.2 s, so every firefly is out by frame 36.
    if (t < start) continue;
    const double age = t - start;
    const double x = 20 + Scatter(i, 2) * 280 + 10 * std::sin(age * 2.1 + i);
    const double y = 200 - age * (30 + 25 * Scatter(i, 3));
    const double pulse = 0.55 + 0.45 * std::sin(age * 5 + i * 1.7);
    canvas.Glow(x, y, 12, {190, 255, 120, static_cast<int>(210 * pulse)});
    canvas.Ellipse(x, y, 2.0, 2.0, {240, 255, 200});
    // The reflection sinks as the firefly rises: y 200 gives 220, y 170 gives 238.
    canvas.Glow(x, 340 - y * 0.6, 6, {120, 200, 90, static_cast<int>(70 * pulse)});  // in the water
  }
  const Image &drawn = canvas.image();
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) picture->SetPixel(x, y, drawn.Pixel(x, y) | 0xFF000000u);
}

// A soft major chord that swells in and fades at the end.
void MakeSound(int64_t first, int16_t *stereo, int count) {
  static constexpr double kNotes[] = {220.0, 277.18, 329.63, 440.0};
  const double length = static_cast<double>(kFrames) / kFramesPerSecond;
  for (int i = 0; i < count; ++i) {
    // Time comes from the absolute sample index, so consecutive blocks join without a phase jump.
    const double t = static_cast<double>(first + i) / 44100.0;
    // Full level from 0.8 s to 2.0 s, half at 2.25 s; the max keeps samples past the end silent
    // instead of negative.
    const double envelope = std::min({1.0, t / 0.8, std::max(0.0, (length - t) / 0.5)});
    double left = 0, right = 0;
    for (size_t n = 0; n < std::size(kNotes); ++n) {
      const double v = std::sin(2 * kPi * kNotes[n] * t) * (n % 2 ? 0.8 : 1.0);
      left += v * (n < 2 ? 1.0 : 0.6);
      right += v * (n < 2 ? 0.6 : 1.0);
    }
    // Each side's weights sum to 2.88, so the peak is at most 7488, well within 16 bits.
    stereo[2 * i] = static_cast<int16_t>(2600 * envelope * left);
    stereo[2 * i + 1] = static_cast<int16_t>(2600 * envelope * right);
  }
}

}  // namespace

bool WriteOpeningMovie(const std::string &path, std::string *error) {
  hotaru::MpegMovieSpec spec;
  spec.width = kWidth;
  spec.height = kHeight;
  spec.framesPerSecond = kFramesPerSecond;
  spec.frames = kFrames;
  spec.drawPicture = DrawFrame;
  spec.makeSound = MakeSound;
  return hotaru::WriteMpegMovie(path, spec, error);
}

}  // namespace demo_art
