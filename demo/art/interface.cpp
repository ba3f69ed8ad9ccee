// Rule pictures for transitions, and the parts of the message window and the screens.

#include <cmath>
#include <cstdio>
#include <string>

#include "pictures.h"
#include "platform/encoding.h"
#include "platform/font_renderer.h"

namespace demo_art {

// The text centred across the picture; its top at y, or centred when y is negative.
void Label(Canvas &c, const std::string &text, int size, Colour colour, int y) {
  hotaru::FontRenderer font;
  std::optional<std::string> file = hotaru::FindFontFile("IPAGothic");
  // Without the font the label is silently skipped and the picture is kept, so missing text in the
  // output points to a missing IPAGothic. The file is tested first because the second test
  // dereferences it.
  if (!file || !font.Open(*file, size)) return;
  std::u32string u = hotaru::SjisToUtf32(text);
  int w = font.Measure(u);
  // Each part is made unsigned before shifting, since an alpha of 255 moved up 24 bits does not
  // fit a signed int. Colour {255, 236, 170, 255} becomes 0xFFFFECAA.
  uint32_t argb = uint32_t(colour.a) << 24 | uint32_t(colour.r) << 16 | uint32_t(colour.g) << 8 |
                  uint32_t(colour.b);
  // Vertical centring uses the font size as the text's height: size 14 on a 26-pixel button starts
  // at y 6. Text wider than the canvas gets a negative x and overhangs both sides equally.
  font.Draw(c.image(), (c.width() - w) / 2, y >= 0 ? y : (c.height() - size) / 2, u, argb);
}

namespace {

constexpr int kW = 1280, kH = 720;
const Colour kPanel{16, 22, 48, 200};
const Colour kEdge{200, 190, 140, 230};

// Builds an opaque grey picture by asking value for the level of each pixel, which must lie within
// 0 to 255.
Image Grey(int w, int h, int (*value)(int x, int y)) {
  Canvas c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int v = value(x, y);
      c.Blend(x, y, {v, v, v, 255}, 1.0);
    }
  return c.image();
}

// A spiral: the old scene goes first at the centre and last at the edges, turning.
int Swirl(int x, int y) {
  const double pi = 3.14159265358979;
  double dx = x - kW / 2.0, dy = y - kH / 2.0;
  double r = std::hypot(dx, dy) / std::hypot(kW / 2.0, kH / 2.0);
  // Turns the angle from -pi..pi into a share of a full turn, 0 to 1.
  double a = (std::atan2(dy, dx) + pi) / (2 * pi);
  // Distance gives three quarters of the level and angle one quarter: the centre gets 31 and the
  // top left corner 196. Left of the centre the angle jumps from 1 to 0 between two rows, a step
  // of about 64 levels that forms the spiral's seam.
  return static_cast<int>(std::fmod(r * 0.75 + a * 0.25, 1.0) * 255);
}

// Horizontal blinds of 24 rows, each closing from its top.
int Blinds(int, int y) {
  // Multiplying before the integer division keeps the steps between: row 0 gives 0, row 12 gives
  // 133 and row 23 gives 255.
  return (y % 24) * 255 / 23;
}

Image Panel(int w, int h, double radius, Colour fill, Colour edge) {
  Canvas c(w, h);
  c.RoundRect(0, 0, w, h, radius, edge);
  // Inset and radius both shrink by 2, which keeps the border even round the corners.
  c.RoundRect(2, 2, w - 4, h - 4, radius - 2, fill);
  return c.image();
}

// The state indexes the fills directly, so it must be 0, 1 or 2. State 2 has a bright fill and
// therefore dark text.
Image QuickButton(const std::string &label, int state) {
  const Colour fills[3] = {{16, 22, 48, 170}, {60, 80, 150, 220}, {200, 160, 60, 230}};
  Canvas c(84, 26);
  c.RoundRect(0, 0, 84, 26, 8, {200, 190, 140, 160});
  c.RoundRect(1, 1, 82, 24, 7, fills[state]);
  Label(c, label, 14, state == 2 ? Colour{30, 20, 10} : Colour{240, 240, 230});
  return c.image();
}

Image ClickWaitStrip() {
  Canvas c(4 * 32, 32);
  // The sizes rise and fall, so the strip can repeat from the last frame to the first without a
  // jump.
  const double radii[4] = {6, 9, 12, 9};
  for (int i = 0; i < 4; ++i) {
    c.Glow(i * 32 + 16, 16, radii[i] + 6, {210, 255, 150, 230});
    c.Ellipse(i * 32 + 16, 16, 3, 3, {255, 255, 230});
  }
  return c.image();
}

// A 3 x 3 grid of 16-pixel frame parts for choice pictures the game does not draw itself.
Image WindowParts() {
  Canvas c(48, 48, {30, 40, 80, 200});
  c.Rect(0, 0, 48, 3, kEdge);
  c.Rect(0, 45, 48, 3, kEdge);
  c.Rect(0, 0, 3, 48, kEdge);
  c.Rect(45, 0, 3, 48, kEdge);
  return c.image();
}

Image Arrow(bool up, bool lit) {
  Canvas c(20, 20, lit ? Colour{80, 100, 180, 230} : Colour{30, 40, 80, 200});
  if (up) {
    c.Polygon({{10, 4}, {17, 15}, {3, 15}}, {240, 240, 230});
  } else {
    c.Polygon({{3, 5}, {17, 5}, {10, 16}}, {240, 240, 230});
  }
  return c.image();
}

Image VoiceButton(bool lit) {
  Canvas c(28, 24, lit ? Colour{200, 160, 60, 230} : Colour{30, 40, 80, 200});
  c.Polygon({{6, 9}, {11, 9}, {17, 4}, {17, 20}, {11, 15}, {6, 15}}, {240, 240, 230});
  return c.image();
}

Image BacklogBase() {
  Canvas c(kW, kH, {8, 10, 28, 225});
  c.Rect(60, 40, kW - 120, 2, kEdge);
  Label(c, "BACKLOG", 20, {200, 190, 140}, 12);
  return c.image();
}

}  // namespace

std::vector<Picture> RulePictures() {
  std::vector<Picture> p;
  p.push_back({"RULE_SWIRL", Grey(kW, kH, Swirl)});
  p.push_back({"RULE_BLINDS", Grey(kW, kH, Blinds)});
  return p;
}

std::vector<Picture> InterfaceParts() {
  std::vector<Picture> p;
  p.push_back({"sys_tw", Panel(1200, 210, 18, kPanel, kEdge)});
  p.push_back({"sys_np", Panel(240, 44, 12, {40, 30, 60, 220}, kEdge)});
  p.push_back({"sys_clickw", ClickWaitStrip()});
  p.push_back({"win_parts", WindowParts()});
  p.push_back({"sys_sel", Panel(600, 52, 14, {20, 30, 70, 210}, kEdge)});
  p.push_back({"sys_sel2", Panel(600, 52, 14, {70, 90, 170, 230}, {255, 240, 180, 255})});
  const char *labels[] = {"SKIP",   "HIDE", "LOG",  "AUTO",  "Q.SAVE",
                          "Q.LOAD", "SAVE", "LOAD", "CONFIG"};
  // The labels' order decides the numbers: SKIP becomes SYS_QB01 and CONFIG SYS_QB09, each with A,
  // B or C for its state. The count must match the list.
  for (int i = 0; i < 9; ++i) {
    char name[16];
    for (int state = 0; state < 3; ++state) {
      std::snprintf(name, sizeof name, "SYS_QB%02d%c", i + 1, "ABC"[state]);
      p.push_back({name, QuickButton(labels[i], state)});
    }
  }
  p.push_back({"sys_bl_base", BacklogBase()});
  p.push_back({"sys_bl_bar", Panel(20, 400, 6, {20, 26, 56, 200}, kEdge)});
  p.push_back({"sys_bl_cur", Panel(20, 48, 6, {200, 190, 140, 240}, kEdge)});
  p.push_back({"sys_bl_up1", Arrow(true, false)});
  p.push_back({"sys_bl_up2", Arrow(true, true)});
  p.push_back({"sys_bl_down1", Arrow(false, false)});
  p.push_back({"sys_bl_down2", Arrow(false, true)});
  p.push_back({"sys_bl_vr1", VoiceButton(false)});
  p.push_back({"sys_bl_vr2", VoiceButton(true)});
  return p;
}

}  // namespace demo_art
