// Backgrounds: the river at night, the room at dusk, the tall sky that scrolls.

#include <cmath>

#include "pictures.h"

namespace demo_art {
namespace {

constexpr int kW = 1280, kH = 720;

// Scatters stars over the rows above maxY. The generator starts from the given seed, so a picture
// comes out the same on every run; an added or reordered next() call moves all the stars after it.
void Stars(Canvas &c, int count, int maxY, uint32_t seed) {
  uint32_t s = seed;
  auto next = [&s] { return s = s * 1103515245u + 12345u, (s >> 8) & 0xFFFF; };
  for (int i = 0; i < count; ++i) {
    double x = next() % c.width(), y = next() % maxY;
    double r = 0.6 + (next() % 100) / 80.0;
    c.Glow(x, y, r * 3, {255, 250, 225, 120});
    c.Ellipse(x, y, r, r, {255, 255, 240, 230});
  }
}

// Fills everything from a wavy ridge down to the canvas's foot, so farther ranges must be drawn
// first. The second, shorter wave adds up to 0.4 of the amplitude: the ridge stays within 1.4 *
// amplitude of baseY.
void Hills(Canvas &c, double baseY, double amplitude, double wavelength, double phase,
           Colour colour) {
  std::vector<std::pair<double, double>> points;
  // 1280 is a multiple of 16, so the last sample falls on the right edge. With another width the
  // outline would slope from the last sample to the bottom corner.
  for (int x = 0; x <= c.width(); x += 16)
    points.emplace_back(x, baseY - amplitude * std::sin(x / wavelength + phase) -
                               amplitude * 0.4 * std::sin(x / (wavelength * 0.37) + phase * 2));
  points.emplace_back(c.width(), c.height());
  points.emplace_back(0, c.height());
  c.Polygon(points, colour);
}

Image River() {
  Canvas c(kW, kH);
  c.VerticalGradient(0, 470, {8, 14, 40}, {46, 58, 110});
  Stars(c, 180, 420, 7);
  c.Glow(1010, 130, 90, {255, 244, 200, 90});
  c.Ellipse(1010, 130, 34, 34, {255, 250, 220});
  Hills(c, 430, 30, 120, 0.5, {22, 30, 52});
  Hills(c, 470, 18, 70, 1.7, {14, 20, 34});
  // The water begins where the sky gradient ends and goes over the feet of both hill ranges, so it
  // has to follow them.
  c.Rect(0, 470, kW, 250, {16, 26, 54});
  // Strips centred under the moon at x = 1010 widen and fade downwards: the first is 30 wide with
  // alpha 110, the last 108 wide with alpha 32.
  for (int i = 0; i < 40; ++i) {  // the moon's path on the water
    double y = 480 + i * 6.0;
    c.Rect(1010 - (30 + i * 2) / 2.0, y, 30 + i * 2, 2, {255, 240, 190, 110 - i * 2});
  }
  Hills(c, 650, 10, 40, 0.2, {10, 16, 18});
  c.Grain(3, 11);
  return c.image();
}

Image Room() {
  Canvas c(kW, kH);
  c.VerticalGradient(0, kH, {120, 92, 78}, {86, 60, 52});
  c.Rect(0, 560, kW, 160, {70, 48, 38});
  for (int x = 0; x < kW; x += 160) c.Rect(x, 560, 3, 160, {58, 38, 30});
  c.Rect(760, 110, 360, 300, {60, 40, 36});  // the window and the dusk outside
  // A gradient spans its canvas's whole width, so the dusk is painted on a small canvas and copied
  // in. At (770, 120) it leaves a 10-pixel frame on each side of the 360 x 300 rectangle.
  Canvas sky(340, 280);
  sky.VerticalGradient(0, 280, {248, 170, 110}, {120, 70, 120});
  for (int y = 0; y < 280; ++y)
    for (int x = 0; x < 340; ++x) {
      uint32_t p = sky.image().Pixel(x, y);
      c.Blend(770 + x, 120 + y, {int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)}, 1.0);
    }
  c.Rect(937, 120, 6, 280, {60, 40, 36});
  c.Rect(770, 257, 340, 6, {60, 40, 36});
  c.RoundRect(120, 420, 420, 160, 18, {150, 110, 80});  // a low table
  c.Rect(150, 580, 24, 90, {110, 80, 58});
  c.Rect(486, 580, 24, 90, {110, 80, 58});
  // Drawn after the window and the table, so the warm light spills over both.
  c.Glow(940, 270, 420, {255, 190, 120, 60});
  c.Grain(2, 5);
  return c.image();
}

// Twice the screen's height: the sky at the top, the town's lights at the bottom.
Image TallSky() {
  Canvas c(kW, kH * 2);
  c.VerticalGradient(0, kH * 2, {10, 12, 36}, {210, 120, 90});
  Stars(c, 300, kH, 3);
  Hills(c, kH * 2 - 160, 40, 150, 0.9, {40, 30, 50});
  // The multipliers and remainders spread the lights without a generator: i = 13 gives x = 40 + 61
  // and y = 1330 + 31.
  for (int i = 0; i < 60; ++i)
    c.Glow(40 + (i * 97) % 1200, kH * 2 - 110 + (i * 37) % 90, 10, {255, 210, 130, 200});
  return c.image();
}

}  // namespace

std::vector<Picture> Backgrounds() {
  std::vector<Picture> pictures;
  pictures.push_back({"BG_RIVER", River(), false});
  pictures.push_back({"BG_ROOM", Room(), true});
  pictures.push_back({"BG_TALLSKY", TallSky(), false});
  return pictures;
}

}  // namespace demo_art
