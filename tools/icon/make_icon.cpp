// make_icon: hotaru's application icon, drawn here rather than kept as a picture file: a
// firefly's light and two smaller ones over grass at night. One list of shapes becomes both
// the scalable SVG and the PNG of each size, so the two always show the same picture.
//   make_icon OUT_DIR APP_ID SIZE...
// writes OUT_DIR/hicolor/scalable/apps/APP_ID.svg and OUT_DIR/hicolor/NxN/apps/APP_ID.png.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "canvas.h"
#include "platform/png_file.h"

namespace {

using demo_art::Canvas;
using demo_art::Colour;

constexpr double kFrame = 256;  // the shapes' coordinates, scaled to each size

struct RoundSquare {
  double x, y, side, radius;
  Colour colour;
};
struct Blade {
  std::vector<std::pair<double, double>> points;
  Colour colour;
};
// A light: a solid core in a glow that fades as the square of the distance, to nothing.
struct Light {
  double cx, cy, core, glow;
  Colour coreColour, glowColour;
};
using Shape = std::variant<RoundSquare, Blade, Light>;

std::vector<Shape> IconShapes() {
  const Colour night{24, 32, 74};
  const Colour grass{26, 84, 58};
  const Colour glow{214, 255, 96};
  const Colour core{246, 255, 206};
  return {
      RoundSquare{16, 16, 224, 48, night},
      Blade{{{68, 238}, {82, 238}, {58, 164}}, grass},
      Blade{{{78, 238}, {92, 238}, {100, 182}}, grass},
      Blade{{{104, 238}, {118, 238}, {122, 146}}, grass},
      Blade{{{126, 238}, {140, 238}, {118, 196}}, grass},
      Blade{{{150, 238}, {164, 238}, {178, 170}}, grass},
      Blade{{{170, 238}, {184, 238}, {196, 204}}, grass},
      Light{150, 100, 13, 78, core, glow},
      Light{82, 132, 6, 34, core, glow},
      Light{194, 162, 5, 26, core, glow},
  };
}

std::string Hex(Colour c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

std::string Svg(const std::vector<Shape> &shapes) {
  std::string defs, body;
  int lights = 0;
  for (const Shape &shape : shapes) {
    char line[512];
    if (const auto *s = std::get_if<RoundSquare>(&shape)) {
      std::snprintf(
          line, sizeof line,
          "  <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"%s\"/>\n", s->x,
          s->y, s->side, s->side, s->radius, Hex(s->colour).c_str());
      body += line;
    } else if (const auto *b = std::get_if<Blade>(&shape)) {
      std::string points;
      for (auto [x, y] : b->points)
        points += std::to_string(int(x)) + "," + std::to_string(int(y)) + " ";
      points.pop_back();
      body += "  <polygon points=\"" + points + "\" fill=\"" + Hex(b->colour) + "\"/>\n";
    } else if (const auto *l = std::get_if<Light>(&shape)) {
      // (1 - d)^2 at d = 0, 1/4, 1/2, 3/4 and 1, as the PNGs' glow falls off.
      const std::string id = "light" + std::to_string(++lights);
      defs += "    <radialGradient id=\"" + id + "\">\n";
      for (double d : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        std::snprintf(line, sizeof line,
                      "      <stop offset=\"%g\" stop-color=\"%s\" stop-opacity=\"%g\"/>\n", d,
                      Hex(l->glowColour).c_str(), (1 - d) * (1 - d));
        defs += line;
      }
      defs += "    </radialGradient>\n";
      std::snprintf(line, sizeof line,
                    "  <circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"url(#%s)\"/>\n"
                    "  <circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"%s\"/>\n",
                    l->cx, l->cy, l->glow, id.c_str(), l->cx, l->cy, l->core,
                    Hex(l->coreColour).c_str());
      body += line;
    }
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
         "viewBox=\"0 0 256 256\">\n  <defs>\n" +
         defs + "  </defs>\n" + body + "</svg>\n";
}

hotaru::Image Png(const std::vector<Shape> &shapes, int size) {
  Canvas canvas(size, size);
  const double k = size / kFrame;
  for (const Shape &shape : shapes) {
    if (const auto *s = std::get_if<RoundSquare>(&shape)) {
      canvas.RoundRect(s->x * k, s->y * k, s->side * k, s->side * k, s->radius * k, s->colour);
    } else if (const auto *b = std::get_if<Blade>(&shape)) {
      std::vector<std::pair<double, double>> points;
      for (auto [x, y] : b->points) points.emplace_back(x * k, y * k);
      canvas.Polygon(points, b->colour);
    } else if (const auto *l = std::get_if<Light>(&shape)) {
      canvas.Glow(l->cx * k, l->cy * k, l->glow * k, l->glowColour);
      canvas.Ellipse(l->cx * k, l->cy * k, l->core * k, l->core * k, l->coreColour);
    }
  }
  return canvas.image();
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: make_icon OUT_DIR APP_ID SIZE...\n");
    return 2;
  }
  const std::filesystem::path themeDir = std::filesystem::path(argv[1]) / "hicolor";
  const std::string appId = argv[2];
  const std::vector<Shape> shapes = IconShapes();

  const std::filesystem::path svgDir = themeDir / "scalable" / "apps";
  std::filesystem::create_directories(svgDir);
  std::ofstream svg(svgDir / (appId + ".svg"), std::ios::binary | std::ios::trunc);
  svg << Svg(shapes);
  if (!svg) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", (svgDir / (appId + ".svg")).c_str());
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 8 || size > 1024) {
      std::fprintf(stderr, "make_icon: a size is from 8 to 1024 pixels, not \"%s\"\n", argv[i]);
      return 2;
    }
    const std::string side = std::to_string(size);
    const std::filesystem::path dir = themeDir / (side + "x" + side) / "apps";
    std::filesystem::create_directories(dir);
    if (!hotaru::WritePng((dir / (appId + ".png")).string(), Png(shapes, size))) {
      std::fprintf(stderr, "make_icon: cannot write %s\n", (dir / (appId + ".png")).c_str());
      return 1;
    }
  }
  return 0;
}
