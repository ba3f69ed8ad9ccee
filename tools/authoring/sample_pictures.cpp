/*
 * Paints 32-bit pictures pixel by pixel from formulas and a small seeded generator. The character
 * and background makers return early on an empty image, then seed a Random and lay later shapes
 * over earlier ones, with Put storing whole pixels and Coverage turning a distance into edge
 * alpha. Within a picture each draw advances the same state, so adding, removing or reordering one
 * changes everything drawn after it for a given seed.
 */
#include "authoring/sample_pictures.h"

#include <algorithm>
#include <cmath>

namespace hotaru {

namespace {

// xorshift32: the same numbers on every platform, unlike the standard distributions.
class Random {
 public:
  // A state of 0 would stay 0 through the shifts and xors of Next, so seed 0 gets a fixed non-zero
  // start.
  explicit Random(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Both ends are included: Range(6, 12) adds Next() % 7, that is 0 to 6, to 6. hi must not be
  // below lo, as hi = lo - 1 would divide by zero.
  int Range(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1));
  }

 private:
  uint32_t state_;
};

uint8_t Clamp8(double v) {
  return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
}

// Stores the bytes as blue, green, red, alpha and replaces what was there without blending. x and
// y must lie inside the image, which the callers' loops ensure.
void Put(Image &image, int x, int y, double r, double g, double b, double a) {
  uint8_t *p = image.Row(y) + x * 4;
  p[0] = Clamp8(b);
  p[1] = Clamp8(g);
  p[2] = Clamp8(r);
  p[3] = Clamp8(a);
}

// Coverage of a pixel by a shape whose signed distance (negative inside) is d pixels: a
// one-pixel antialiased border.
double Coverage(double d) {
  // d = -0.5 gives 1, d = 0 gives 0.5 and d = 0.5 gives 0.
  return std::clamp(0.5 - d, 0.0, 1.0);
}

}  // namespace

Image MakeCharacterPicture(int width, int height, uint32_t seed) {
  Image image = Image::Make32(width, height, true);
  if (image.Empty()) return image;
  Random rng(seed);
  // A head, a body and a few strands of hair: ellipses in picture-relative units.
  const double cx = width * 0.5;
  const double headY = height * 0.22, headR = std::min(width, height) * 0.16;
  const double bodyY = height * 0.68, bodyRx = width * 0.28, bodyRy = height * 0.34;
  const double hue = rng.Range(0, 255);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      double hx = (x - cx) / headR, hy = (y - headY) / headR;
      // The relative radius scaled back to pixels: with headR 16, a point 24 pixels from the
      // centre gives (1.5 - 1) * 16 = 8. For the body's ellipse the same formula only approximates
      // the distance.
      double head = (std::sqrt(hx * hx + hy * hy) - 1.0) * headR;
      double bx = (x - cx) / bodyRx, by = (y - bodyY) / bodyRy;
      double body = (std::sqrt(bx * bx + by * by) - 1.0) * std::min(bodyRx, bodyRy);
      double d = std::min(head, body);
      double a = Coverage(d) * 255.0;
      if (a <= 0) continue;
      // Shading: light from the upper left, a dark outline near the edge.
      double shade =
          1.0 - 0.35 * (static_cast<double>(x) / width) - 0.2 * (static_cast<double>(y) / height);
      double outline = d > -2.0 ? 0.35 : 1.0;
      double r, g, b;
      if (head < body) {
        r = 250 * shade, g = 222 * shade, b = 205 * shade;
      } else {
        r = (120 + hue * 0.4) * shade, g = (80 + (255 - hue) * 0.3) * shade, b = 160 * shade;
        // Down one column the value rises by 1 every 20 rows, so the darker stripe takes 20 rows
        // of each 140.
        if (static_cast<int>(y * 0.05 + x * 0.02) % 7 == 0) r *= 0.85, g *= 0.85, b *= 0.85;
      }
      Put(image, x, y, r * outline, g * outline, b * outline, a);
    }
  }
  // Hair: dark strands over the head, antialiased along their width.
  int strands = rng.Range(6, 12);
  for (int s = 0; s < strands; ++s) {
    double x0 = cx + (rng.Range(-100, 100) / 100.0) * headR;
    double len = headR * (0.8 + rng.Range(0, 60) / 100.0);
    double slope = rng.Range(-40, 40) / 100.0;
    for (int y = static_cast<int>(headY - headR); y < static_cast<int>(headY - headR + len); ++y) {
      if (y < 0 || y >= height) continue;
      double xc = x0 + slope * (y - (headY - headR));
      for (int x = static_cast<int>(xc) - 3; x <= static_cast<int>(xc) + 3; ++x) {
        if (x < 0 || x >= width) continue;
        double cover = Coverage(std::abs(x - xc) - 1.5);
        if (cover <= 0) continue;
        uint8_t *p = image.Row(y) + x * 4;
        double a = p[3] / 255.0;
        // Source-over blending of unpremultiplied colour, so the sum is divided by the new alpha:
        // cover 0.5 over alpha 0.5 gives 0.75. Cover is above 0 here, so outA is too.
        double outA = cover + a * (1 - cover);
        auto mix = [&](int i, double v) {
          p[i] = Clamp8((v * cover + p[i] * a * (1 - cover)) / outA);
        };
        mix(0, 30), mix(1, 25), mix(2, 60);
        p[3] = Clamp8(outA * 255.0);
      }
    }
  }
  return image;
}

Image MakeBackgroundPicture(int width, int height, uint32_t seed) {
  Image image = Image::Make32(width, height, true);
  if (image.Empty()) return image;
  Random rng(seed);
  const double horizon = height * 0.62;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Cast before the subtraction, since an unsigned 0 - 3 would wrap. One draw per pixel means
      // the buildings below depend on the picture's size as well as the seed.
      double grain = static_cast<int>(rng.Next() % 7) - 3;
      double r, g, b;
      if (y < horizon) {
        double t = y / horizon;
        r = 90 + 120 * t, g = 140 + 80 * t, b = 230 - 20 * t;
      } else {
        double t = (y - horizon) / (height - horizon);
        r = 110 - 50 * t + 10 * std::sin(x * 0.05), g = 150 - 60 * t, b = 70 - 30 * t;
      }
      Put(image, x, y, r + grain, g + grain, b + grain, 255);
    }
  }
  // Buildings: shaded blocks standing on the horizon, with rows of windows.
  int blocks = rng.Range(4, 9);
  for (int k = 0; k < blocks; ++k) {
    int w = rng.Range(width / 12 + 1, width / 5 + 1);
    int h = rng.Range(height / 6 + 1, height / 2 + 1);
    int x0 = rng.Range(0, std::max(0, width - w));
    // A block taller than the space above the horizon starts at row 0 and then reaches below the
    // horizon, as h is kept.
    int y0 = std::max(0, static_cast<int>(horizon) - h);
    double base = rng.Range(120, 200);
    for (int y = y0; y < std::min(height, y0 + h); ++y) {
      for (int x = x0; x < std::min(width, x0 + w); ++x) {
        double light = base - 40.0 * (x - x0) / w;
        bool window =
            ((x - x0) % 12 > 4) && ((y - y0) % 16 > 6) && (x - x0) > 3 && (x0 + w - x) > 3;
        double grain = static_cast<int>(rng.Next() % 5) - 2;
        if (window)
          Put(image, x, y, 250 + grain, 230 + grain, 150 + grain, 255);
        else
          Put(image, x, y, light + grain, light * 0.95 + grain, light * 0.9 + grain, 255);
      }
    }
  }
  return image;
}

Image MakeFlatPicture(int width, int height, uint32_t argb) {
  Image image = Image::Make32(width, height, true);
  image.Fill(argb);
  return image;
}

Image MakeNoisePicture(int width, int height, uint32_t seed) {
  Image image = Image::Make32(width, height, true);
  Random rng(seed);
  // One draw per byte, alpha included, taking the top eight bits.
  for (uint8_t &b : image.pixels) b = static_cast<uint8_t>(rng.Next() >> 24);
  return image;
}

}  // namespace hotaru
