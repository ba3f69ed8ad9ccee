#pragma once
// A small painter for the demo's pictures: shapes with soft edges composed over a 32-bit
// picture with straight alpha.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/image.h"

namespace demo_art {

using hotaru::Image;

struct Colour {
  int r = 0, g = 0, b = 0, a = 255;
};

Colour Mix(Colour x, Colour y, double t);

class Canvas {
 public:
  Canvas(int width, int height, Colour fill = {0, 0, 0, 0});

  Image &image() { return image_; }
  int width() const { return image_.width; }
  int height() const { return image_.height; }

  // Paints colour over the pixel with the given coverage (0-1).
  void Blend(int x, int y, Colour c, double coverage);
  void VerticalGradient(int y0, int y1, Colour top, Colour bottom);
  void HorizontalGradient(int x0, int x1, Colour left, Colour right);
  void Ellipse(double cx, double cy, double rx, double ry, Colour c);
  void Rect(double x, double y, double w, double h, Colour c);
  void RoundRect(double x, double y, double w, double h, double radius, Colour c);
  void Polygon(const std::vector<std::pair<double, double>> &points, Colour c);
  // A soft round light fading from colour at the centre to nothing at radius.
  void Glow(double cx, double cy, double radius, Colour c);
  // Light speckles of the given strength, the same for the same seed.
  void Grain(int strength, uint32_t seed);

 private:
  // Covers each pixel of the box with the share of its 4 x 4 sample points inside.
  template <typename Inside>
  void Shape(double x0, double y0, double x1, double y1, Colour c, Inside inside);

  Image image_;
};

}  // namespace demo_art
