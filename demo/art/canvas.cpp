/*
 * Paints gradients, antialiased shapes and soft glows into a 32-bit image that the canvas owns.
 * Shapes hand an inside test to Shape, which turns it into a coverage for each pixel; gradients
 * and glows work out their own colour or coverage. All of these end in Blend, which clips and
 * composites one pixel, while Grain changes the stored bytes directly. Each call paints over what
 * is already there, so the order of calls is the order of the layers.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace demo_art {

// t = 0 gives x and t = 1 gives y, alpha included; t is not clamped.
Colour Mix(Colour x, Colour y, double t) {
  auto lerp = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
  return {lerp(x.r, y.r), lerp(x.g, y.g), lerp(x.b, y.b), lerp(x.a, y.a)};
}

Canvas::Canvas(int width, int height, Colour fill) : image_(Image::Make32(width, height)) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) Blend(x, y, fill, 1.0);
}

// Composites c over the pixel with straight (not premultiplied) alpha, coverage scaling c's alpha.
// Points outside the image are ignored, so callers may pass any coordinates. An opaque 200 at
// coverage 0.5 over an opaque 100 gives 150.
void Canvas::Blend(int x, int y, Colour c, double coverage) {
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height || coverage <= 0) return;
  uint8_t *p = image_.Row(y) + x * 4;
  const double sa = c.a / 255.0 * std::min(coverage, 1.0);
  const double da = p[3] / 255.0;
  const double oa = sa + da * (1 - sa);
  // Both layers are fully transparent here, and the division by oa below would be by zero.
  if (oa <= 0) {
    p[0] = p[1] = p[2] = p[3] = 0;
    return;
  }
  // The image keeps its bytes as blue, green, red, alpha, so the source is put in the same order.
  const double src[3] = {static_cast<double>(c.b), static_cast<double>(c.g),
                         static_cast<double>(c.r)};
  for (int i = 0; i < 3; ++i)
    p[i] = static_cast<uint8_t>(std::lround((src[i] * sa + p[i] * da * (1 - sa)) / oa));
  p[3] = static_cast<uint8_t>(std::lround(oa * 255));
}

void Canvas::VerticalGradient(int y0, int y1, Colour top, Colour bottom) {
  for (int y = std::max(0, y0); y < std::min(height(), y1); ++y) {
    // Dividing by one less than the height gives the last row exactly the bottom colour; a single
    // row takes the top one. The position counts from the unclipped y0, so a gradient that starts
    // off the canvas keeps its slope.
    Colour c = Mix(top, bottom, y1 - y0 > 1 ? double(y - y0) / (y1 - y0 - 1) : 0);
    for (int x = 0; x < width(); ++x) Blend(x, y, c, 1.0);
  }
}

void Canvas::HorizontalGradient(int x0, int x1, Colour left, Colour right) {
  for (int x = std::max(0, x0); x < std::min(width(), x1); ++x) {
    Colour c = Mix(left, right, x1 - x0 > 1 ? double(x - x0) / (x1 - x0 - 1) : 0);
    for (int y = 0; y < height(); ++y) Blend(x, y, c, 1.0);
  }
}

// Tests 16 points in each pixel, at offsets 0.125, 0.375, 0.625 and 0.875 both ways, and blends by
// the share that is inside: 8 hits give coverage 0.5. Only the given box, clipped to the canvas,
// is scanned, so it must enclose the whole shape.
template <typename Inside>
void Canvas::Shape(double x0, double y0, double x1, double y1, Colour c, Inside inside) {
  const int left = std::max(0, static_cast<int>(std::floor(x0)));
  const int right = std::min(width(), static_cast<int>(std::ceil(x1)) + 1);
  const int top = std::max(0, static_cast<int>(std::floor(y0)));
  const int bottom = std::min(height(), static_cast<int>(std::ceil(y1)) + 1);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4);
      if (hits) Blend(x, y, c, hits / 16.0);
    }
  }
}

void Canvas::Ellipse(double cx, double cy, double rx, double ry, Colour c) {
  Shape(cx - rx, cy - ry, cx + rx, cy + ry, c, [&](double x, double y) {
    double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
  });
}

void Canvas::Rect(double x, double y, double w, double h, Colour c) {
  // The right and bottom edges are excluded, so of two rectangles that share an edge only one
  // claims a sample lying on it.
  Shape(x, y, x + w, y + h, c,
        [&](double px, double py) { return px >= x && px < x + w && py >= y && py < y + h; });
}

void Canvas::RoundRect(double x, double y, double w, double h, double radius, Colour c) {
  Shape(x, y, x + w, y + h, c, [&](double px, double py) {
    if (px < x || px >= x + w || py < y || py >= y + h) return false;
    // The nearest point of the inner rectangle left by shrinking each side by the radius. Away
    // from the corners the distance to it is within the radius anyway; at the corners it cuts the
    // arc. The radius must not exceed half of w or h, or the clamp's bounds would cross.
    double cx = std::clamp(px, x + radius, x + w - radius);
    double cy = std::clamp(py, y + radius, y + h - radius);
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius;
  });
}

void Canvas::Polygon(const std::vector<std::pair<double, double>> &points, Colour c) {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (auto [px, py] : points) {
    x0 = std::min(x0, px), y0 = std::min(y0, py);
    x1 = std::max(x1, px), y1 = std::max(y1, py);
  }
  Shape(x0, y0, x1, y1, c, [&](double x, double y) {
    bool in = false;  // even-odd rule
    // j trails i and starts at the last point, which closes the outline. With no points the box
    // stays inverted and nothing is tested.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      auto [xi, yi] = points[i];
      auto [xj, yj] = points[j];
      // An edge counts only if its ends lie on different sides of y, so a horizontal edge never
      // reaches the division.
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
  });
}

void Canvas::Glow(double cx, double cy, double radius, Colour c) {
  for (int y = std::max(0, int(cy - radius)); y < std::min(height(), int(cy + radius) + 1); ++y)
    for (int x = std::max(0, int(cx - radius)); x < std::min(width(), int(cx + radius) + 1); ++x) {
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
      // The square makes the light fall off quickly: halfway out the coverage is 0.25.
      if (d < 1) Blend(x, y, c, (1 - d) * (1 - d));
    }
}

void Canvas::Grain(int strength, uint32_t seed) {
  uint32_t state = seed;
  for (size_t i = 0; i + 3 < image_.pixels.size(); i += 4) {
    state = state * 1664525u + 1013904223u;
    // Strength 3 gives shifts from -3 to 3. All three colour channels get the same shift, so the
    // grain alters brightness rather than tint, and alpha is left alone.
    int delta = static_cast<int>((state >> 24) % (2 * strength + 1)) - strength;
    for (int c = 0; c < 3; ++c)
      image_.pixels[i + c] = static_cast<uint8_t>(std::clamp(image_.pixels[i + c] + delta, 0, 255));
  }
}

}  // namespace demo_art
